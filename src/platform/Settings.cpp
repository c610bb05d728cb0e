#include "Settings.h"

#include <cmath>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "Backend.h"
#include "Files.h"
#include "Runtime.h"

namespace pp {

using nlohmann::json;

// The file keeps each value with its type: {"MusicVolume": {"float": 0.5}, "Age": {"int": 12}}.
SettingsStore::SettingsStore(std::string filePath, Backend* logTo) : path_(std::move(filePath)), log_(logTo) {
    if (!Files::Exists(path_)) return;
    auto text = Files::ReadAll(path_, 1u << 20);
    auto report = [&](const std::string& why) {
        values_.clear();
        if (log_) log_->WriteLog("Settings file " + path_ + " " + why + "; starting with empty settings");
    };
    if (!text) { report("cannot be read"); return; }
    json doc = json::parse(*text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) { report("is corrupt"); return; }
    for (auto& [key, v] : doc.items()) {
        if (!v.is_object() || v.size() != 1) { report("is corrupt"); return; }
        const std::string type = v.begin().key();
        const json& value = v.begin().value();
        if (type == "int" && value.is_number_integer()) {
            long long n = value.get<long long>();
            if (n < INT32_MIN || n > INT32_MAX) { report("is corrupt"); return; }
            values_[key] = static_cast<int>(n);
        } else if (type == "float" && value.is_number()) {
            values_[key] = value.get<float>();
        } else if (type == "string" && value.is_string()) {
            values_[key] = value.get<std::string>();
        } else {
            { report("is corrupt"); return; }
        }
    }
}

void SettingsStore::ThrowIfFailing() const {
    if (failure_) throw std::runtime_error(*failure_);
}

bool SettingsStore::HasKey(const std::string& key) const {
    ThrowIfFailing();
    return values_.count(key) > 0;
}

int SettingsStore::GetInt(const std::string& key, int fallback) const {
    ThrowIfFailing();
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    if (auto* i = std::get_if<int>(&it->second)) return *i;
    return fallback;
}

float SettingsStore::GetFloat(const std::string& key, float fallback) const {
    ThrowIfFailing();
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    if (auto* f = std::get_if<float>(&it->second)) return *f;
    return fallback;
}

std::string SettingsStore::GetString(const std::string& key, const std::string& fallback) const {
    ThrowIfFailing();
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    if (auto* s = std::get_if<std::string>(&it->second)) return *s;
    return fallback;
}

void SettingsStore::SetInt(const std::string& key, int v) { values_[key] = v; }
void SettingsStore::SetFloat(const std::string& key, float v) { values_[key] = std::isfinite(v) ? v : 0.0f; }
void SettingsStore::SetString(const std::string& key, const std::string& v) { values_[key] = v; }
void SettingsStore::DeleteKey(const std::string& key) { values_.erase(key); }

bool SettingsStore::Save() {
    json doc = json::object();
    for (auto& [key, v] : values_) {
        if (auto* i = std::get_if<int>(&v)) doc[key] = {{"int", *i}};
        else if (auto* f = std::get_if<float>(&v)) doc[key] = {{"float", *f}};
        else doc[key] = {{"string", std::get<std::string>(v)}};
    }
    bool ok = Files::WriteAtomic(path_, doc.dump(1, '\t', true, json::error_handler_t::replace));
    if (!ok && log_) log_->WriteLog("Settings could not be written to " + path_);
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
