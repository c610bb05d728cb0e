#include "stage/SerilizeElements.h"

#include <memory>
#include <optional>
#include <stdexcept>

#include "platform/Animator.h"
#include "platform/Files.h"
#include "platform/GameObject.h"
#include "platform/HandlerGuard.h"
#include "platform/Mishaps.h"
#include "platform/Registry.h"
#include "platform/Runtime.h"
#include "stage/SavesFormat.h"
#include "wardrobe/CharacterInit.h"

namespace pp {

namespace {
void LogNotes(const std::vector<std::string>& notes) {
    for (const auto& line : notes) Debug::Log(line);
}

}  // namespace

std::string SerilizeElements::FilePath() { return Files::Join(Files::DataFolder(), kFileName); }

bool SerilizeElements::Write(const std::string& path, const Serilizer& S) {
    return Files::WriteAtomic(path, SavesFormat::Write(S));
}

SerilizeElements::OnDisk SerilizeElements::Inspect(const std::string& path) { return SavesFile::Inspect(path); }

std::optional<Serilizer> SerilizeElements::ReadFile(const std::string& path) { return Inspect(path).set; }

void SerilizeElements::Start() { DataPath = FilePath(); }

void SerilizeElements::SaveData(Serilizer S) {
    const std::string path = DataPath.empty() ? FilePath() : DataPath;
    auto made = std::make_shared<std::optional<SavesFile::Change>>();
    SavesFile::Run([path, S] { return SavesFile::Overwrite(path, S); },
                   [made](const SavesFile::Change& c) { *made = c; });
    if (!*made) return;  // written later (the browser)
    LogNotes((*made)->notes);
    if (!(*made)->ok) throw std::runtime_error((*made)->why);
    Seriz = std::move(S);
}

void SerilizeElements::SaveDataAddElement() {
    if (saving_) return;  // the tap before is still being saved
    if (SavedSticker) SavedSticker->SetActive(false);
    if (DataPath.empty()) DataPath = FilePath();

    TCharacter& me = CharacterInit::Current();
    me.IDR[TCharacter::kModelSlot] = CharacterInit::CC();
    Serilizer2 entry;
    entry.Vec.assign(me.IDR.begin(), me.IDR.end());
    entry.Colours = me.CoverColour;
    entry.Stickers = me.CoverStickers;
    entry.Face = me.CoverFace;
    entry.BigTitle = me.CoverBigTitle;
    // A cover made in the editor carries marks; the number is given when it joins the file.
    if (me.CoverYear != 0) entry.Issue = {0, me.CoverYear, me.CoverMonth};

    saving_ = true;
    // The frame of the tap: a save kept after it (in the browser) shows as far along as one kept
    // at once, so the sticker pops in time with the tap wherever the game runs.
    const double tapped = Time::TimeSinceStart() - (Runtime::Current().InFrame() ? Time::DeltaTime() : 0.0);
    auto asking = std::make_shared<bool>(true);
    // NOTE: the change holds copies, never this component: in the browser it may run after the
    // player has left the screen (the magazine is saved all the same), and only what is left of
    // the screen hears of it.
    SavesFile::Run([path = DataPath, entry, memory = Seriz] { return SavesFile::Append(path, entry, memory); },
                   [self = Ref<SerilizeElements>(this), entry, asking, tapped](const SavesFile::Change& c) {
                       SerilizeElements* me = self.Get();
                       if (!me) return;
                       me->saving_ = false;
                       const float late = *asking ? 0.0f : static_cast<float>(Time::TimeSinceStart() - tapped);
                       Guard(me, "SaveDataAddElement", [&] { me->Finish(entry, c, late); });
                   });
    *asking = false;
}

void SerilizeElements::Finish(const Serilizer2& entry, const SavesFile::Change& c, float late) {
    LogNotes(c.notes);
    if (c.after) Seriz = *c.after;
    if (!c.ok) {
        // Nothing was saved: no sticker, no way on; the button stays ready for another try.
        Debug::LogWarning("Could not save the magazine: " + c.why);
        Mishaps::Report(Mishap::Kind::Save, c.why);
        return;
    }
    Debug::Log("Magazine saved: " + SavesFile::Describe(entry));
    if (SavedSticker) {
        SavedSticker->SetActive(true);
        if (auto* anim = SavedSticker->GetComponent<Animator>(); anim && anim->states.count("Pop"))
            anim->PlayFrom("Pop", late);
    }
    onSaved.Invoke();
}

std::optional<Serilizer> SerilizeElements::LoadData() {
    std::string path = FilePath();
    OnDisk d = Inspect(path);
    if (!d.problem.empty()) Debug::LogWarning("Saved magazines file " + path + " " + d.problem);
    return std::move(d.set);
}

void SerilizeElements::DeleteElement(int ID) {
    const std::string path = FilePath();
    auto made = std::make_shared<std::optional<SavesFile::Change>>();
    SavesFile::Run([path, ID] { return SavesFile::RemoveAt(path, ID); },
                   [made](const SavesFile::Change& c) { *made = c; });
    if (!*made) return;  // made later (the browser)
    LogNotes((*made)->notes);
    if (!(*made)->ok) throw std::runtime_error((*made)->why);
}

void SerilizeElements::Bind(TypeBuilder<SerilizeElements>& t) {
    t.Field("DataPath", &SerilizeElements::DataPath)
        .Field("SavedSticker", &SerilizeElements::SavedSticker)
        .Field("onSaved", &SerilizeElements::onSaved)
        .Method("SaveDataAddElement", &SerilizeElements::SaveDataAddElement);
}

}  // namespace pp
