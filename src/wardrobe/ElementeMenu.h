#pragma once

#include <array>
#include <string>

namespace pp {

class GameObject;

// Operations on the item container: slot k is child k - 1; the slot's own image is the highlight
// frame and its first child's image is the item icon.
class ElementeMenu {
public:
    // Item icon base of each category, index = category number - 1.
    inline static const std::array<std::string, 11> NumeButoane = {
        "Sprites/PREZENTARE ELEMENTE/B-coafura",     "Sprites/PREZENTARE ELEMENTE/B-rochie",
        "Sprites/PREZENTARE ELEMENTE/B-bluza",       "Sprites/PREZENTARE ELEMENTE/B-fusta",
        "Sprites/PREZENTARE ELEMENTE/B-pantaloni",   "Sprites/PREZENTARE ELEMENTE/B-pantalonasi",
        "Sprites/PREZENTARE ELEMENTE/B-colanti",     "Sprites/PREZENTARE ELEMENTE/B-pantofi",
        "Sprites/PREZENTARE ELEMENTE/B-poseta",      "Sprites/PREZENTARE ELEMENTE/B-colier",
        "Sprites/PREZENTARE ELEMENTE/B-coronita",
    };

    // Frames the worn item and shows the current category's icons 1..n on the n slots.
    static void UpdateButtons(GameObject* objectRef);
    // Frames the worn item of the current category (no frame when nothing is worn).
    static void ReloadHeighLights(GameObject* objectRef);
};

}  // namespace pp
