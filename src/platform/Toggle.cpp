/*
 * Changes an on/off control's state, tells listeners about it, and draws the sprite for the
 * current state.
 */
#include "Toggle.h"

#include "Registry.h"

namespace pp {

void Toggle::SetIsOn(bool v) {
    if (v == isOn_) return;
    // Stored before the listeners run, so one that sets the same value again returns at the check
    // above.
    isOn_ = v;
    onValueChanged.Invoke(isOn_);
}

void Toggle::EmitDraw(const DrawContext& ctx, DrawList& out) const {
    Color c = Selectable::DimmedOn(gameObject()) ? Color{1, 1, 1, 0.5f} : kWhite;
    ctx.AddSprite(out, Resources::LoadSprite(isOn_ ? onSprite : offSprite).path, ctx.rect, c);
}


void Toggle::Bind(TypeBuilder<Toggle>& t) {
    // Bound to the setter that does not notify, so setting isOn here invokes no listener.
    t.Setter("isOn", &Toggle::SetIsOnWithoutNotify, &Toggle::IsOn)
        .Dumped(Dump::Plain)
        .Field("interactable", &Toggle::interactable)
        .Dumped(Dump::WhenFalse)
        .Field("padding", &Toggle::padding)
        .Field("onValueChanged", &Toggle::onValueChanged)
        .Field("onSprite", &Toggle::onSprite)
        .Field("offSprite", &Toggle::offSprite);
}

}  // namespace pp
