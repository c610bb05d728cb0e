#include "stage/LoadReviste.h"

#include <stdexcept>
#include <string>

#include "platform/Button.h"
#include "platform/Files.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Registry.h"
#include "platform/Runtime.h"
#include "stage/LoadPodium.h"
#include "stage/LoadRevista.h"
#include "stage/SerilizeElements.h"
#include "wardrobe/OutfitLayers.h"

namespace pp {

namespace {
// Imagini positions.
constexpr int kHair = 0, kShoes = 1, kBag = 2, kTights = 3, kLower = 4, kBlouse = 5, kNecklace = 6, kCrown = 7,
              kWalls = 8, kFloor = 9, kLights = 10, kConfetti = 11, kFrame = 12, kFilter = 13, kSubtitle = 14,
              kTitle = 15;

// The model number of a saved character index, computed wide so that a damaged record cannot
// overflow it; such a number simply names no picture.
std::string ModelNumber(int index) { return std::to_string(static_cast<long long>(index) + 1); }
}  // namespace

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
    const auto& v = Nre.Vec;
    if (v.size() < static_cast<size_t>(Serilizer2::kSlots)) throw std::runtime_error("a saved magazine without its 21 values");
    auto at = [&](int slot) { return v[static_cast<size_t>(slot)]; };
    auto image = [&](int layer) -> Image& { return *Imagini[static_cast<size_t>(layer)]; };
    auto showIf = [&](int layer, bool shown, const std::string& path) {
        if (shown) image(layer).SetSprite(path);
        image(layer).SetEnabled(shown);
    };

    Vec2 scale = Personaj->LocalScale();
    Personaj->SetLocalScale({at(0) == 2 ? -1.0f : 1.0f, scale.y});

    GameObject* body = Personaj->GetChild(0);
    Image* bodyImage = body ? body->GetComponent<Image>() : nullptr;
    if (!bodyImage) throw std::runtime_error("the archive figure has no body layer");
    const std::string model = ModelNumber(at(20));
    bodyImage->SetSprite("Sprites/ELEMENTE JOC/ELEMENTE_DRESSUP/pers" + model);

    if (at(1) != 0)
        image(kHair).SetSprite(OutfitLayers::ItemPath(OutfitLayers::kColHair, at(1)));
    else
        image(kHair).SetSprite("Sprites/ELEMENTE JOC/ELEMENTE_DRESSUP/coafuri/pers" + model + "-coafura0");

    bool lower = false;
    for (int column : {OutfitLayers::kColDress, OutfitLayers::kColSkirt, OutfitLayers::kColTrousers, OutfitLayers::kColShorts}) {
        if (at(column) != 0) {
            image(kLower).SetSprite(OutfitLayers::ItemPath(column, at(column)));
            lower = true;
            break;
        }
    }
    image(kLower).SetEnabled(lower);

    const std::pair<int, int> worn[] = {{OutfitLayers::kColBlouse, kBlouse},     {OutfitLayers::kColTights, kTights},
                                        {OutfitLayers::kColShoes, kShoes},       {OutfitLayers::kColBag, kBag},
                                        {OutfitLayers::kColNecklace, kNecklace}, {OutfitLayers::kColCrown, kCrown}};
    for (auto [column, layer] : worn) showIf(layer, at(column) != 0, OutfitLayers::ItemPath(column, at(column)));

    image(kWalls).SetSprite(LoadPodium::PicturePath(LoadPodium::kWalls, at(12)));
    image(kFloor).SetSprite(LoadPodium::PicturePath(LoadPodium::kFloor, at(13)));
    showIf(kLights, at(14) >= 1, LoadPodium::PicturePath(LoadPodium::kLights, at(14)));
    showIf(kConfetti, at(15) >= 1, LoadPodium::PicturePath(LoadPodium::kConfetti, at(15)));

    const std::pair<int, int> cover[] = {{LoadRevista::kFrame, kFrame},
                                         {LoadRevista::kTitle, kTitle},
                                         {LoadRevista::kSubtitle, kSubtitle},
                                         {LoadRevista::kFilter, kFilter}};
    for (auto [element, layer] : cover) {
        int value = at(LoadRevista::kFirstSlot + element);
        showIf(layer, value != 0, LoadRevista::PicturePath(element, value));
    }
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
        .Method("Initialize", &LoadReviste::Initialize)
        .Method("NextItem", &LoadReviste::NextItem)
        .Method("PrevItem", &LoadReviste::PrevItem)
        .Method("DeleteCharacter", &LoadReviste::DeleteCharacter);
}

}  // namespace pp
