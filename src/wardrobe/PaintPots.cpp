/*
 * Matches the row of pots to the current category: its palette colours the pots, and the current
 * character's live outfit decides which ring shows. Refresh runs at Start and reads everything
 * afresh from shared state, but it does not watch for changes, so it must be called again after
 * the category, character or colour changes.
 */
#include "wardrobe/PaintPots.h"

#include <stdexcept>
#include <string>

#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Registry.h"
#include "wardrobe/CharacterInit.h"
#include "wardrobe/OutfitLayers.h"
#include "wardrobe/Palettes.h"
#include "wardrobe/SelectMenuScript.h"

namespace pp {

void PaintPots::Refresh() {
    const wardrobe::Category* category = wardrobe::AtColumn(SelectMenuScript::CurrentMenu());
    if (!category) throw std::runtime_error("no category " + std::to_string(SelectMenuScript::CurrentMenu()));
    const wardrobe::Paints paints = wardrobe::PaintsFor(*category);
    const int chosen = OutfitLayers::ColourOf(*category, CharacterInit::Current().Colour[0]);
    GameObject& row = *gameObject();
    for (int k = 0; k < row.ChildCount(); ++k) {
        GameObject& pot = *row.GetChild(k);
        // Set both ways, so pots put away for a short palette come back for a longer one.
        pot.SetActive(k < paints.size());
        if (k >= paints.size()) continue;
        auto* image = pot.GetComponent<Image>();
        if (!image) throw std::runtime_error("paint pot '" + pot.Name() + "' has no picture");
        const wardrobe::Paint& paint = paints[k];
        image->color = {paint.Red() / 255.0f, paint.Green() / 255.0f, paint.Blue() / 255.0f, 1};
        // A chosen colour of 0 matches no pot, so no ring shows.
        if (GameObject* ring = pot.GetChild(0)) ring->SetActive(chosen == k + 1);
    }
}

void PaintPots::Bind(TypeBuilder<PaintPots>& t) { t.Method("Refresh", &PaintPots::Refresh); }

}  // namespace pp
