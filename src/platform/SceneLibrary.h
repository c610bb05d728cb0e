#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace pp {

// The list of scenes built into the game: number, name and where the scene data comes from, and
// the prefabs their objects may instance. On disk it is a folder with "scenes.json":
//   {"scenes": [{"number": 0, "name": "Start", "file": "Start.json"}, ...]}
// and a folder "prefabs" with one object of scene data per file ("prefabs/SoundButton.json").
class SceneLibrary {
public:
    struct Entry {
        int number;
        std::string name;
        std::string file;  // path on disk, or empty when `text` holds the data
        std::string text;
    };

    // Throws std::runtime_error naming the file when the list cannot be read.
    static SceneLibrary FromDirectory(const std::string& folder);

    void Add(int number, std::string name, std::string jsonText);
    void AddPrefab(const std::string& name, std::string jsonText);
    // The prefab's scene data, or nothing when there is no prefab of that name.
    std::optional<std::string> PrefabText(const std::string& name) const;
    const Entry* ByName(const std::string& name) const;
    const Entry* ByNumber(int number) const;
    const std::vector<Entry>& Entries() const { return entries_; }
    // The scene data of an entry; throws naming the file when it cannot be read.
    std::string Text(const Entry& e) const;
    std::string Label(const Entry& e) const;  // file name for messages

private:
    std::vector<Entry> entries_;
    std::string folder_;
    std::map<std::string, std::string> prefabs_;
};

}  // namespace pp
