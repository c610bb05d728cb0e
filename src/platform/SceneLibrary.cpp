/*
 * Keeps an ordered list of scenes and a map of prefabs, filled either from a folder with a scene
 * list or from texts handed over in memory. FromDirectory reads only the list; scene and prefab
 * files are opened when Text or PrefabText asks for them, so a missing scene file shows up there
 * and not at startup. An empty file path marks an entry that carries its own text, and both Text
 * and Label decide by it.
 */
#include "SceneLibrary.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "Files.h"

namespace pp {

SceneLibrary SceneLibrary::FromDirectory(const std::string& folder) {
    std::string listPath = Files::Join(folder, "scenes.json");
    Files::ReadResult text = Files::Read(listPath);
    if (!text.Ok()) throw std::runtime_error(listPath + ": cannot read the scene list: it " + text.why);
    // With exceptions turned off, broken JSON comes back as a discarded value, so the check below
    // reports it with the path.
    auto doc = nlohmann::json::parse(text.text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object() || !doc.contains("scenes") || !doc["scenes"].is_array())
        throw std::runtime_error(listPath + ": expected {\"scenes\": [{\"number\", \"name\", \"file\"}, ...]}");
    SceneLibrary lib;
    lib.folder_ = folder;
    for (auto& e : doc["scenes"]) {
        if (!e.is_object() || !e.contains("number") || !e["number"].is_number_integer() || !e.contains("name") ||
            !e["name"].is_string() || !e.contains("file") || !e["file"].is_string())
            throw std::runtime_error(listPath + ": every scene needs a number, a name and a file");
        // The folder is joined in here, so Text can open the path as it stands. Duplicate names or
        // numbers are accepted, and lookups then return the first one.
        lib.entries_.push_back({e["number"].get<int>(), e["name"].get<std::string>(), Files::Join(folder, e["file"].get<std::string>()), ""});
    }
    return lib;
}

void SceneLibrary::Add(int number, std::string name, std::string jsonText) {
    entries_.push_back({number, std::move(name), "", std::move(jsonText)});
}

void SceneLibrary::AddPrefab(const std::string& name, std::string jsonText) { prefabs_[name] = std::move(jsonText); }

std::optional<std::string> SceneLibrary::PrefabText(const std::string& name) const {
    // A prefab added in memory wins over a file of the same name.
    if (auto it = prefabs_.find(name); it != prefabs_.end()) return it->second;
    // A prefab name is a plain file name: it never reaches outside the prefab folder.
    bool plain = !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_';
    });
    // A library without a folder knows only the added prefabs. A name such as "../x" fails the
    // plain test and counts as not found.
    if (folder_.empty() || !plain) return std::nullopt;
    return Files::ReadAll(Files::Join(Files::Join(folder_, "prefabs"), name + ".json"));
}

// The pointer leads into entries_, so a later Add may leave it dangling.
const SceneLibrary::Entry* SceneLibrary::ByName(const std::string& name) const {
    for (auto& e : entries_)
        if (e.name == name) return &e;
    return nullptr;
}

const SceneLibrary::Entry* SceneLibrary::ByNumber(int number) const {
    for (auto& e : entries_)
        if (e.number == number) return &e;
    return nullptr;
}

std::string SceneLibrary::Text(const Entry& e) const {
    if (e.file.empty()) return e.text;
    Files::ReadResult text = Files::Read(e.file);
    if (!text.Ok()) throw std::runtime_error(e.file + ": cannot read the scene: it " + text.why);
    return std::move(text.text);
}

std::string SceneLibrary::Label(const Entry& e) const {
    if (e.file.empty()) return e.name + ".json";
    auto slash = e.file.find_last_of('/');
    return slash == std::string::npos ? e.file : e.file.substr(slash + 1);
}

}  // namespace pp
