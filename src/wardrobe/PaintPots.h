#pragma once

#include "platform/Component.h"

namespace pp {

// The paint pots of the dress-up screen, on the object whose children are the pots (child k - 1
// for colour k): each pot shows its colour of the current category's palette, and the pot of the
// colour the category is worn in wears its ring (the pot's child 0). More pots than colours: the
// extra ones are put away.
class PaintPots : public Component {
public:
    static void Bind(TypeBuilder<PaintPots>& t);

    // Shows the current category's colours and rings the chosen one.
    void Refresh();

    void Start() override { Refresh(); }
};

}  // namespace pp
