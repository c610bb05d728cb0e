#include "stage/LoadReviste.h"

#include <algorithm>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include "platform/Button.h"
#include "platform/Files.h"
#include "platform/GameObject.h"
#include "platform/HandlerGuard.h"
#include "platform/Image.h"
#include "platform/Mishaps.h"
#include "platform/Registry.h"
#include "platform/Runtime.h"
#include "platform/SpokenLine.h"
#include "stage/MagazineCover.h"
#include "stage/SavesFile.h"
#include "stage/SerilizeElements.h"

namespace pp {

std::optional<Serilizer>& LoadReviste::S() { return Service<State>().S; }

int& LoadReviste::NrCurent() { return Service<State>().NrCurent; }

int LoadReviste::Count() const { return S() ? static_cast<int>(S()->Poze.size()) : 0; }

void LoadReviste::Awake() {
    seen_ = Files::StampOf(SerilizeElements::FilePath());
    S() = SerilizeElements::LoadData();
    nextLook_ = Time::TimeSinceStart() + kLookEvery;
    // A set without entries has nothing to browse: the button stays off, as with no file.
    if (auto* own = GetComponent<Button>()) own->interactable = Count() > 0;
    if (Next) Next->onClick.AddListener("NextItem", [this] { NextItem(); });
    if (Prev) Prev->onClick.AddListener("PrevItem", [this] { PrevItem(); });
    if (Delete) Delete->onClick.AddListener("DeleteCharacter", [this] { DeleteCharacter(); });
}

void LoadReviste::ShowArrows(bool shown) {
    Prev->gameObject()->SetActive(shown);
    Next->gameObject()->SetActive(shown);
}

void LoadReviste::ShowRevista(const Serilizer2& Nre) {
    MagazineCover::Parts parts;
    parts.figure = Personaj.Get();
    for (size_t i = 0; i < Imagini.size(); ++i) parts.layers[i] = Imagini[i].Get();
    parts.stickers = Stickers.Get();
    parts.marks = Marks.Get();
    MagazineCover::Draw(parts, Nre);
}

void LoadReviste::PictureShown() {
    GameObject* cover = QuestionCover.Get();
    if (!cover || NrCurent() < 0 || NrCurent() >= Count()) return;
    MagazineCover::Draw(MagazineCover::Find(*cover), S()->Poze[static_cast<size_t>(NrCurent())]);
}

void LoadReviste::Initialize() {
    // Nothing to browse: a panel opened on an empty archive closes again.
    if (Count() == 0) {
        Close();
        return;
    }
    ShowRevista(S()->Poze.back());
    NrCurent() = Count() - 1;
    ShowArrows(Count() != 1);
}

void LoadReviste::NextItem() {
    if (Count() == 0) return;
    int& shown = NrCurent();
    shown = shown >= Count() - 1 || shown < 0 ? 0 : shown + 1;
    ShowRevista(S()->Poze[static_cast<size_t>(shown)]);
}

void LoadReviste::PrevItem() {
    if (Count() == 0) return;
    int& shown = NrCurent();
    shown = shown <= 0 || shown > Count() - 1 ? Count() - 1 : shown - 1;
    ShowRevista(S()->Poze[static_cast<size_t>(shown)]);
}

void LoadReviste::Close() {
    if (auto* own = GetComponent<Button>()) own->interactable = false;
    GameObject* panel = Personaj->Parent() ? Personaj->Parent()->Parent() : nullptr;
    panel = panel ? panel->Parent() : nullptr;
    if (!panel) throw std::runtime_error("the archive figure is not three levels below its panel");
    panel->SetActive(false);
    closedEmpty_ = true;
    // What shows now is the empty archive's note; it is said, too.
    if (SpokenLine* note = EmptyNote.Get()) note->Say();
}

void LoadReviste::DeleteCharacter() {
    if (deleting_ || Count() == 0) return;  // the tap before is still being made
    const int at = std::clamp(NrCurent(), 0, Count() - 1);
    const Serilizer2 which = S()->Poze[static_cast<size_t>(at)];
    deleting_ = true;
    // NOTE: the change holds copies, never this component: in the browser it may run after the
    // player has left the screen, and only what is left of the screen hears of it.
    SavesFile::Run([path = SerilizeElements::FilePath(), which, at] { return SavesFile::Remove(path, which, at); },
                   [self = Ref<LoadReviste>(this), which](const SavesFile::Change& c) {
                       if (LoadReviste* me = self.Get()) {
                           me->deleting_ = false;
                           Guard(me, "DeleteCharacter", [&] { me->FinishDelete(which, c); });
                       }
                   });
}

void LoadReviste::FinishDelete(const Serilizer2& which, const SavesFile::Change& c) {
    for (const auto& line : c.notes) Debug::Log(line);
    if (!c.ok) {
        // Nothing was deleted: the magazine stays on show, the button ready for another try.
        Debug::Log("Could not delete the magazine: " + c.why);
        Mishaps::Report(Mishap::Kind::Delete, c.why);
        return;
    }
    Debug::Log((c.gone ? "The magazine to delete was gone already: " : "Magazine deleted: ") +
               SavesFile::Describe(which));
    seen_ = Files::StampOf(SerilizeElements::FilePath());
    S() = c.after;
    if (Count() == 0) {
        Close();
        return;
    }
    ShowRevista(S()->Poze[0]);
    NrCurent() = 0;
    ShowArrows(Count() != 1);
}

void LoadReviste::Update() {
    if (deleting_ || Time::TimeSinceStart() < nextLook_) return;
    nextLook_ = Time::TimeSinceStart() + kLookEvery;
    const std::string path = SerilizeElements::FilePath();
    Files::Stamp now = Files::StampOf(path);
    if (now == seen_) return;
    seen_ = now;
    std::optional<Serilizer> fresh = SerilizeElements::LoadData();
    if (fresh != S()) Refresh(std::move(fresh));
}

double LoadReviste::UpdateDueIn() const {
    // Open, the archive looks at the file on its own; closed, at the next frame the player makes,
    // so that a still menu sleeps.
    const bool open = Personaj && Personaj->ActiveInHierarchy();
    if (deleting_ || !open) return kNotDue;
    return std::max(0.0, nextLook_ - Time::TimeSinceStart());
}

void LoadReviste::Refresh(std::optional<Serilizer> fresh) {
    const bool open = Personaj && Personaj->ActiveInHierarchy();
    std::optional<Serilizer2> shown;
    if (open && NrCurent() >= 0 && NrCurent() < Count()) shown = S()->Poze[static_cast<size_t>(NrCurent())];
    S() = std::move(fresh);
    if (auto* own = GetComponent<Button>()) own->interactable = Count() > 0;
    if (!open) {
        // An archive emptied before opens again on what another game saved since.
        if (closedEmpty_ && Count() > 0 && Personaj) {
            GameObject* panel = Personaj->Parent() ? Personaj->Parent()->Parent() : nullptr;
            if (panel && panel->Parent()) panel->Parent()->SetActive(true);
            closedEmpty_ = false;
            Initialize();
        }
        return;
    }
    if (Count() == 0) {
        Close();
        return;
    }
    // The magazine on show stays on show where it is still there (of several alike, the nearest).
    int at = -1;
    if (shown)
        for (int i = 0; i < Count(); ++i)
            if (S()->Poze[static_cast<size_t>(i)] == *shown &&
                (at < 0 || std::abs(i - NrCurent()) < std::abs(at - NrCurent())))
                at = i;
    if (at < 0) {
        Initialize();
        return;
    }
    NrCurent() = at;
    ShowRevista(S()->Poze[static_cast<size_t>(at)]);
    ShowArrows(Count() != 1);
}

void LoadReviste::Bind(TypeBuilder<LoadReviste>& t) {
    t.Field("Personaj", &LoadReviste::Personaj)
        .Field("Imagini", &LoadReviste::Imagini)
        .Field("Prev", &LoadReviste::Prev)
        .Field("Next", &LoadReviste::Next)
        .Field("Delete", &LoadReviste::Delete)
        .Field("Stickers", &LoadReviste::Stickers)
        .Field("Marks", &LoadReviste::Marks)
        .Field("EmptyNote", &LoadReviste::EmptyNote)
        .Field("QuestionCover", &LoadReviste::QuestionCover)
        .Method("Initialize", &LoadReviste::Initialize)
        .Method("NextItem", &LoadReviste::NextItem)
        .Method("PrevItem", &LoadReviste::PrevItem)
        .Method("DeleteCharacter", &LoadReviste::DeleteCharacter)
        .Method("PictureShown", &LoadReviste::PictureShown);
}

}  // namespace pp
