#include "stage/SerilizeElements.h"

#include <stdexcept>

#include "platform/Animator.h"
#include "platform/Files.h"
#include "platform/GameObject.h"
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

struct SerilizeElements::Job {
    Serilizer2 entry;
    std::shared_ptr<SavesFile::Pending> outcome;
};

std::string SerilizeElements::FilePath() { return Files::Join(Files::DataFolder(), kFileName); }

bool SerilizeElements::Write(const std::string& path, const Serilizer& S) {
    return Files::WriteAtomic(path, SavesFormat::Write(S));
}

SerilizeElements::OnDisk SerilizeElements::Inspect(const std::string& path) { return SavesFile::Inspect(path); }

std::optional<Serilizer> SerilizeElements::ReadFile(const std::string& path) { return Inspect(path).set; }

void SerilizeElements::Start() { DataPath = FilePath(); }

void SerilizeElements::SaveData(Serilizer S) {
    const std::string path = DataPath.empty() ? FilePath() : DataPath;
    auto outcome = SavesFile::Run([path, S] { return SavesFile::Overwrite(path, S); });
    if (!outcome->done) return;  // written later (the browser), and told to the log then
    LogNotes(outcome->change.notes);
    if (!outcome->change.ok) throw std::runtime_error(outcome->change.why);
    Seriz = std::move(S);
}

void SerilizeElements::SaveDataAddElement() {
    if (saving_) return;
    if (SavedSticker) SavedSticker->SetActive(false);
    if (DataPath.empty()) DataPath = FilePath();

    TCharacter& me = CharacterInit::Current();
    me.IDR[20] = CharacterInit::CC;
    auto job = std::make_shared<Job>();
    job->entry.Vec.assign(me.IDR.begin(), me.IDR.end());

    // NOTE: the change holds copies, never this component: in the browser it may run after the
    // player has left the screen (the magazine is saved all the same).
    job->outcome = SavesFile::Run([path = DataPath, entry = job->entry, memory = Seriz] { return SavesFile::Append(path, entry, memory); });
    if (job->outcome->done) {
        Finish(*job);
        return;
    }
    saving_ = true;
    StartCoroutine(FinishWhenDone(job));
}

Routine SerilizeElements::FinishWhenDone(std::shared_ptr<Job> job) {
    while (!job->outcome->done) co_await NextFrame{};
    saving_ = false;
    Finish(*job);
}

void SerilizeElements::Finish(const Job& job) {
    const SavesFile::Change& c = job.outcome->change;
    LogNotes(c.notes);
    if (c.after) Seriz = *c.after;
    if (!c.ok) {
        // Nothing was saved: no sticker, no way on; the button stays ready for another try.
        Debug::Log("Could not save the magazine: " + c.why);
        Mishaps::Report(Mishap::Kind::Save, c.why);
        return;
    }
    Debug::Log("Magazine saved: " + SavesFile::Describe(job.entry));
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
    const std::string path = FilePath();
    auto outcome = SavesFile::Run([path, ID] { return SavesFile::RemoveAt(path, ID); });
    if (!outcome->done) return;  // made later (the browser)
    LogNotes(outcome->change.notes);
    if (!outcome->change.ok) throw std::runtime_error(outcome->change.why);
}

void SerilizeElements::Bind(TypeBuilder<SerilizeElements>& t) {
    t.Field("DataPath", &SerilizeElements::DataPath)
        .Field("SavedSticker", &SerilizeElements::SavedSticker)
        .Field("onSaved", &SerilizeElements::onSaved)
        .Method("SaveDataAddElement", &SerilizeElements::SaveDataAddElement);
}

}  // namespace pp
