#pragma once

namespace pp {

class GameObject;

// Small interface helpers shared by the stage screens.
class StageUi {
public:
    // Shows or hides a button by its picture. A button whose picture is hidden cannot be pressed
    // either: an invisible spot that still takes photos or leads on would puzzle a child.
    static void ShowButtonImage(GameObject* button, bool shown);
};

}  // namespace pp
