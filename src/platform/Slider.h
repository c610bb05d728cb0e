#pragma once

#include <string>

#include "Button.h"
#include "DrawContext.h"

namespace pp {

class Slider : public Selectable {
public:
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    Event<float> onValueChanged;
    std::string trackSprite = "Sprites/UI/slider-track";
    std::string fillSprite = "Sprites/UI/slider-fill";
    std::string knobSprite = "Sprites/UI/slider-knob";

    float Value() const { return value_; }
    void SetValue(float v);  // clamps; notifies when it changes
    void SetValueWithoutNotify(float v);
    float NormalizedValue() const;

    void OnPointerDown(Vec2 p) override { DragTo(p); }
    void OnPointerDrag(Vec2 p) override { DragTo(p); }
    void EmitDraw(const DrawContext& ctx, DrawList& out) const override;

private:
    void DragTo(Vec2 p);
    float Clamp(float v) const;
    float value_ = 0;
};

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
    void EmitDraw(const DrawContext& ctx, DrawList& out) const override;

private:
    void DragTo(Vec2 p);
    float value_ = 0;
};

class Toggle : public Selectable {
public:
    Event<bool> onValueChanged;
    std::string onSprite = "Sprites/UI/toggle-on";
    std::string offSprite = "Sprites/UI/toggle-off";

    bool IsOn() const { return isOn_; }
    void SetIsOn(bool v);  // notifies when it changes
    void SetIsOnWithoutNotify(bool v) { isOn_ = v; }
    void OnPointerClick(Vec2) override {
        if (Usable()) SetIsOn(!isOn_);
    }
    void EmitDraw(const DrawContext& ctx, DrawList& out) const override;

private:
    bool isOn_ = false;
};

}  // namespace pp
