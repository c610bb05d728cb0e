#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>

#include "SettingsFormat.h"

namespace pp {

class Backend;

// The persistent key-value store (int, float and string keys). It lives in "settings.json" in the
// app data folder, is read once at start and written, atomically, by Save (the text form is
// SettingsFormat's).
//
// Another game may share the folder and write the same file. So a save writes this game's own
// changes (each key set or deleted since its last save) into the file as it is then, under the
// folder's lock: a key the other game set stays, one it deleted stays deleted unless this game
// set it since. After a save the store holds what the file holds.
//
// A bad value drops its key alone, with a log line naming it. A file that cannot be read whole
// (not a regular file, too large, unreadable, or broken off part-way) is moved aside to
// "settings.json.bad" (replacing an older one) before anything writes the store; the keys read
// before the break are kept and written afresh at once. When it cannot be moved aside, it is
// left in place and the store does not write over it.
class SettingsStore {
public:
    using Value = SettingsFormat::Value;

    SettingsStore(std::string filePath, Backend* backend);
    ~SettingsStore();
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    bool HasKey(const std::string& key) const;
    int GetInt(const std::string& key, int fallback = 0) const;
    float GetFloat(const std::string& key, float fallback = 0) const;
    std::string GetString(const std::string& key, const std::string& fallback = "") const;
    void SetInt(const std::string& key, int v);
    void SetFloat(const std::string& key, float v);
    void SetString(const std::string& key, const std::string& v);
    void DeleteKey(const std::string& key);
    // Writes this game's changes. False when the write is known to have failed (the failure is
    // logged and reported as a Settings mishap; the changes are kept for the next save); true
    // when it was written, or handed to a backend that writes it later (and reports it then).
    bool Save();
    const std::map<std::string, Value>& Values() const { return values_; }

    // Makes every read throw, as a broken platform store would; for tests of the callers'
    // failure handling.
    void FailReadsForTesting(std::optional<std::string> message) { failure_ = std::move(message); }

private:
    using Changes = std::map<std::string, std::optional<Value>>;  // nullopt: deleted
    struct Outcome;
    // `repairing`: the file was found damaged at start; with nothing to keep no file is made.
    static Outcome WriteChanges(const std::string& path, const Changes& changes, bool repairing);
    bool Save(bool repairing);
    void Load();
    void Set(const std::string& key, std::optional<Value> v);
    void Apply(const Outcome& outcome, const Changes& sent);
    void Log(const std::string& line) const;
    void ThrowIfFailing() const;
    std::string path_;
    Backend* backend_;
    std::map<std::string, Value> values_;
    Changes changes_;  // this game's, not yet in the file
    std::optional<std::string> failure_;
    bool keepOff_ = false;  // an unreadable file could not be moved aside: do not write over it
    // A save's result may come after the store is gone (in the browser): it finds it through this.
    std::shared_ptr<SettingsStore*> self_;
};

// The game's view of the store.
namespace Settings {
bool HasKey(const std::string& key);
int GetInt(const std::string& key, int fallback = 0);
float GetFloat(const std::string& key, float fallback = 0);
std::string GetString(const std::string& key, const std::string& fallback = "");
void SetInt(const std::string& key, int v);
void SetFloat(const std::string& key, float v);
void SetString(const std::string& key, const std::string& v);
void DeleteKey(const std::string& key);
void Save();
}

}  // namespace pp
