/*
 * Holds a two-state control that a click flips when it is usable, with one setter that notifies
 * listeners and one that only stores the value.
 */
#pragma once

#include <string>

#include "DrawContext.h"
#include "Event.h"
#include "Selectable.h"

namespace pp {

class Toggle : public Selectable {
public:
    Event<bool> onValueChanged;
    std::string onSprite = "Sprites/UI/toggle-on";
    std::string offSprite = "Sprites/UI/toggle-off";

    bool IsOn() const { return isOn_; }
    void SetIsOn(bool v);  // notifies when it changes
    void SetIsOnWithoutNotify(bool v) { isOn_ = v; }
    void OnPointerClick(Vec2) override {
        // The flipped value differs from the current one, so each click that gets through
        // notifies.
        if (Usable()) SetIsOn(!isOn_);
    }
    static void Bind(TypeBuilder<Toggle>& t);
    void EmitDraw(const DrawContext& ctx, DrawList& out) const override;

private:
    bool isOn_ = false;
};

}  // namespace pp
