#pragma once

#include <string>

#include "DrawContext.h"
#include "Event.h"
#include "Selectable.h"

namespace pp {

class Scrollbar : public Selectable {
public:
    bool vertical = true;
    float size = 0.2f;  // handle length as a share of the track
    Event<float> onValueChanged;
    std::string trackSprite = "Sprites/UI/slider-track";
    std::string handleSprite = "Sprites/UI/slider-knob";

    float Value() const { return value_; }
    void SetValue(float v);  // clamped to 0..1; notifies when it changes

    void OnPointerDown(Vec2 p) override { DragTo(p); }
    void OnPointerDrag(Vec2 p) override { DragTo(p); }
    static void Bind(TypeBuilder<Scrollbar>& t);
    void EmitDraw(const DrawContext& ctx, DrawList& out) const override;

private:
    void DragTo(Vec2 p);
    float value_ = 0;
};

}  // namespace pp
