#pragma once

#include "Component.h"
#include "Event.h"
#include "GameObject.h"
#include "Image.h"

namespace pp {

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
};

class Button : public Selectable {
public:
    Event<> onClick;
    // What a completed tap does: runs every listener of onClick, in order.
    void Press() {
        if (Usable()) onClick.Invoke();
    }
    void OnPointerClick(Vec2) override { Press(); }
};

}  // namespace pp
