/*
 * Fills the item slots for the category picked in SelectMenuScript and frames the item the current
 * character wears. UpdateButtons goes through ReloadHeighLights first, then sets an icon on each
 * slot's first child. Category, character and outfit row are read afresh on each call, so call
 * again after one of them changes.
 */
#include "wardrobe/ElementeMenu.h"

#include <stdexcept>

#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Resources.h"
#include "wardrobe/CharacterInit.h"
#include "wardrobe/SelectMenuScript.h"
#include "wardrobe/WardrobeTable.h"

namespace pp {

namespace {
Image& ImageOf(GameObject* go, const char* what) {
    if (!go) throw std::runtime_error(std::string("item container is missing its ") + what);
    auto* image = go->GetComponent<Image>();
    if (!image) throw std::runtime_error("'" + go->Name() + "' has no image for its " + what);
    return *image;
}

const wardrobe::Category& CurrentCategory() {
    const int c = SelectMenuScript::CurrentMenu();
    const wardrobe::Category* category = wardrobe::AtColumn(c);
    if (!category) throw std::runtime_error("no category " + std::to_string(c));
    return *category;
}

// The chosen model's own preview where the art has one, else the one every model shares.
std::string Preview(const wardrobe::Category& category, int item) {
    // The model's own picture is used only if it has a path and its sprite loads non-empty.
    std::string own = wardrobe::ModelIconPicture(category, CharacterInit::CC() + 1, item);
    if (!own.empty() && !Resources::LoadSprite(own).Empty()) return own;
    return wardrobe::IconPicture(category, item);
}
}  // namespace

void ElementeMenu::ReloadHeighLights(GameObject* objectRef) {
    if (!objectRef) throw std::runtime_error("no item container");
    // All frames go off first, so at most one is lit afterwards, whatever was worn before.
    for (int k = 0; k < objectRef->ChildCount(); ++k) ImageOf(objectRef->GetChild(k), "highlight").SetEnabled(false);
    const int c = SelectMenuScript::CurrentMenu();
    if (c < 0 || c >= TCharacter::kColumns) return;
    // Items count from 1 and 0 means nothing worn, so item 3 lights child 2.
    const int v = CharacterInit::Current().IDP[0][static_cast<size_t>(c)];
    // An item without a slot cannot be framed.
    if (v > 0 && v <= objectRef->ChildCount()) ImageOf(objectRef->GetChild(v - 1), "highlight").SetEnabled(true);
}

void ElementeMenu::UpdateButtons(GameObject* objectRef) {
    // This also rejects a null container before the loop below dereferences it.
    ReloadHeighLights(objectRef);
    const wardrobe::Category& category = CurrentCategory();
    for (int k = 0; k < objectRef->ChildCount(); ++k) {
        GameObject* slot = objectRef->GetChild(k);
        ImageOf(slot->GetChild(0), "icon").SetSprite(Preview(category, k + 1));
    }
}

}  // namespace pp
