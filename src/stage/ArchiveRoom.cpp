/*
 * Puts a question between the Save button and the saver when the archive is full. Save either
 * stores at once or opens the dialog, whose two answers, MakeRoom and Keep, both close it.
 */
#include "stage/ArchiveRoom.h"

#include <stdexcept>

#include "platform/Registry.h"
#include "stage/MagazineCover.h"

namespace pp {

void ArchiveRoom::Save() {
    if (!Saver) throw std::runtime_error("ArchiveRoom on '" + gameObject()->Name() + "' has no saver");
    const std::optional<Serilizer> now = SerilizeElements::LoadData();
    const bool full = now && now->Poze.size() >= static_cast<size_t>(SerilizeElements::kMaxEntries);
    // Without a dialog to ask with, even a full archive is saved into directly.
    if (!full || !Question) {
        Saver->SaveDataAddElement();
        return;
    }
    // Reading now is sound here, because full is true only when it holds a value.
    if (GameObject* cover = QuestionCover.Get()) MagazineCover::Draw(MagazineCover::Find(*cover), now->Poze.front());
    Question->SetActive(true);
}

void ArchiveRoom::MakeRoom() {
    if (Question) Question->SetActive(false);
    if (Saver) Saver->SaveDataAddElement();
}

void ArchiveRoom::Keep() {
    if (Question) Question->SetActive(false);
}

void ArchiveRoom::Bind(TypeBuilder<ArchiveRoom>& t) {
    t.Field("Saver", &ArchiveRoom::Saver)
        .Field("Question", &ArchiveRoom::Question)
        .Field("QuestionCover", &ArchiveRoom::QuestionCover)
        .Method("Save", &ArchiveRoom::Save)
        .Method("MakeRoom", &ArchiveRoom::MakeRoom)
        .Method("Keep", &ArchiveRoom::Keep);
}

}  // namespace pp
