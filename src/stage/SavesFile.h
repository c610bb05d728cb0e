#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "stage/Serilizer.h"

namespace pp {

// The saved magazines file "Saves.json" on disk: what the reader makes of it, and the one change
// a save or a delete makes to it. Each change reads the file as it is at that moment and writes
// it back whole and atomically, so a change run under the data folder's lock (SharedData) merges
// with what another game on the same folder wrote just before.
//
// The functions touch nothing but the file (they may run in the browser after the game that asked
// for them is gone): what they have to say for the log comes back in `notes`.
//
// A file the reader could not take whole (not a regular file, too large, not a saves file, with
// entries or keys it left out, cut off or broken part-way, or with more entries than the game
// keeps) is never lost: before a change writes over it, a copy of its bytes is kept beside it as
// "Saves.json.bad" (replacing an older copy). A symbolic link, a pipe or a device in its place is
// not followed or copied (and the note says so); renaming over it leaves whatever it pointed to.
// When no copy can be made of a regular file, nothing is written.
class SavesFile {
public:
    static constexpr const char* kFileName = "Saves.json";
    static constexpr int kMaxEntries = 11;

    struct OnDisk {
        std::optional<Serilizer> set;
        bool present = false;  // something stands at the path
        std::string problem;   // why it was not read whole, to follow the path in a log line; "" when it was
    };
    // What the reader makes of the file. A file that is not whole JSON gives back its complete
    // entries (SavesFormat::Salvage), when it has any.
    static OnDisk Inspect(const std::string& path);

    // What a change did.
    struct Change {
        bool ok = false;
        std::string why;                 // when not ok
        std::vector<std::string> notes;  // for the log
        bool gone = false;               // a delete found the magazine no longer there (not a failure)
        std::optional<Serilizer> after;  // what the file holds now; nothing when there is no file
    };

    // Appends `entry` to the magazines in the file, the oldest dropped beyond kMaxEntries (each
    // named in a note: "The oldest magazine made room for the new one: ..."). A file
    // that stands there but gives nothing (empty, unreadable) is replaced by `memory` (what this
    // game read last) and the entry; no file at all means no magazines (another game may have
    // deleted the last one).
    // An entry with issue marks (a year) gets its number here: NextIssue of the file as it is.
    static Change Append(const std::string& path, const Serilizer2& entry, const Serilizer& memory);
    // The number the next magazine made gets, after those of `set`.
    static int NextIssue(const Serilizer& set);
    // Deletes the magazine whose record is `which`, the one nearest position `near` when several
    // are alike. The file goes when that magazine is the only one it holds. A magazine no longer
    // there is `gone`, and nothing is written.
    static Change Remove(const std::string& path, const Serilizer2& which, int near);
    // Deletes entry `index` (0 = the oldest) of what the file holds now; fails on a file that
    // gives nothing or an index past its end.
    static Change RemoveAt(const std::string& path, int index);
    // Replaces the file's content by `set`.
    static Change Overwrite(const std::string& path, const Serilizer& set);

    // Hands `change` to the data folder's lock (SharedData) and `then` what it did, once it has
    // run: at once on the desktop, later in the browser (between two frames). A change that could
    // not run, or whose file did not reach lasting storage, is not ok.
    static void Run(std::function<Change()> change, std::function<void(const Change&)> then);

    // "1,2,...,20": a record as a log line shows it.
    static std::string Describe(const Serilizer2& entry);

private:
    // Writes `set` over the file found as `found`, first keeping a copy of it when it was not
    // read whole. False, with the reason in `why`, when nothing was replaced.
    static bool WriteOver(const std::string& path, const OnDisk& found, const Serilizer& set,
                          std::vector<std::string>& notes, std::string& why);
    // Keeps the copy a file not read whole gets before it is written over or removed.
    static bool KeepAside(const std::string& path, const OnDisk& found, std::vector<std::string>& notes,
                          std::string& why);
};

}  // namespace pp
