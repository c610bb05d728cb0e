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

SerilizeElements::OnDisk SerilizeElements::Inspect(const std::string& path) {
    OnDisk d;
    // A file above the bound is not ours: it is read as no file rather than loaded whole.
    Files::ReadResult file = Files::Read(path, SavesFormat::kMaxBytes);
    if (file.status == Files::ReadStatus::Missing) return d;
    d.present = true;
    if (!file.Ok()) {
        d.problem = file.why;
        return d;
    }
    size_t leftOut = 0;
    d.set = SavesFormat::Read(file.text, &leftOut);
    if (!d.set) d.problem = "cannot be read as saved magazines";
    else if (leftOut) d.problem = "holds " + std::to_string(leftOut) + (leftOut == 1 ? " entry or key" : " entries or keys") + " that cannot be read";
    // Not written by the game: the next save keeps only the newest eleven.
    else if (d.set->Poze.size() > static_cast<size_t>(kMaxEntries))
        d.problem = "holds " + std::to_string(d.set->Poze.size()) + " magazines, more than the " + std::to_string(kMaxEntries) + " the game keeps";
    return d;
}

std::optional<Serilizer> SerilizeElements::ReadFile(const std::string& path) { return Inspect(path).set; }

void SerilizeElements::Replace(const std::string& path, const Serilizer& S) {
    OnDisk d = Inspect(path);
    if (d.present && !d.problem.empty()) {
        const std::string aside = path + ".bad";
        std::string why;
        if (!Files::KeepCopy(path, aside, &why))
            throw std::runtime_error("the saved magazines file " + path + " " + d.problem + " and no copy of it could be kept (" + why +
                                     "); nothing was written");
        Debug::Log("Saved magazines file " + path + " " + d.problem + "; a copy is kept at " + aside);
    }
    if (!Write(path, S)) throw std::runtime_error("could not write the saved magazines; the file was left as it was");
}

void SerilizeElements::Start() { DataPath = FilePath(); }

void SerilizeElements::SaveData(Serilizer S) {
    Replace(DataPath.empty() ? FilePath() : DataPath, S);
    Seriz = std::move(S);
}

void SerilizeElements::SaveDataAddElement() {
    if (SavedSticker) SavedSticker->SetActive(false);
    if (DataPath.empty()) DataPath = FilePath();
    Serilizer2 entry;
    if (auto onDisk = ReadFile(DataPath)) Seriz = std::move(*onDisk);

    TCharacter& me = CharacterInit::Current();
    me.IDR[TCharacter::kModelSlot] = CharacterInit::CC();
    entry.Vec.assign(me.IDR.begin(), me.IDR.end());
    entry.Colours = me.CoverColour;
    entry.Stickers = me.CoverStickers;
    entry.Face = me.CoverFace;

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

std::optional<Serilizer> SerilizeElements::LoadData() {
    std::string path = FilePath();
    OnDisk d = Inspect(path);
    if (!d.problem.empty()) Debug::Log("Saved magazines file " + path + " " + d.problem);
    return std::move(d.set);
}

void SerilizeElements::DeleteElement(int ID) {
    std::string path = FilePath();
    auto set = ReadFile(path);
    if (!set) throw std::runtime_error("no saved magazines to delete from");
    if (ID < 0 || ID >= static_cast<int>(set->Poze.size()))
        throw std::runtime_error("no saved magazine at position " + std::to_string(ID));
    set->Poze.erase(set->Poze.begin() + ID);
    Replace(path, *set);
}

void SerilizeElements::Bind(TypeBuilder<SerilizeElements>& t) {
    t.Field("DataPath", &SerilizeElements::DataPath)
        .Field("SavedSticker", &SerilizeElements::SavedSticker)
        .Field("onSaved", &SerilizeElements::onSaved)
        .Method("SaveDataAddElement", &SerilizeElements::SaveDataAddElement);
}

}  // namespace pp
