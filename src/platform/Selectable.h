#pragma once

#include "Component.h"

namespace pp {

class GameObject;

// Base of the elements a press can reach. A non-interactable or disabled element ignores presses.
class Selectable : public Component {
public:
    bool interactable = true;
    bool ReceivesPointer() const override { return true; }
    // A press lands on a picture and goes to the element it belongs to: an element is there to
    // press where its own image, or an image below it, is shown (or anywhere over its rectangle
    // when it has no image of its own).
    bool HitTest(Vec2 screen) const override;
    bool Usable() const { return interactable && IsActiveAndEnabled(); }
    // Whether the object's element is switched to not interactable: its pictures are drawn dimmed.
    static bool DimmedOn(const GameObject* go);
};

}  // namespace pp
