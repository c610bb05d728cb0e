/*
 * Holds a value from 0 to 1, changes it by press or drag, and draws a track with a handle at the
 * matching place. Changes go through SetValue, so code and pointer share the same clamping and
 * notification. DragTo and EmitDraw use opposite forms of one formula, so a change to one needs
 * the same change in the other.
 */
#include "Scrollbar.h"

#include <algorithm>

#include "GameObject.h"
#include "Registry.h"

namespace pp {

void Scrollbar::SetValue(float v) {
    float next = std::clamp(v, 0.0f, 1.0f);
    if (next == value_) return;
    // Stored before the listeners run, so one that sets the same value again returns early and
    // doesn't loop.
    value_ = next;
    onValueChanged.Invoke(value_);
}

void Scrollbar::DragTo(Vec2 p) {
    if (!Usable()) return;
    Rect r = gameObject()->ScreenRect();
    if (vertical) {
        // On a track 500 high with size 0.2 the handle is 100 and can travel 400. A press 150
        // below the top gives 1 - (150 - 50) / 400 = 0.75, centring the handle on the pointer. A
        // handle that fills the track has no travel, so the division is skipped.
        float handle = r.h * size;
        // Value 1 is the top, as lists scroll in this game.
        float t = r.h > handle ? 1 - (p.y - r.y - handle / 2) / (r.h - handle) : 0;
        SetValue(t);
    } else {
        float handle = r.w * size;
        float t = r.w > handle ? (p.x - r.x - handle / 2) / (r.w - handle) : 0;
        SetValue(t);
    }
}

void Scrollbar::EmitDraw(const DrawContext& ctx, DrawList& out) const {
    Rect r = ctx.rect;
    ctx.AddSprite(out, Resources::LoadSprite(trackSprite).path, r, kWhite);
    Rect h = r;
    if (vertical) {
        h.h = r.h * size;
        // Value 0.75 on that track puts the handle's top at 0.25 * 400 = 100 below the track's
        // top.
        h.y = r.y + (1 - value_) * (r.h - h.h);
    } else {
        h.w = r.w * size;
        h.x = r.x + value_ * (r.w - h.w);
    }
    ctx.AddSprite(out, Resources::LoadSprite(handleSprite).path, h, kWhite);
}


void Scrollbar::Bind(TypeBuilder<Scrollbar>& t) {
    t.Field("interactable", &Scrollbar::interactable)
        .Field("padding", &Scrollbar::padding)
        .Field("vertical", &Scrollbar::vertical)
        .Field("size", &Scrollbar::size)
        .Setter("value", &Scrollbar::SetValue, &Scrollbar::Value)
        .Field("onValueChanged", &Scrollbar::onValueChanged)
        .Field("trackSprite", &Scrollbar::trackSprite)
        .Field("handleSprite", &Scrollbar::handleSprite);
}

}  // namespace pp
