#include "wardrobe/LoadCharacterDressup.h"

#include <stdexcept>
#include <string>

#include "platform/GameObject.h"
#include "platform/Registry.h"
#include "wardrobe/CharacterInit.h"
#include "wardrobe/OutfitLayers.h"
#include "wardrobe/SelectMenuScript.h"

namespace pp {

namespace {
using L = OutfitLayers;

// The effect each clothing column plays when an item goes on; big bags (11 and up) have their own.
int EffectSlot(int column, int id) {
    static constexpr std::array<int, 12> kSlot = {-1, 0, 2, 1, 3, 4, 3, 4, 5, 7, 1, 0};
    if (column == L::kColBag && id >= 11) return 6;
    return kSlot[static_cast<size_t>(column)];
}
}  // namespace

void LoadCharacterDressup::Start() {
    // Photo and cover figures carry no effects and leave the first slot empty.
    if (Particles[0]) {
        for (auto& emitter : Particles) {
            emitter->gameObject()->SetActive(true);
            emitter->SetEmissionEnabled(false);
        }
    }
    // NOTE: a figure made active to show a photo is drawn from that photo at once; its start comes
    // a frame later and must not put the live outfit back over the chosen photo.
    if (photo_) LoadAllSelected(photo_->row, photo_->cc);
    else LoadAll();
}

void LoadCharacterDressup::LoadAll() {
    L::DrawRow(*gameObject(), CharacterInit::Current().IDP[0], CharacterInit::CC() + 1);
}

void LoadCharacterDressup::LoadAllSelected(int Nr, int CC) {
    if (Nr < 0 || Nr >= TCharacter::kRows) throw std::runtime_error("no record row " + std::to_string(Nr));
    const auto& row = CharacterInit::At(CC).IDP[static_cast<size_t>(Nr)];
    GameObject& figure = *gameObject();
    Vec2 scale = figure.LocalScale();
    scale.x = row[L::kColOrientation] == 2 ? -1.0f : 1.0f;
    figure.SetLocalScale(scale);
    L::DrawRow(figure, row, CC + 1);
    photo_ = Shown{Nr, CC};
}

void LoadCharacterDressup::LoadCloths(int id) {
    auto& row = CharacterInit::Current().IDP[0];
    const int model = CharacterInit::CC() + 1;
    const int c = SelectMenuScript::CurrentMenu();
    GameObject& figure = *gameObject();

    if (c < 0 || c >= TCharacter::kColumns) throw std::runtime_error("no outfit column " + std::to_string(c));
    if (id < 0) throw std::runtime_error("no item " + std::to_string(id));
    if (id == row[static_cast<size_t>(c)]) id = 0;
    row[static_cast<size_t>(c)] = id;

    auto restart = [this](int slot) {
        ParticleSystem& emitter = *Particles[static_cast<size_t>(slot)];
        emitter.SetEmissionEnabled(true);
        emitter.Stop();
        emitter.Play();
    };
    auto clear = [&row](std::initializer_list<int> columns) {
        for (int col : columns) row[static_cast<size_t>(col)] = 0;
    };
    auto wear = [&](int child) {
        L::SetPicture(figure, child, L::ItemPath(c, id));
        L::Show(figure, child, true);
    };

    switch (c) {
    case L::kColHair:
        if (id != 0) {
            restart(EffectSlot(c, id));
            L::SetPicture(figure, L::kHair, L::ItemPath(c, id));
        } else {
            L::SetPicture(figure, L::kHair, L::OwnHairPath(model));
        }
        break;
    case L::kColDress:
        if (id != 0) {
            wear(L::kLower);
            restart(EffectSlot(c, id));
            L::Show(figure, L::kBlouse, false);
            clear({L::kColBlouse, L::kColSkirt, L::kColTrousers, L::kColShorts});
        } else {
            L::Show(figure, L::kLower, false);
        }
        break;
    case L::kColBlouse:
        if (id != 0) {
            restart(EffectSlot(c, id));
            wear(L::kBlouse);
            if (row[L::kColDress] != 0) L::Show(figure, L::kLower, false);
            clear({L::kColDress});
        } else {
            L::Show(figure, L::kBlouse, false);
        }
        break;
    case L::kColSkirt:
        if (id != 0) {
            restart(EffectSlot(c, id));
            wear(L::kLower);
            clear({L::kColDress, L::kColTrousers, L::kColShorts});
        } else {
            L::Show(figure, L::kLower, false);
        }
        break;
    case L::kColTrousers:
        if (id != 0) {
            restart(EffectSlot(c, id));
            clear({L::kColDress, L::kColSkirt, L::kColShorts});
            wear(L::kLower);
        } else {
            L::Show(figure, L::kLower, false);
        }
        break;
    case L::kColShorts:
        if (id != 0) {
            restart(EffectSlot(c, id));
            clear({L::kColDress, L::kColSkirt, L::kColTrousers});
            wear(L::kLower);
        } else {
            L::Show(figure, L::kLower, false);
        }
        break;
    case L::kColTights:
    case L::kColShoes:
    case L::kColBag:
    case L::kColNecklace:
    case L::kColCrown: {
        const int child = L::ChildOfColumn(c);
        if (id != 0) {
            restart(EffectSlot(c, id));
            wear(child);
        } else {
            L::Show(figure, child, false);
        }
        break;
    }
    default:
        break;
    }
}

void LoadCharacterDressup::Bind(TypeBuilder<LoadCharacterDressup>& t) {
    t.Field("Particles", &LoadCharacterDressup::Particles)
        .Method("LoadAll", &LoadCharacterDressup::LoadAll)
        .Method("LoadCloths", &LoadCharacterDressup::LoadCloths);
}

}  // namespace pp
