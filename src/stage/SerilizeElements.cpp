#include "stage/SerilizeElements.h"

#include <stdexcept>

#include "platform/Animator.h"
#include "platform/Files.h"
#include "platform/GameObject.h"
#include "platform/Registry.h"
#include "platform/Runtime.h"
#include "stage/SavesFormat.h"
#include "wardrobe/CharacterInit.h"

namespace pp {

std::string SerilizeElements::FilePath() { return Files::Join(Files::DataFolder(), kFileName); }

bool SerilizeElements::Write(const std::string& path, const Serilizer& S) {
    return Files::WriteAtomic(path, SavesFormat::Write(S));
}

std::optional<Serilizer> SerilizeElements::ReadFile(const std::string& path) {
    // A file above the bound is not ours: it is read as no file rather than loaded whole.
    auto text = Files::ReadAll(path, SavesFormat::kMaxBytes);
    if (!text) return std::nullopt;
    return SavesFormat::Read(*text);
}

void SerilizeElements::Start() { DataPath = FilePath(); }

void SerilizeElements::SaveData(Serilizer S) {
    if (!Write(DataPath.empty() ? FilePath() : DataPath, S))
        throw std::runtime_error("could not write the saved magazines; the file was left as it was");
    Seriz = std::move(S);
}

void SerilizeElements::SaveDataAddElement() {
    if (SavedSticker) SavedSticker->SetActive(false);
    if (DataPath.empty()) DataPath = FilePath();
    Serilizer2 entry;
    if (auto onDisk = ReadFile(DataPath)) Seriz = std::move(*onDisk);

    TCharacter& me = CharacterInit::Current();
    me.IDR[20] = CharacterInit::CC;
    entry.Vec.assign(me.IDR.begin(), me.IDR.end());

    Serilizer next = Seriz;
    // A hand-made file may hold more than the game ever writes; trim it back to the newest.
    while (next.Poze.size() >= static_cast<size_t>(kMaxEntries)) next.Poze.erase(next.Poze.begin());
    next.Poze.push_back(std::move(entry));
    SaveData(std::move(next));  // throws on failure: no "saved" sticker then

    if (SavedSticker) {
        SavedSticker->SetActive(true);
        if (auto* anim = SavedSticker->GetComponent<Animator>(); anim && anim->states.count("Pop")) anim->Play("Pop");
    }
    onSaved.Invoke();
}

std::optional<Serilizer> SerilizeElements::LoadData() { return ReadFile(FilePath()); }

void SerilizeElements::DeleteElement(int ID) {
    std::string path = FilePath();
    auto set = ReadFile(path);
    if (!set) throw std::runtime_error("no saved magazines to delete from");
    if (ID < 0 || ID >= static_cast<int>(set->Poze.size()))
        throw std::runtime_error("no saved magazine at position " + std::to_string(ID));
    set->Poze.erase(set->Poze.begin() + ID);
    if (!Write(path, *set)) throw std::runtime_error("could not write the saved magazines; the file was left as it was");
}

void SerilizeElements::Bind(TypeBuilder<SerilizeElements>& t) {
    t.Field("DataPath", &SerilizeElements::DataPath)
        .Field("SavedSticker", &SerilizeElements::SavedSticker)
        .Field("onSaved", &SerilizeElements::onSaved)
        .Method("SaveDataAddElement", &SerilizeElements::SaveDataAddElement);
}

}  // namespace pp
