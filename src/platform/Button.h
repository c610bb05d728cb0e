#pragma once

#include "Component.h"
#include "Event.h"

namespace pp {

// Base of the elements a press can reach. A non-interactable or disabled element ignores presses.
class Selectable : public Component {
public:
    bool interactable = true;
    bool ReceivesPointer() const override { return true; }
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
