#pragma once

#include <string>

#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Math.h"
#include "platform/Object.h"

namespace pp {

class MenuControls;

// Builds the category bar's buttons from the wardrobe table when the scene loads: one instance
// of `Prefab` per category, in the table's order, named "Cat" + its category number, laid out from
// `First` by `Step`, showing its picture from the bar's SelectMenuScript (the first category's
// "On", the others' "Off"). A button's click calls ChangeSelected with its category number and
// then whatever `onChoose` lists. `Pager`, when set, gets as many pages as `PerPage` buttons a
// page need.
//
// It sits on the bar after the bar's SelectMenuScript, so that the buttons come to life where
// the scene data would have put them.
class CategoryButtons : public Component {
public:
    static void Bind(TypeBuilder<CategoryButtons>& t);

    std::string Prefab = "SoundButton";
    Vec2 First;
    Vec2 Step;
    Vec2 Size;  // of each button; 0 x 0 keeps the prefab's
    int PerPage = 0;
    Ref<MenuControls> Pager;
    Event<> onChoose;

    void Awake() override;
};

}  // namespace pp
