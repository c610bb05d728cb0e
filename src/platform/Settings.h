#pragma once

#include <map>
#include <optional>
#include <string>
#include <variant>

namespace pp {

class Backend;

// The persistent key-value store (int, float and string keys). It lives in "settings.json" in the
// app data folder, is read once at start and written whole, atomically, by Save. A corrupt or
// unreadable file starts the store empty and logs one line.
class SettingsStore {
public:
    using Value = std::variant<int, float, std::string>;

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
    void ThrowIfFailing() const;
    std::string path_;
    Backend* log_;
    std::map<std::string, Value> values_;
    std::optional<std::string> failure_;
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
