#include "Settings.h"

#include <cmath>
#include <stdexcept>

#include "Backend.h"
#include "Files.h"
#include "Runtime.h"

namespace pp {

SettingsStore::SettingsStore(std::string filePath, Backend* logTo) : path_(std::move(filePath)), log_(logTo) { Load(); }

void SettingsStore::Log(const std::string& line) const {
    if (log_) log_->WriteWarning(line);  // every line it writes tells of a problem with the file
}

void SettingsStore::Load() {
    Files::ReadResult file = Files::Read(path_, SettingsFormat::kMaxBytes);
    if (file.status == Files::ReadStatus::Missing) return;
    if (!file.Ok()) {
        SetAside(file.why);
        return;
    }
    SettingsFormat::Reading r = SettingsFormat::Read(file.text);
    for (const auto& d : r.dropped) Log("Settings file " + path_ + ": dropped the setting " + d);
    values_ = std::move(r.values);
    if (!r.damagedAt) return;
    if (values_.empty()) {
        SetAside("is corrupt");
        return;
    }
    size_t kept = values_.size();
    if (SetAside("is corrupt from byte " + std::to_string(*r.damagedAt) + "; kept the " + std::to_string(kept) +
                 (kept == 1 ? " setting" : " settings") + " before it"))
        Save();  // so that the kept settings are on disk again even if the game never quits cleanly
}

bool SettingsStore::SetAside(const std::string& why) {
    const std::string aside = path_ + ".bad";
    std::string error;
    bool empty = values_.empty();
    if (Files::MoveAside(path_, aside, &error)) {
        Log("Settings file " + path_ + " " + why + "; moved aside to " + aside + (empty ? "; starting with empty settings" : ""));
        return true;
    }
    keepOff_ = true;
    Log("Settings file " + path_ + " " + why + "; it cannot be moved aside to " + aside + " (" + error +
        "), so it stays as it is and the settings are not saved over it");
    return false;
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
void SettingsStore::SetInt(const std::string& key, int v) { values_[SettingsFormat::ValidText(key)] = v; }
void SettingsStore::SetFloat(const std::string& key, float v) { values_[SettingsFormat::ValidText(key)] = std::isfinite(v) ? v : 0.0f; }
void SettingsStore::SetString(const std::string& key, const std::string& v) {
    values_[SettingsFormat::ValidText(key)] = SettingsFormat::ValidText(v);
}
void SettingsStore::DeleteKey(const std::string& key) { values_.erase(SettingsFormat::ValidText(key)); }

bool SettingsStore::Save() {
    if (keepOff_) {
        Log("Settings are not saved: " + path_ + " could not be read and is kept as it is");
        return false;
    }
    auto text = SettingsFormat::Write(values_);
    if (!text) {
        Log("Settings could not be written to " + path_ + ": a value cannot be stored");
        return false;
    }
    bool ok = Files::WriteAtomic(path_, *text);
    if (!ok) Log("Settings could not be written to " + path_);
    return ok;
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
