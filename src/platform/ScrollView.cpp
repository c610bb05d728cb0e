/*
 * Scrolls by moving the content object against the view, with offset_, in screen pixels, as the
 * state the position follows from. Drags, the scrollbar, enabling and the per-frame update all end
 * in Apply, which fits the content's height, clamps the offset, places the content and then
 * updates the scrollbar. That order matters, since the clamp and the handle both depend on the
 * fitted height.
 */
#include "ScrollView.h"

#include <algorithm>
#include <cmath>

#include "Backend.h"
#include "GameObject.h"
#include "Registry.h"
#include "RichText.h"
#include "Runtime.h"
#include "Scrollbar.h"
#include "Text.h"
#include "TextFlow.h"

namespace pp {

// Content shorter than the view gives 0, so it can't be scrolled.
float ScrollView::MaxOffset() const {
    GameObject* c = content.Get();
    if (!c) return 0;
    return std::max(0.0f, c->ScreenRect().h - gameObject()->ScreenRect().h);
}

void ScrollView::SetOffset(float pixels) {
    offset_ = pixels;
    Apply();
}

void ScrollView::Press(Vec2 p) {
    pressAt_ = dragFrom_ = p;
    dragged_ = false;
}

void ScrollView::Drag(Vec2 p) {
    // Measured from the press and not from the last move, so slow drags count too. Once set, the
    // flag stays until the next press, even if the finger returns.
    if (std::abs(p.x - pressAt_.x) > kTapSlop || std::abs(p.y - pressAt_.y) > kTapSlop) dragged_ = true;
    // The content follows the finger: moving up shows what lies further down.
    ScrollBy(dragFrom_.y - p.y);
    dragFrom_ = p;
}

void ScrollView::FitContentToText() {
    GameObject* c = content.Get();
    if (!c) return;
    const Text* text = c->GetComponent<Text>();
    if (!text || !text->Enabled()) return;
    FontMetrics& fonts = Runtime::Current().Platform().Fonts();
    Rect area = c->ScreenRect();
    float bottom = area.y;
    if (auto* rich = dynamic_cast<const RichText*>(text)) {
        for (const auto& run : rich->LayOut(area, fonts).runs) bottom = std::max(bottom, run.rect.y + run.rect.h);
    } else {
        for (const auto& run :
             detail::Flow(detail::SplitPlain(text->text, text->bold), area, text->fontSize, TextAlign::Left, fonts))
            bottom = std::max(bottom, run.rect.y + run.rect.h);
    }
    float scaleY = std::abs(c->LossyScale().y);
    // A content scaled to nothing has no usable height, and the division below would fail.
    if (scaleY <= 0) return;
    float viewH = gameObject()->ScreenRect().h;
    // At least the view's height, so a short text leaves nothing to scroll.
    float screenH = std::max(viewH, bottom - area.y + padding);
    c->SetSize({c->Size().x, screenH / scaleY});
}

void ScrollView::Apply() {
    GameObject* c = content.Get();
    if (!c) return;
    FitContentToText();
    offset_ = std::clamp(offset_, 0.0f, MaxOffset());
    // Local positions are pivots in the parent's units, y up: the content's top on the view's top,
    // raised by the offset.
    GameObject* view = gameObject();
    float scaleY = std::abs(view->LossyScale().y);
    if (scaleY <= 0) return;
    float viewH = view->Size().y;
    float contentH = c->ScreenRect().h / scaleY;
    // At scale 1 with a view of 800 and content of 1200, offset 0 gives -200, which lines up the
    // tops; the largest offset, 400, gives 200, which lines up the bottoms.
    c->SetLocalPosition({c->LocalPosition().x, viewH / 2 - contentH / 2 + offset_ / scaleY});
    if (Scrollbar* bar = scrollbar.Get()) {
        float max = MaxOffset();
        float screenContent = c->ScreenRect().h;
        bar->size = screenContent > 0 ? std::clamp(view->ScreenRect().h / screenContent, 0.1f, 1.0f) : 1.0f;
        // SetValue calls the listener added in Start at once; the flag stops it from setting the
        // offset and entering Apply again.
        syncing_ = true;
        bar->SetValue(max > 0 ? 1 - offset_ / max : 1);
        syncing_ = false;
    }
}

void ScrollView::OnEnable() {
    offset_ = 0;
    dragged_ = false;
    Apply();
}

void ScrollView::Start() {
    if (Scrollbar* bar = scrollbar.Get()) {
        // The listener is stored in the scrollbar and may outlive this view, so it holds a Ref and
        // checks it on each call.
        Ref<ScrollView> self(this);
        bar->onValueChanged.AddListener("ScrollView", [self](float v) {
            ScrollView* view = self.Get();
            if (!view || view->syncing_) return;
            // The reverse of Apply: value 0.75 with a largest offset of 400 gives 100.
            view->SetOffset((1 - v) * view->MaxOffset());
        });
    }
    Apply();
}

void ScrollView::Bind(TypeBuilder<ScrollView>& t) {
    t.Field("content", &ScrollView::content)
        .Field("scrollbar", &ScrollView::scrollbar)
        .Field("padding", &ScrollView::padding);
}

}  // namespace pp
