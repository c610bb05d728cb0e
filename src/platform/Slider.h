#pragma once

#include <string>

#include "DrawContext.h"
#include "Event.h"
#include "Selectable.h"

namespace pp {

class Slider : public Selectable {
public:
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    Event<float> onValueChanged;
    // The knob let go, with the value it stopped at: where a value that changes at every step of a
    // drag is worth keeping only once.
    Event<float> onReleased;
    std::string trackSprite = "Sprites/UI/slider-track";
    std::string fillSprite = "Sprites/UI/slider-fill";
    std::string knobSprite = "Sprites/UI/slider-knob";
    // The knob is as tall as the slider; the track runs between the knob's centres at either end.
    float trackShare = 0.4f;    // the track's height as a share of the knob's
    float minTrackHeight = 12;  // reference pixels

    float Value() const { return value_; }
    void SetValue(float v);  // clamps; notifies when it changes
    void SetValueWithoutNotify(float v);
    float NormalizedValue() const;

    void OnPointerDown(Vec2 p) override { DragTo(p); }
    void OnPointerDrag(Vec2 p) override { DragTo(p); }
    void OnPointerUp(Vec2 p) override;
    static void Bind(TypeBuilder<Slider>& t);
    void EmitDraw(const DrawContext& ctx, DrawList& out) const override;

private:
    void DragTo(Vec2 p);
    float Clamp(float v) const;
    float value_ = 0;
};

}  // namespace pp
