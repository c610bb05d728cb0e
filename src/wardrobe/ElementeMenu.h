#pragma once

namespace pp {

class GameObject;

// Operations on the item container: slot k is child k - 1; the slot's own image is the highlight
// frame and its first child's image is the item icon, the current category's icon (its `icon`
// in the wardrobe table) of item k.
class ElementeMenu {
public:
    // Frames the worn item and shows the current category's icons 1..n on the n slots (its hair on
    // the chosen model's own face where the art has that preview).
    static void UpdateButtons(GameObject* objectRef);
    // Frames the worn item of the current category (no frame when nothing is worn).
    static void ReloadHeighLights(GameObject* objectRef);
};

}  // namespace pp
