/*
 * Draws row 0 of the current CharacterInit's IDP, passing OutfitLayers the CC value widened to
 * long long before one is added.
 */
#include "wardrobe/WornFigure.h"

#include "platform/GameObject.h"
#include "platform/Registry.h"
#include "wardrobe/CharacterInit.h"
#include "wardrobe/OutfitLayers.h"

namespace pp {

void WornFigure::Draw() {
    const TCharacter::Row& row = CharacterInit::Current().IDP[0];
    OutfitLayers::DrawRow(*gameObject(), row, static_cast<long long>(CharacterInit::CC()) + 1);
}

void WornFigure::Bind(TypeBuilder<WornFigure>& t) { t.Method("Draw", &WornFigure::Draw); }

}  // namespace pp
