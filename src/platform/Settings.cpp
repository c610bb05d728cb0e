#include "Settings.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "Backend.h"
#include "Files.h"
#include "Mishaps.h"
#include "Runtime.h"
#include "SharedChanges.h"

namespace pp {

struct SettingsStore::Outcome {
    bool ok = false;
    bool keepOff = false;
    std::string why;
    std::vector<std::string> notes;
    SettingsFormat::Values merged;  // what the file holds now
};

namespace {

std::string Plural(size_t n, const char* one, const char* many) {
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

}  // namespace

// The store's one change, under the folder's lock: the file as it is now, this game's changes over
// it, written back. A file that cannot be read whole is moved aside first, keeping what it could
// give; one that cannot be moved aside is never written over.
SettingsStore::Outcome SettingsStore::WriteChanges(const std::string& path, const Changes& changes, bool repairing) {
    SettingsStore::Outcome out;
    Files::ReadResult file = Files::Read(path, SettingsFormat::kMaxBytes);
    const bool present = file.status != Files::ReadStatus::Missing;
    std::string problem;  // why the file is not read whole
    if (present && !file.Ok()) {
        problem = file.why;
    } else if (present) {
        SettingsFormat::Reading r = SettingsFormat::Read(file.text);
        out.merged = std::move(r.values);
        if (r.damagedAt)
            problem = out.merged.empty() ? "is corrupt"
                                         : "is corrupt from byte " + std::to_string(*r.damagedAt) + "; kept the " +
                                               Plural(out.merged.size(), "setting", "settings") + " before it";
    }
    bool fileThere = present;
    if (!problem.empty()) {
        const std::string aside = path + ".bad";
        std::string error;
        if (!Files::MoveAside(path, aside, &error)) {
            out.keepOff = true;
            out.notes.push_back("Settings file " + path + " " + problem + "; it cannot be moved aside to " + aside +
                                " (" + error + "), so it stays as it is and the settings are not saved over it");
            out.why = path + " could not be read and is kept as it is";
            return out;
        }
        fileThere = false;
        out.notes.push_back("Settings file " + path + " " + problem + "; moved aside to " + aside +
                            (out.merged.empty() ? "; starting with empty settings" : ""));
    }
    for (const auto& [key, value] : changes) {
        if (value) out.merged[key] = *value;
        else out.merged.erase(key);
    }
    if (repairing && !fileThere && out.merged.empty()) {
        out.ok = true;  // nothing was kept of it, and nothing is there to bring up to date
        return out;
    }
    std::vector<std::string> dropped;
    std::string text = SettingsFormat::Write(out.merged, &dropped);
    for (const auto& d : dropped)
        out.notes.push_back("Settings file " + path + ": could not store the setting " + d + "; it is left out");
    std::string why;
    if (!Files::WriteAtomic(path, text, &why)) {
        out.why = why;
        return out;
    }
    out.ok = true;
    return out;
}

SettingsStore::SettingsStore(std::string filePath, Backend* backend)
    : path_(std::move(filePath)), backend_(backend), self_(std::make_shared<SettingsStore*>(this)) {
    Load();
}

SettingsStore::~SettingsStore() = default;

void SettingsStore::Log(const std::string& line) const {
    if (backend_) backend_->WriteLog(line);
}

void SettingsStore::Load() {
    Files::ReadResult file = Files::Read(path_, SettingsFormat::kMaxBytes);
    if (file.status == Files::ReadStatus::Missing) return;
    if (file.Ok()) {
        SettingsFormat::Reading r = SettingsFormat::Read(file.text);
        for (const auto& d : r.dropped) Log("Settings file " + path_ + ": dropped the setting " + d);
        values_ = std::move(r.values);
        if (!r.damagedAt) return;
    }
    // Not read whole: set it aside now, and put what it gave back on disk at once, so that the
    // kept settings are there again even if the game never quits cleanly.
    for (const auto& [key, value] : values_) changes_[key] = value;
    Save(true);
}

void SettingsStore::ThrowIfFailing() const {
    if (failure_) throw std::runtime_error(*failure_);
}

bool SettingsStore::HasKey(const std::string& key) const {
    ThrowIfFailing();
    return values_.count(SettingsFormat::ValidText(key)) > 0;
}

int SettingsStore::GetInt(const std::string& key, int fallback) const {
    ThrowIfFailing();
    auto it = values_.find(SettingsFormat::ValidText(key));
    if (it == values_.end()) return fallback;
    if (auto* i = std::get_if<int>(&it->second)) return *i;
    return fallback;
}

float SettingsStore::GetFloat(const std::string& key, float fallback) const {
    ThrowIfFailing();
    auto it = values_.find(SettingsFormat::ValidText(key));
    if (it == values_.end()) return fallback;
    if (auto* f = std::get_if<float>(&it->second)) return *f;
    return fallback;
}

std::string SettingsStore::GetString(const std::string& key, const std::string& fallback) const {
    ThrowIfFailing();
    auto it = values_.find(SettingsFormat::ValidText(key));
    if (it == values_.end()) return fallback;
    if (auto* s = std::get_if<std::string>(&it->second)) return *s;
    return fallback;
}

// Keys and text are kept as the file will give them back (invalid UTF-8 replaced), so that what
// is saved is read back equal; a key is looked up the same way.
void SettingsStore::Set(const std::string& key, std::optional<Value> v) {
    const std::string k = SettingsFormat::ValidText(key);
    if (v) values_[k] = *v;
    else values_.erase(k);
    changes_[k] = std::move(v);
}
void SettingsStore::SetInt(const std::string& key, int v) { Set(key, Value(v)); }
void SettingsStore::SetFloat(const std::string& key, float v) { Set(key, Value(std::isfinite(v) ? v : 0.0f)); }
void SettingsStore::SetString(const std::string& key, const std::string& v) {
    Set(key, Value(SettingsFormat::ValidText(v)));
}
void SettingsStore::DeleteKey(const std::string& key) { Set(key, std::nullopt); }

bool SettingsStore::Save() { return Save(false); }

bool SettingsStore::Save(bool repairing) {
    if (keepOff_) {
        Log("Settings are not saved: " + path_ + " could not be read and is kept as it is");
        Mishaps::Report(Mishap::Kind::Settings, path_ + " could not be read and is kept as it is");
        return false;
    }
    struct State {
        Outcome outcome;
        bool done = false;
    };
    auto state = std::make_shared<State>();
    Changes sent = changes_;
    const std::string path = path_;
    const size_t slash = path_.find_last_of('/');
    const std::string folder =
        slash == std::string::npos ? std::string(1, '.') : path_.substr(0, std::max<size_t>(slash, 1));
    SharedChanges& shared = backend_ ? backend_->SharedData() : LocalSharedChanges();
    shared.Run(
        folder,
        [state, path, sent, repairing] {
            state->outcome = WriteChanges(path, sent, repairing);
            return SharedChanges::Result{state->outcome.ok, state->outcome.why, state->outcome.notes};
        },
        [state, sent, weak = std::weak_ptr<SettingsStore*>(self_)](const SharedChanges::Result& r) {
            state->done = true;
            // The change may not have run at all (no lock): then its result is all there is.
            state->outcome.ok = r.ok;
            state->outcome.why = r.why;
            state->outcome.notes = r.notes;
            if (auto self = weak.lock()) (*self)->Apply(state->outcome, sent);
        });
    return !state->done || state->outcome.ok;
}

void SettingsStore::Apply(const Outcome& outcome, const Changes& sent) {
    for (const auto& line : outcome.notes) Log(line);
    if (!outcome.ok) {
        // A file kept as it is has said so in its note.
        if (outcome.keepOff) keepOff_ = true;
        else Log("Settings could not be written to " + path_ + (outcome.why.empty() ? "" : ": " + outcome.why));
        Mishaps::Report(Mishap::Kind::Settings, outcome.why);
        return;
    }
    // What was written is the file now; changes made since it was sent are still this game's own.
    for (const auto& [key, value] : sent)
        if (auto it = changes_.find(key); it != changes_.end() && it->second == value) changes_.erase(it);
    values_ = outcome.merged;
    for (const auto& [key, value] : changes_) {
        if (value) values_[key] = *value;
        else values_.erase(key);
    }
}

namespace Settings {
bool HasKey(const std::string& key) { return Runtime::Current().Prefs().HasKey(key); }
int GetInt(const std::string& key, int fallback) { return Runtime::Current().Prefs().GetInt(key, fallback); }
float GetFloat(const std::string& key, float fallback) { return Runtime::Current().Prefs().GetFloat(key, fallback); }
std::string GetString(const std::string& key, const std::string& fallback) { return Runtime::Current().Prefs().GetString(key, fallback); }
void SetInt(const std::string& key, int v) { Runtime::Current().Prefs().SetInt(key, v); }
void SetFloat(const std::string& key, float v) { Runtime::Current().Prefs().SetFloat(key, v); }
void SetString(const std::string& key, const std::string& v) { Runtime::Current().Prefs().SetString(key, v); }
void DeleteKey(const std::string& key) { Runtime::Current().Prefs().DeleteKey(key); }
void Save() { Runtime::Current().Prefs().Save(); }
}  // namespace Settings

}  // namespace pp
