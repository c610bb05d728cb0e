#pragma once

namespace pp {

class GameObject;

// Small interface helpers shared by the stage screens.
class StageUi {
public:
    // Shows or hides a button by its picture; a button whose picture is hidden takes no presses.
    static void ShowButtonImage(GameObject* button, bool shown);
};

}  // namespace pp
