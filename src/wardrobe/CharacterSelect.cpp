/*
 * Steps the shared current-character index round the five models and redraws this object's figure
 * and name plate to match. Start, NextCharacter and PrevCharacter end in LoadAll and then
 * ShowName, which both read the index from CharacterInit, so it has to be changed before they run.
 */
#include "wardrobe/CharacterSelect.h"

#include "platform/GameObject.h"
#include "platform/Registry.h"
#include "wardrobe/CharacterInit.h"
#include "wardrobe/OutfitLayers.h"

namespace pp {

void CharacterSelect::Start() {
    LoadAll();
    ShowName();
}

void CharacterSelect::ShowName() { Name->SetSprite(Names.at(static_cast<size_t>(CharacterInit::CC()))); }

void CharacterSelect::NextCharacter() {
    CharacterInit::CC() = CharacterInit::CC() >= 4 ? 0 : CharacterInit::CC() + 1;
    LoadAll();
    ShowName();
}

void CharacterSelect::PrevCharacter() {
    CharacterInit::CC() = CharacterInit::CC() <= 0 ? 4 : CharacterInit::CC() - 1;
    LoadAll();
    ShowName();
}

void CharacterSelect::CharacterReset() {
    // The index stays the same, so only the figure needs redrawing, not the name.
    CharacterInit::ResetChar(CharacterInit::CC());
    LoadAll();
}

void CharacterSelect::LoadAll() {
    // Character indexes start at 0 and model numbers at 1, so index 4 draws model 5.
    OutfitLayers::DrawRow(*gameObject(), CharacterInit::Current().IDP[0], CharacterInit::CC() + 1);
}

void CharacterSelect::Bind(TypeBuilder<CharacterSelect>& t) {
    t.Field("Names", &CharacterSelect::Names)
        .Field("Name", &CharacterSelect::Name)
        .Method("NextCharacter", &CharacterSelect::NextCharacter)
        .Method("PrevCharacter", &CharacterSelect::PrevCharacter)
        .Method("CharacterReset", &CharacterSelect::CharacterReset)
        .Method("LoadAll", &CharacterSelect::LoadAll);
}

}  // namespace pp
