#include "wardrobe/LoadCharacterDressup.h"

#include <stdexcept>
#include <string>

#include "platform/GameObject.h"
#include "platform/Registry.h"
#include "shell/UndoArrows.h"
#include "wardrobe/CharacterInit.h"
#include "wardrobe/OutfitLayers.h"
#include "wardrobe/Palettes.h"
#include "wardrobe/SelectMenuScript.h"
#include "wardrobe/SurpriseOutfit.h"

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
    ShowArrows();
}

LoadCharacterDressup::Look LoadCharacterDressup::LookNow() {
    const TCharacter& me = CharacterInit::Current();
    return {me.IDP[0], me.Colour[0]};
}

void LoadCharacterDressup::Remember() {
    history_.Changed(LookNow());
    ShowArrows();
}

void LoadCharacterDressup::ShowArrows() { UndoArrows::Show(UndoBut, RedoBut, history_.CanUndo(), history_.CanRedo()); }

void LoadCharacterDressup::Restore(const Look& look) {
    TCharacter& me = CharacterInit::Current();
    me.IDP[0] = look.row;
    me.Colour[0] = look.colours;
    LoadAll();
    ShowArrows();
}

void LoadCharacterDressup::Undo() {
    if (auto look = history_.Undo(LookNow())) Restore(*look);
}

void LoadCharacterDressup::Redo() {
    if (auto look = history_.Redo(LookNow())) Restore(*look);
}

void LoadCharacterDressup::Surprise() {
    Remember();
    TCharacter& me = CharacterInit::Current();
    SurpriseOutfit::Roll(me.IDP[0], me.Colour[0]);
    LoadAll();
    Sparkle(0);
}

void LoadCharacterDressup::Sparkle(int slot) {
    // NOTE: last, so that a figure short of an effect still ends up dressed as its row says.
    ParticleSystem& emitter = *Particles[static_cast<size_t>(slot)];
    emitter.SetEmissionEnabled(true);
    emitter.Stop();
    emitter.Play();
}

void LoadCharacterDressup::LoadAll() {
    const TCharacter& me = CharacterInit::Current();
    L::DrawRow(*gameObject(), me.IDP[0], me.Colour[0], CharacterInit::CC() + 1);
}

void LoadCharacterDressup::LoadAllSelected(int Nr, int CC) {
    if (Nr < 0 || Nr >= TCharacter::kRows) throw std::runtime_error("no record row " + std::to_string(Nr));
    const TCharacter& record = CharacterInit::At(CC);
    const auto& row = record.IDP[static_cast<size_t>(Nr)];
    GameObject& figure = *gameObject();
    Vec2 scale = figure.LocalScale();
    scale.x = row[L::kColOrientation] == 2 ? -1.0f : 1.0f;
    figure.SetLocalScale(scale);
    L::DrawRow(figure, row, record.Colour[static_cast<size_t>(Nr)], CC + 1);
    if (Nr > 0) L::DrawFace(figure, CC + 1, record.Face[static_cast<size_t>(Nr)]);
    photo_ = Shown{Nr, CC};
}

void LoadCharacterDressup::LoadCloths(int id) {
    auto& row = CharacterInit::Current().IDP[0];
    const auto& colours = CharacterInit::Current().Colour[0];
    const int model = CharacterInit::CC() + 1;
    const int c = SelectMenuScript::CurrentMenu();
    GameObject& figure = *gameObject();

    if (c < 0 || c >= TCharacter::kColumns) throw std::runtime_error("no outfit column " + std::to_string(c));
    if (id < 0) throw std::runtime_error("no item " + std::to_string(id));
    if (id == row[static_cast<size_t>(c)]) id = 0;
    Remember();
    row[static_cast<size_t>(c)] = id;

    const Category* category = wardrobe::AtColumn(c);
    if (!category) return;
    if (id == 0) {
        L::ShowBare(figure, *category, model, L::ColourOf(*category, colours));
        return;
    }
    for (const Category& other : wardrobe::kCategories) {
        if (!wardrobe::Excludes(*category, other)) continue;
        int& worn = row[static_cast<size_t>(other.column)];
        // Only what the removed garment may be showing changes: a layer of its own, or a shared
        // layer that showed it. A skirt over a dress keeps the layer they share for the skirt.
        if (other.layer != category->layer && (worn != 0 || wardrobe::AloneOnItsLayer(other)))
            L::ShowBare(figure, other, model, L::ColourOf(other, colours));
        worn = 0;
    }
    L::SetWorn(figure, *category, wardrobe::WornPicture(*category, id), L::ColourOf(*category, colours));
    if (category->own.empty()) L::Show(figure, category->layer, true);
    Sparkle(category->effect.For(id));
}

void LoadCharacterDressup::LoadColour(int colour) {
    const int c = SelectMenuScript::CurrentMenu();
    const Category* category = wardrobe::AtColumn(c);
    if (!category) throw std::runtime_error("no category " + std::to_string(c));
    if (colour < 0 || colour > wardrobe::PaintsFor(*category).size())
        throw std::runtime_error("no colour " + std::to_string(colour) + " for " + std::string(category->name));
    Remember();
    TCharacter& me = CharacterInit::Current();
    int& chosen = me.Colour[0][static_cast<size_t>(c)];
    chosen = colour == chosen ? 0 : colour;
    // Only its own layer changes, and only when it shows this category (or the model's own hair).
    const int worn = me.IDP[0][static_cast<size_t>(c)];
    const int model = CharacterInit::CC() + 1;
    if (worn != 0) L::SetWorn(*gameObject(), *category, wardrobe::WornPicture(*category, worn), chosen);
    else if (!category->own.empty()) L::ShowBare(*gameObject(), *category, model, chosen);
}

void LoadCharacterDressup::Bind(TypeBuilder<LoadCharacterDressup>& t) {
    t.Field("Particles", &LoadCharacterDressup::Particles)
        .Field("UndoBut", &LoadCharacterDressup::UndoBut)
        .Field("RedoBut", &LoadCharacterDressup::RedoBut)
        .Method("Surprise", &LoadCharacterDressup::Surprise)
        .Method("Undo", &LoadCharacterDressup::Undo)
        .Method("Redo", &LoadCharacterDressup::Redo)
        .Method("LoadAll", &LoadCharacterDressup::LoadAll)
        .Method("LoadCloths", &LoadCharacterDressup::LoadCloths)
        .Method("LoadColour", &LoadCharacterDressup::LoadColour);
}

}  // namespace pp
