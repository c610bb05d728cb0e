#include "Dropdown.h"

#include <algorithm>

#include "Backend.h"
#include "GameObject.h"
#include "Registry.h"
#include "Runtime.h"

namespace pp {

void Dropdown::SetValue(int v) {
    int next = options.empty() ? 0 : std::clamp(v, 0, static_cast<int>(options.size()) - 1);
    if (next == value_) return;
    value_ = next;
    onValueChanged.Invoke(value_);
}

void Dropdown::Show() {
    expanded_ = true;
    // Open with the chosen entry in view.
    float row = gameObject()->ScreenRect().h;
    scroll_ = std::max(0, value_ - visibleRows / 2) * row;
    ScrollBy(0);
}

Rect Dropdown::ListRect() const {
    Rect r = gameObject()->ScreenRect();
    int rows = std::min(visibleRows, static_cast<int>(options.size()));
    float h = rows * r.h;
    float top = r.y + r.h;
    if (top + h > kCanvasHeight) top = std::max(0.0f, r.y - h);
    return {r.x, top, r.w, h};
}

bool Dropdown::ListContains(Vec2 p) const { return expanded_ && ListRect().Contains(p); }

int Dropdown::EntryAt(Vec2 p) const {
    if (!ListContains(p)) return -1;
    Rect list = ListRect();
    float row = gameObject()->ScreenRect().h;
    int i = static_cast<int>((p.y - list.y + scroll_) / row);
    return i >= 0 && i < static_cast<int>(options.size()) ? i : -1;
}

void Dropdown::ScrollBy(float pixels) {
    float row = gameObject()->ScreenRect().h;
    float maxScroll = std::max(0.0f, (static_cast<float>(options.size()) - visibleRows) * row);
    scroll_ = std::clamp(scroll_ - pixels, 0.0f, maxScroll);
}

void Dropdown::OnPointerDown(Vec2 p) {
    if (!expanded_) return;
    dragFrom_ = p;
    if (!ListContains(p) && !HitTest(p)) Hide();
}

void Dropdown::OnPointerDrag(Vec2 p) {
    if (!expanded_) return;
    ScrollBy(p.y - dragFrom_.y);
    dragFrom_ = p;
}

void Dropdown::OnPointerUp(Vec2 p) {
    if (!expanded_) return;
    if (ListContains(p)) {
        int entry = EntryAt(p);
        if (entry >= 0) {
            Hide();
            SetValue(entry);
        }
    } else if (HitTest(p)) {
        Hide();
    }
}

void Dropdown::EmitDraw(const DrawContext& ctx, DrawList& out) const {
    lastRect_ = ctx.rect;
    lastPath_ = ctx.objectPath;
    Color c = Selectable::DimmedOn(gameObject()) ? Color{1, 1, 1, 0.5f} : kWhite;
    ctx.AddSprite(out, Resources::LoadSprite(sprite).path, ctx.rect, c);
    if (value_ >= 0 && value_ < static_cast<int>(options.size())) {
        DrawItem t = ctx.Item(DrawItem::Kind::Text, {ctx.rect.x + 30, ctx.rect.y, ctx.rect.w - 60, ctx.rect.h}, {0x4A / 255.0f, 0x3A / 255.0f, 0x5C / 255.0f, 1});
        t.text = options[static_cast<size_t>(value_)];
        t.fontSize = fontSize;
        float w = ctx.fonts ? ctx.fonts->TextWidth(t.text, fontSize, false) : 0;
        float lh = ctx.fonts ? ctx.fonts->LineHeight(fontSize) : fontSize;
        t.rect = {ctx.rect.x + 30, ctx.rect.y + (ctx.rect.h - lh) / 2, w, lh};
        out.items.push_back(std::move(t));
    }
}

void Dropdown::EmitOverlay(DrawList& out) const {
    Rect list = ListRect();
    float row = lastRect_.h;
    DrawContext ctx;
    ctx.objectPath = lastPath_ + "#list";
    ctx.clipped = true;
    ctx.clip = list;
    DrawItem bg = ctx.Item(DrawItem::Kind::Solid, list, {1, 0.965f, 0.925f, 1});
    out.items.push_back(bg);
    FontMetrics& fonts = Runtime::Current().Platform().Fonts();
    for (size_t i = 0; i < options.size(); ++i) {
        float y = list.y + static_cast<float>(i) * row - scroll_;
        if (y + row < list.y || y > list.y + list.h) continue;
        if (static_cast<int>(i) == value_) out.items.push_back(ctx.Item(DrawItem::Kind::Solid, {list.x, y, list.w, row}, {1, 0.89f, 0.925f, 1}));
        DrawItem t = ctx.Item(DrawItem::Kind::Text, {}, {0x4A / 255.0f, 0x3A / 255.0f, 0x5C / 255.0f, 1});
        t.text = options[i];
        t.fontSize = fontSize;
        float lh = fonts.LineHeight(fontSize);
        t.rect = {list.x + 30, y + (row - lh) / 2, fonts.TextWidth(t.text, fontSize, false), lh};
        out.items.push_back(std::move(t));
    }
}


void Dropdown::Bind(TypeBuilder<Dropdown>& t) {
    t.Field("interactable", &Dropdown::interactable)
        .Field("options", &Dropdown::options)
        .Setter("value", &Dropdown::SetValueWithoutNotify)
        .Field("onValueChanged", &Dropdown::onValueChanged)
        .Field("sprite", &Dropdown::sprite)
        .Field("fontSize", &Dropdown::fontSize)
        .Field("visibleRows", &Dropdown::visibleRows);
}

}  // namespace pp
