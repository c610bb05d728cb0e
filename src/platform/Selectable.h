#pragma once

#include "Component.h"

namespace pp {

class GameObject;

// Base of the elements a press can reach. A non-interactable or disabled element ignores presses.
class Selectable : public Component {
public:
    bool interactable = true;
    // Reference pixels added on each side (x left and right, y above and below) of the rectangle a
    // press reaches: a finger needs more room than a small picture shows.
    Vec2 padding{0, 0};
    bool ReceivesPointer() const override { return true; }
    // The screen rectangle a press reaches: the object's, grown by the padding.
    Rect HitRect() const;
    // A press lands on a picture and goes to the element it belongs to: an element is there to
    // press where its own image, or an image below it, is shown (or anywhere over its hit
    // rectangle when it has no image of its own, or its own image is shown).
    bool HitTest(Vec2 screen) const override;
    bool Usable() const { return interactable && IsActiveAndEnabled(); }
    // Whether the object's element is switched to not interactable: its pictures are drawn dimmed.
    static bool DimmedOn(const GameObject* go);
};

}  // namespace pp
