#pragma once

#include "Event.h"
#include "Selectable.h"

namespace pp {

class Button : public Selectable {
public:
    Event<> onClick;
    // What a completed tap does: runs every listener of onClick, in order.
    void Press() {
        if (Usable()) onClick.Invoke();
    }
    void OnPointerClick(Vec2) override { Press(); }
    static void Bind(TypeBuilder<Button>& t);
};

}  // namespace pp
