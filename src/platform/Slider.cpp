/*
 * Turns presses and drags into a value within a range and draws the track, fill and knob for it.
 * Pointer positions go through DragTo into SetValue, which notifies listeners, and EmitDraw maps
 * the value back to a knob position with the same geometry.
 */
#include "Slider.h"

#include <algorithm>
#include <cmath>

#include "GameObject.h"
#include "Registry.h"

namespace pp {

// The bounds are sorted first because std::clamp needs low before high; a slider with minValue
// above maxValue therefore still works.
float Slider::Clamp(float v) const {
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = std::clamp(v, lo, hi);
    return wholeNumbers ? std::round(v) : v;
}

void Slider::SetValueWithoutNotify(float v) { value_ = Clamp(v); }

void Slider::SetValue(float v) {
    // Comparing after clamping means a drag beyond the end raises no further events.
    float next = Clamp(v);
    if (next == value_) return;
    value_ = next;
    onValueChanged.Invoke(value_);
}

float Slider::NormalizedValue() const {
    // An empty range gives 0 instead of dividing by zero.
    return maxValue == minValue ? 0 : (value_ - minValue) / (maxValue - minValue);
}

void Slider::DragTo(Vec2 p) {
    if (!Usable()) return;
    Rect r = gameObject()->ScreenRect();
    float knob = r.h;
    // The travel is the width less one knob: at x 0, 400 wide and 40 tall, a press at 200 gives
    // (200 - 20) / 360 = 0.5. A slider no wider than its knob gives minValue.
    float t = r.w > knob ? (p.x - r.x - knob / 2) / (r.w - knob) : 0;
    SetValue(minValue + std::clamp(t, 0.0f, 1.0f) * (maxValue - minValue));
}

void Slider::OnPointerUp(Vec2) {
    if (Usable()) onReleased.Invoke(value_);
}

void Slider::EmitDraw(const DrawContext& ctx, DrawList& out) const {
    Rect r = ctx.rect;
    float knob = r.h;
    float track = std::max(knob * trackShare, minTrackHeight);
    Rect trackRect{r.x + knob / 2, r.y + (r.h - track) / 2, std::max(0.0f, r.w - knob), track};
    Color c = Selectable::DimmedOn(gameObject()) ? Color{1, 1, 1, 0.5f} : kWhite;
    ctx.AddSprite(out, Resources::LoadSprite(trackSprite).path, trackRect, c);
    Rect fill = trackRect;
    fill.w = trackRect.w * NormalizedValue();
    ctx.AddSprite(out, Resources::LoadSprite(fillSprite).path, fill, c);
    Rect k{trackRect.x + trackRect.w * NormalizedValue() - knob / 2, r.y, knob, knob};
    ctx.AddSprite(out, Resources::LoadSprite(knobSprite).path, k, c);
}


void Slider::Bind(TypeBuilder<Slider>& t) {
    // Bound through the silent setter, so a bound value is clamped without raising onValueChanged.
    t.Setter("value", &Slider::SetValueWithoutNotify, &Slider::Value)
        .Dumped(Dump::Plain)
        .Field("interactable", &Slider::interactable)
        .Dumped(Dump::WhenFalse)
        .Field("padding", &Slider::padding)
        .Field("minValue", &Slider::minValue)
        .Field("maxValue", &Slider::maxValue)
        .Field("wholeNumbers", &Slider::wholeNumbers)
        .Field("onValueChanged", &Slider::onValueChanged)
        .Field("trackSprite", &Slider::trackSprite)
        .Field("fillSprite", &Slider::fillSprite)
        .Field("knobSprite", &Slider::knobSprite)
        .Field("trackShare", &Slider::trackShare)
        .Field("minTrackHeight", &Slider::minTrackHeight);
}

}  // namespace pp
