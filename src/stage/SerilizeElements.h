#pragma once

#include <optional>
#include <string>

#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Object.h"
#include "stage/Serilizer.h"

namespace pp {

// Reads and writes the saved magazines file "Saves.json" in the app data folder. Every write
// replaces the file atomically, so a failed or interrupted save leaves the magazines that were
// already there exactly as they were.
//
// A file the reader could not take whole (not a regular file, too large, not a saves file, with
// entries or keys it left out, or with more entries than the game keeps) is never lost: before a save or a delete writes over it, a
// copy is kept beside it as "Saves.json.bad" (replacing an older copy), and the log says so. When
// no copy can be made, nothing is written.
class SerilizeElements : public Component {
public:
    static void Bind(TypeBuilder<SerilizeElements>& t);

    static constexpr const char* kFileName = "Saves.json";
    static constexpr int kMaxEntries = 11;

    Serilizer Seriz;
    std::string DataPath;
    // Shown after a save that reached the disk (and only then); optional.
    Ref<GameObject> SavedSticker;
    // Runs after a save that reached the disk (the cover editor then waits for a change).
    Event<> onSaved;

    // Appends the current character's magazine record, dropping the oldest beyond eleven.
    void SaveDataAddElement();
    // Replaces the file's content by S; throws std::runtime_error when the file could not be
    // written (the old file is then untouched).
    void SaveData(Serilizer S);

    // The record set in the file, or nothing when there is no usable file (see SavesFormat).
    static std::optional<Serilizer> LoadData();
    // Removes entry ID (0 = oldest). Throws std::runtime_error, leaving the file as it was, when
    // there is no usable file, ID names no entry, or the file could not be written.
    static void DeleteElement(int ID);

    // The file's path in the running game's data folder.
    static std::string FilePath();
    // The write step on its own; false when nothing was replaced.
    static bool Write(const std::string& path, const Serilizer& S);
    static std::optional<Serilizer> ReadFile(const std::string& path);

    // What the reader made of the file.
    struct OnDisk {
        std::optional<Serilizer> set;
        bool present = false;  // something stands at the path
        std::string problem;   // why it was not read whole, to follow the path in a log line; "" when it was
    };
    static OnDisk Inspect(const std::string& path);
    // Writes S over the file, first keeping a copy of a file that was not read whole. Throws
    // std::runtime_error, leaving the file as it was, when either step fails.
    static void Replace(const std::string& path, const Serilizer& S);

    void Start() override;
};

}  // namespace pp
