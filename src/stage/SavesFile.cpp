#include "stage/SavesFile.h"

#include <algorithm>
#include <cstdlib>

#include "platform/Files.h"
#include "platform/SharedChanges.h"
#include "stage/SavesFormat.h"

namespace pp {

namespace {
std::string Count(size_t n, const char* one, const char* many) {
    return std::to_string(n) + " " + (n == 1 ? one : many);
}
}  // namespace

std::string SavesFile::Describe(const Serilizer2& entry) {
    std::string out;
    for (size_t k = 0; k < entry.Vec.size(); ++k) {
        if (k) out += ',';
        out += std::to_string(entry.Vec[k]);
    }
    return out;
}

void SavesFile::Run(std::function<Change()> change, std::function<void(const Change&)> then) {
    auto made = std::make_shared<Change>();
    SharedData::Change(
        [made, change = std::move(change)] {
            *made = change();
            return SharedChanges::Result{made->ok, made->why, {}};
        },
        [made, then = std::move(then)](const SharedChanges::Result& r) {
            made->ok = r.ok;
            if (!r.ok && !r.why.empty()) made->why = r.why;
            if (then) then(*made);
        });
}

SavesFile::OnDisk SavesFile::Inspect(const std::string& path) {
    OnDisk d;
    // A file above the bound is not ours: it is read as no file rather than loaded whole.
    Files::ReadResult file = Files::Read(path, SavesFormat::kMaxBytes);
    if (file.status == Files::ReadStatus::Missing) return d;
    d.present = true;
    if (!file.Ok()) {
        d.problem = file.why;
        return d;
    }
    size_t leftOut = 0;
    d.set = SavesFormat::Read(file.text, &leftOut);
    if (!d.set) {
        std::vector<Serilizer2> whole = SavesFormat::Salvage(file.text);
        if (whole.empty()) {
            d.problem = "cannot be read as saved magazines";
        } else {
            d.problem = "is damaged; the " + Count(whole.size(), "whole magazine", "whole magazines") + " in it " +
                        (whole.size() == 1 ? "was" : "were") + " read back";
            d.set = Serilizer{std::move(whole)};
        }
    } else if (leftOut) {
        d.problem = "holds " + std::to_string(leftOut) + (leftOut == 1 ? " entry or key" : " entries or keys") +
                    " that cannot be read";
    } else if (d.set->Poze.size() > static_cast<size_t>(kMaxEntries)) {
        // Not written by the game: the next save keeps only the newest eleven.
        d.problem = "holds " + std::to_string(d.set->Poze.size()) + " magazines, more than the " +
                    std::to_string(kMaxEntries) + " the game keeps";
    }
    return d;
}

bool SavesFile::KeepAside(const std::string& path, const OnDisk& found, std::vector<std::string>& notes,
                          std::string& why) {
    if (!found.present || found.problem.empty()) return true;
    const std::string aside = path + ".bad";
    const std::string said = "Saved magazines file " + path + " " + found.problem;
    if (std::optional<std::string> what = Files::NotAFile(path)) {
        // Nothing of ours to copy: a link is not followed (what it points to stays as it is when
        // the file is written), and a pipe or a device holds no magazines.
        notes.push_back(*what == found.problem ? said + "; it is not copied"
                                               : said + "; it " + *what + ", which is not followed or copied");
        return true;
    }
    std::string error;
    if (!Files::KeepCopy(path, aside, &error)) {
        why = "the saved magazines file " + path + " " + found.problem + " and no copy of it could be kept (" + error +
              "); nothing was written";
        return false;
    }
    notes.push_back(said + "; a copy is kept at " + aside);
    return true;
}

bool SavesFile::WriteOver(const std::string& path, const OnDisk& found, const Serilizer& set,
                          std::vector<std::string>& notes, std::string& why) {
    if (!KeepAside(path, found, notes, why)) return false;
    std::string error;
    if (!Files::WriteAtomic(path, SavesFormat::Write(set), &error)) {
        why = "could not write the saved magazines (" + error + "); the file was left as it was";
        return false;
    }
    return true;
}

int SavesFile::NextIssue(const Serilizer& set) {
    // After the highest number kept, and after every magazine kept (those made before covers
    // were numbered count too), so that numbers only ever go up while magazines are kept.
    int highest = static_cast<int>(set.Poze.size());
    for (const Serilizer2& e : set.Poze)
        if (e.Issue.Present()) highest = std::max(highest, e.Issue.number);
    return std::min(highest + 1, IssueMarks::kLargestNumber);
}

SavesFile::Change SavesFile::Append(const std::string& path, const Serilizer2& entry, const Serilizer& memory) {
    Change c;
    OnDisk found = Inspect(path);
    Serilizer next;
    if (found.set) next = *found.set;
    else if (found.present) next = memory;
    Serilizer2 made = entry;
    // Numbered here, under the lock, from the file as it is now: a second game saving at the
    // same time gets the next number, not the same one.
    if (made.Issue.year != 0) made.Issue.number = NextIssue(next);
    // A hand-made file may hold more than the game ever writes; trim it back to the newest.
    std::vector<Serilizer2> pushedOut;
    while (next.Poze.size() >= static_cast<size_t>(kMaxEntries)) {
        pushedOut.push_back(next.Poze.front());
        next.Poze.erase(next.Poze.begin());
    }
    next.Poze.push_back(std::move(made));
    c.ok = WriteOver(path, found, next, c.notes, c.why);
    if (c.ok)
        for (const Serilizer2& old : pushedOut)
            c.notes.push_back("The oldest magazine made room for the new one: " + Describe(old));
    c.after = c.ok ? std::optional<Serilizer>(std::move(next)) : found.set;
    return c;
}

SavesFile::Change SavesFile::Remove(const std::string& path, const Serilizer2& which, int near) {
    Change c;
    OnDisk found = Inspect(path);
    if (!found.present) {
        c.ok = c.gone = true;  // no file, no magazines: another game deleted the last one
        return c;
    }
    c.after = found.set;
    if (!found.set) {
        c.why = "the saved magazines file " + path + " " + found.problem + "; nothing was deleted";
        return c;
    }
    Serilizer next = *found.set;
    // By what it holds, never by a position another game may have moved: of several alike, the
    // one where the player saw it.
    std::optional<size_t> at;
    for (size_t i = 0; i < next.Poze.size(); ++i)
        if (next.Poze[i] == which &&
            (!at || std::llabs(static_cast<long long>(i) - near) < std::llabs(static_cast<long long>(*at) - near)))
            at = i;
    if (!at) {
        c.ok = c.gone = true;
        return c;
    }
    next.Poze.erase(next.Poze.begin() + static_cast<long>(*at));
    if (!next.Poze.empty()) {
        c.ok = WriteOver(path, found, next, c.notes, c.why);
        if (c.ok) c.after = std::move(next);
        return c;
    }
    // The last magazine: the file goes, as the archive always did it.
    if (!KeepAside(path, found, c.notes, c.why)) return c;
    if (!Files::Remove(path)) {
        c.why = "could not remove " + path + "; it was left as it was";
        return c;
    }
    c.ok = true;
    c.after.reset();
    return c;
}

SavesFile::Change SavesFile::RemoveAt(const std::string& path, int index) {
    Change c;
    OnDisk found = Inspect(path);
    c.after = found.set;
    if (!found.set) {
        c.why = "no saved magazines to delete from";
        return c;
    }
    if (index < 0 || index >= static_cast<int>(found.set->Poze.size())) {
        c.why = "no saved magazine at position " + std::to_string(index);
        return c;
    }
    Serilizer next = *found.set;
    next.Poze.erase(next.Poze.begin() + index);
    c.ok = WriteOver(path, found, next, c.notes, c.why);
    if (c.ok) c.after = std::move(next);
    return c;
}

SavesFile::Change SavesFile::Overwrite(const std::string& path, const Serilizer& set) {
    Change c;
    OnDisk found = Inspect(path);
    c.ok = WriteOver(path, found, set, c.notes, c.why);
    c.after = c.ok ? std::optional<Serilizer>(set) : found.set;
    return c;
}

}  // namespace pp
