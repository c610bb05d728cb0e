#pragma once

#include <string>

#include "wardrobe/TCharacter.h"

namespace pp {

// Surprise me on dress-up: a random complete outfit in random colours that keeps the dressing
// rules of the wardrobe table.
class SurpriseOutfit {
public:
    // Dresses `row` (its orientation and stage are kept) and colours it anew, from the runtime's
    // random numbers. The result always differs from what `row` and `colours` held.
    static void Roll(TCharacter::Row& row, TCharacter::Colours& colours);
    // What keeps a row from being an outfit surprise me may give, or "" when nothing does: two
    // things worn that exclude each other, nothing on the lower layer, no shoes, no blouse under
    // anything but what excludes one, an item or a colour that does not exist.
    static std::string Problem(const TCharacter::Row& row, const TCharacter::Colours& colours);
};

}  // namespace pp
