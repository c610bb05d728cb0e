#include "stage/LoadReviste.h"

#include <stdexcept>
#include <string>

#include "platform/Button.h"
#include "platform/Files.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Registry.h"
#include "platform/Runtime.h"
#include "platform/SpokenLine.h"
#include "stage/MagazineCover.h"
#include "stage/SerilizeElements.h"

namespace pp {

std::optional<Serilizer>& LoadReviste::S() { return Service<State>().S; }

int& LoadReviste::NrCurent() { return Service<State>().NrCurent; }

int LoadReviste::Count() const { return S() ? static_cast<int>(S()->Poze.size()) : 0; }

void LoadReviste::Awake() {
    S() = SerilizeElements::LoadData();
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
    MagazineCover::Draw(parts, Nre);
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
    // What shows now is the empty archive's note; it is said, too.
    if (SpokenLine* note = EmptyNote.Get()) note->Say();
}

void LoadReviste::DeleteCharacter() {
    if (Count() < 2) {
        SerilizeElements::DeleteElement(NrCurent());  // throws, and nothing else happens, on failure
        Files::Remove(SerilizeElements::FilePath());
        Close();
        return;
    }
    SerilizeElements::DeleteElement(NrCurent());
    S() = SerilizeElements::LoadData();
    if (Count() == 0) {
        // The file changed under us and nothing is left to show.
        Close();
        return;
    }
    ShowRevista(S()->Poze[0]);
    NrCurent() = 0;
    if (Count() == 1) ShowArrows(false);
}

void LoadReviste::Bind(TypeBuilder<LoadReviste>& t) {
    t.Field("Personaj", &LoadReviste::Personaj)
        .Field("Imagini", &LoadReviste::Imagini)
        .Field("Prev", &LoadReviste::Prev)
        .Field("Next", &LoadReviste::Next)
        .Field("Delete", &LoadReviste::Delete)
        .Field("EmptyNote", &LoadReviste::EmptyNote)
        .Method("Initialize", &LoadReviste::Initialize)
        .Method("NextItem", &LoadReviste::NextItem)
        .Method("PrevItem", &LoadReviste::PrevItem)
        .Method("DeleteCharacter", &LoadReviste::DeleteCharacter);
}

}  // namespace pp
