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
using wardrobe::Category;

static_assert(
    [] {
        for (const Category& c : wardrobe::kCategories)
            if (c.effect.slot >= LoadCharacterDressup::kEmitters || c.effect.bigSlot >= LoadCharacterDressup::kEmitters)
                return false;
        return true;
    }(),
    "every category's effect is one of the dress-up figure's emitters");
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

    const Category* category = wardrobe::AtColumn(c);
    if (!category) return;
    if (id == 0) {
        L::ShowBare(figure, *category, model);
        return;
    }
    for (const Category& other : wardrobe::kCategories) {
        if (!wardrobe::Excludes(*category, other)) continue;
        int& worn = row[static_cast<size_t>(other.column)];
        // Only what the removed garment may be showing changes: a layer of its own, or a shared
        // layer that showed it. A skirt over a dress keeps the layer they share for the skirt.
        if (other.layer != category->layer && (worn != 0 || wardrobe::AloneOnItsLayer(other)))
            L::ShowBare(figure, other, model);
        worn = 0;
    }
    L::SetPicture(figure, category->layer, wardrobe::WornPicture(*category, id));
    if (category->own.empty()) L::Show(figure, category->layer, true);
    // NOTE: last, so that a figure short of an effect still ends up dressed as its row says.
    ParticleSystem& emitter = *Particles[static_cast<size_t>(category->effect.For(id))];
    emitter.SetEmissionEnabled(true);
    emitter.Stop();
    emitter.Play();
}

void LoadCharacterDressup::Bind(TypeBuilder<LoadCharacterDressup>& t) {
    t.Field("Particles", &LoadCharacterDressup::Particles)
        .Method("LoadAll", &LoadCharacterDressup::LoadAll)
        .Method("LoadCloths", &LoadCharacterDressup::LoadCloths);
}

}  // namespace pp
