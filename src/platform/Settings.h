#pragma once

#include <map>
#include <optional>
#include <string>
#include <variant>

#include "SettingsFormat.h"

namespace pp {

class Backend;

// The persistent key-value store (int, float and string keys). It lives in "settings.json" in the
// app data folder, is read once at start and written whole, atomically, by Save (the text form is
// SettingsFormat's).
//
// A bad value drops its key alone, with a log line naming it. A file that cannot be read whole
// (not a regular file, too large, unreadable, or broken off part-way) is moved aside to
// "settings.json.bad" (replacing an older one) before anything writes the store; the keys read
// before the break are kept and written afresh at once. When it cannot be moved aside, it is
// left in place and the store does not write over it.
class SettingsStore {
public:
    using Value = SettingsFormat::Value;

    SettingsStore(std::string filePath, Backend* logTo);

    bool HasKey(const std::string& key) const;
    int GetInt(const std::string& key, int fallback = 0) const;
    float GetFloat(const std::string& key, float fallback = 0) const;
    std::string GetString(const std::string& key, const std::string& fallback = "") const;
    void SetInt(const std::string& key, int v);
    void SetFloat(const std::string& key, float v);
    void SetString(const std::string& key, const std::string& v);
    void DeleteKey(const std::string& key);
    bool Save();
    const std::map<std::string, Value>& Values() const { return values_; }

    // Makes every read throw, as a broken platform store would; for tests of the callers'
    // failure handling.
    void FailReadsForTesting(std::optional<std::string> message) { failure_ = std::move(message); }

private:
    void Load();
    // Moves the unreadable file out of the way; false when it stays.
    bool SetAside(const std::string& why);
    void Log(const std::string& line) const;
    void ThrowIfFailing() const;
    std::string path_;
    Backend* log_;
    std::map<std::string, Value> values_;
    std::optional<std::string> failure_;
    bool keepOff_ = false;  // an unreadable file could not be moved aside: do not write over it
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
