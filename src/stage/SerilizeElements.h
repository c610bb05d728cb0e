#pragma once

#include <optional>
#include <string>

#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Object.h"
#include "stage/SavesFile.h"
#include "stage/Serilizer.h"

namespace pp {

// Reads and writes the saved magazines file "Saves.json" in the app data folder. Every write
// replaces the file atomically, so a failed or interrupted save leaves the magazines that were
// already there exactly as they were; and every save and delete is one change made under the data
// folder's lock to the file as it is then (SavesFile, SharedData), so a second game on the same
// folder loses nothing to this one.
//
// A save that fails (a full disk, a folder that cannot be written) shows no "saved" sticker, runs
// no onSaved, logs "Could not save the magazine: why" and reports a Save mishap (Runtime's
// Failures()); the save button stays as it was, ready to try again.
class SerilizeElements : public Component {
public:
    static void Bind(TypeBuilder<SerilizeElements>& t);

    static constexpr const char* kFileName = SavesFile::kFileName;
    static constexpr int kMaxEntries = SavesFile::kMaxEntries;

    Serilizer Seriz;
    std::string DataPath;
    // Shown after a save that reached the disk (and only then); optional.
    Ref<GameObject> SavedSticker;
    // Runs after a save that reached the disk (the cover editor then waits for a change).
    Event<> onSaved;

    // Appends the current character's magazine record, dropping the oldest beyond eleven. A
    // press while the one before is still being saved (in the browser, waiting for another tab)
    // is not a second save.
    void SaveDataAddElement();
    // Replaces the file's content by S; throws std::runtime_error when the file could not be
    // written (the old file is then untouched).
    void SaveData(Serilizer S);

    // The record set in the file, or nothing when there is no usable file (see SavesFile).
    static std::optional<Serilizer> LoadData();
    // Removes entry ID (0 = oldest) of the file as it is now. Throws std::runtime_error, leaving
    // the file as it was, when there is no usable file, ID names no entry, or the file could not
    // be written. (The archive deletes by what a magazine holds: SavesFile::Remove.)
    static void DeleteElement(int ID);

    // The file's path in the running game's data folder.
    static std::string FilePath();
    // The write step on its own; false when nothing was replaced.
    static bool Write(const std::string& path, const Serilizer& S);
    static std::optional<Serilizer> ReadFile(const std::string& path);

    // What the reader made of the file.
    using OnDisk = SavesFile::OnDisk;
    static OnDisk Inspect(const std::string& path);

    void Start() override;

private:
    // `late`: seconds of game time since the tap, when the save was kept after its frame.
    void Finish(const Serilizer2& entry, const SavesFile::Change& c, float late);
    bool saving_ = false;
};

}  // namespace pp
