/*
 * Keeps one chosen entry of a text list, and draws, scrolls and hit-tests the list that opens to
 * change it. Show opens the list; after that the pointer handlers tell a thumb drag, a list drag
 * and a tap apart, and a tap on an entry ends in Hide and SetValue. The rectangles are worked out
 * afresh from the object's screen rectangle and the options, so input and drawing share one
 * geometry, with scroll_ as the common offset. EmitDraw has to run before EmitOverlay, which takes
 * its row height and path from what EmitDraw recorded.
 */
#include "Dropdown.h"

#include <algorithm>
#include <cmath>

#include "Backend.h"
#include "GameObject.h"
#include "Registry.h"
#include "Runtime.h"

namespace pp {

// The clamp comes before the comparison: with three entries, 9 becomes 2, and asking for 9 again
// notifies nobody. value_ is stored before Invoke, so a listener that reads Value() sees the new
// choice.
void Dropdown::SetValue(int v) {
    int next = options.empty() ? 0 : std::clamp(v, 0, static_cast<int>(options.size()) - 1);
    if (next == value_) return;
    value_ = next;
    onValueChanged.Invoke(value_);
}

void Dropdown::Show() {
    expanded_ = true;
    dragged_ = thumbDrag_ = false;
    // Open with the chosen entry in view.
    scroll_ = std::max(0, value_ - visibleRows / 2) * Row();
    // A move of zero still clamps. With ten entries, seven rows and entry 9 chosen, the line above
    // asks for six rows of scroll and this brings it back to three.
    ScrollBy(0);
}

float Dropdown::Row() const { return gameObject()->ScreenRect().h; }

Rect Dropdown::ListRect() const {
    Rect r = gameObject()->ScreenRect();
    int rows = std::min(visibleRows, static_cast<int>(options.size()));
    float h = rows * r.h;
    float top = r.y + r.h;
    // A list that would pass the canvas bottom goes above the box instead, but not past the top:
    // seven rows of 80 over a box at y 500 would start at -60, so they start at 0 and may cover
    // the box.
    if (top + h > kCanvasHeight) top = std::max(0.0f, r.y - h);
    return {r.x, top, r.w, h};
}

bool Dropdown::ListContains(Vec2 p) const { return expanded_ && ListRect().Contains(p); }

int Dropdown::EntryAt(Vec2 p) const {
    // Tested before the division because the cast truncates towards zero: a point just above an
    // unscrolled list would otherwise count as entry 0.
    if (!ListContains(p)) return -1;
    Rect list = ListRect();
    // With rows of 80 and a scroll of 160, a point 100 below the list's top gives 260 / 80, entry
    // 3.
    int i = static_cast<int>((p.y - list.y + scroll_) / Row());
    return i >= 0 && i < static_cast<int>(options.size()) ? i : -1;
}

// The subtraction is done in floats so that a list shorter than visibleRows goes negative and ends
// as 0; unsigned arithmetic would wrap.
float Dropdown::MaxScroll() const {
    return std::max(0.0f, (static_cast<float>(options.size()) - static_cast<float>(visibleRows)) * Row());
}

// Positive pixels mean the finger moved down, which brings earlier entries into view, hence the
// minus.
void Dropdown::ScrollBy(float pixels) { scroll_ = std::clamp(scroll_ - pixels, 0.0f, MaxScroll()); }

bool Dropdown::HasThumb() const { return static_cast<int>(options.size()) > visibleRows && visibleRows > 0; }

Rect Dropdown::ThumbStrip() const {
    Rect list = ListRect();
    return {list.x + list.w - thumbWidth, list.y, thumbWidth, list.h};
}

Rect Dropdown::ThumbRect() const {
    Rect strip = ThumbStrip();
    // Twenty entries with seven rows of 80 give a 560 strip and a 196 thumb. The floor of one row
    // keeps the thumb of a very long list large enough to press.
    float h = std::max(Row(), strip.h * static_cast<float>(visibleRows) / static_cast<float>(options.size()));
    float max = MaxScroll();
    float y = strip.y + (max > 0 ? (strip.h - h) * scroll_ / max : 0);
    return {strip.x, y, strip.w, h};
}

// The inverse of ThumbRect, with the thumb's middle brought to the pointer. In a 560 strip with a
// 196 thumb, a press 280 down gives (280 - 98) / 364 = 0.5, half of MaxScroll.
void Dropdown::ScrollToThumb(Vec2 p) {
    Rect strip = ThumbStrip();
    float h = ThumbRect().h;
    float t = strip.h > h ? (p.y - strip.y - h / 2) / (strip.h - h) : 0;
    scroll_ = std::clamp(t, 0.0f, 1.0f) * MaxScroll();
}

void Dropdown::OnPointerDown(Vec2 p) {
    if (!expanded_) return;
    // pressAt_ stays put for the tap test, while dragFrom_ follows the pointer so that each drag
    // event scrolls by its own step.
    dragFrom_ = pressAt_ = p;
    dragged_ = false;
    thumbDrag_ = HasThumb() && ThumbStrip().Contains(p);
    if (thumbDrag_) {
        ScrollToThumb(p);
        return;
    }
    if (!ListContains(p) && !HitTest(p)) Hide();
}

void Dropdown::OnPointerDrag(Vec2 p) {
    if (!expanded_) return;
    // Once set, this holds until release, so coming back to the starting point does not turn a
    // drag into a tap. The limit applies to each axis on its own.
    if (std::abs(p.x - pressAt_.x) > kTapSlop || std::abs(p.y - pressAt_.y) > kTapSlop) dragged_ = true;
    if (thumbDrag_) ScrollToThumb(p);
    else ScrollBy(p.y - dragFrom_.y);
    dragFrom_ = p;
}

void Dropdown::OnPointerUp(Vec2 p) {
    if (!expanded_) return;
    // Scrolling the list is not a choice: the entry under the finger when it lets go stays unchosen.
    if (thumbDrag_ || dragged_) {
        thumbDrag_ = dragged_ = false;
        return;
    }
    // The list is asked first, so where it covers the box the entry wins.
    if (ListContains(p)) {
        int entry = EntryAt(p);
        if (entry >= 0) {
            // Closed before notifying, so listeners find the list shut and one that opens it again
            // is not undone.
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
    // SetValueWithoutNotify stores its argument unclamped, so the index has to be checked before
    // use.
    if (value_ >= 0 && value_ < static_cast<int>(options.size())) {
        DrawItem t =
            ctx.Item(DrawItem::Kind::Text, {ctx.rect.x + textInset, ctx.rect.y, ctx.rect.w - 2 * textInset, ctx.rect.h},
                     {0x4A / 255.0f, 0x3A / 255.0f, 0x5C / 255.0f, 1});
        t.text = options[static_cast<size_t>(value_)];
        t.fontSize = fontSize;
        float w = ctx.fonts ? ctx.fonts->TextWidth(t.text, fontSize, false) : 0;
        float lh = ctx.fonts ? ctx.fonts->LineHeight(fontSize) : fontSize;
        t.rect = {ctx.rect.x + textInset, ctx.rect.y + (ctx.rect.h - lh) / 2, w, lh};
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
        // Rows wholly outside the list are skipped; those partly inside are cut by the clip.
        if (y + row < list.y || y > list.y + list.h) continue;
        if (static_cast<int>(i) == value_) out.items.push_back(ctx.Item(DrawItem::Kind::Solid, {list.x, y, list.w, row}, {1, 0.89f, 0.925f, 1}));
        DrawItem t = ctx.Item(DrawItem::Kind::Text, {}, {0x4A / 255.0f, 0x3A / 255.0f, 0x5C / 255.0f, 1});
        t.text = options[i];
        t.fontSize = fontSize;
        float lh = fonts.LineHeight(fontSize);
        t.rect = {list.x + textInset, y + (row - lh) / 2, fonts.TextWidth(t.text, fontSize, false), lh};
        out.items.push_back(std::move(t));
    }
    const Color ink{0x4A / 255.0f, 0x3A / 255.0f, 0x5C / 255.0f, 1};
    if (HasThumb()) {
        Rect strip = ThumbStrip();
        out.items.push_back(ctx.Item(DrawItem::Kind::Solid, strip, {0.95f, 0.86f, 0.90f, 1}));
        Rect thumb = ThumbRect();
        Rect inset{thumb.x + thumbInset.x, thumb.y + thumbInset.y, thumb.w - 2 * thumbInset.x,
                   thumb.h - 2 * thumbInset.y};
        std::string picture = Resources::LoadSprite(thumbSprite).path;
        if (!picture.empty()) ctx.AddSprite(out, picture, inset, kWhite);
        else out.items.push_back(ctx.Item(DrawItem::Kind::Solid, inset, {1, 0.5f, 0.66f, 1}));
    }
    // An ink rim, as every card of the game has.
    DrawContext rim = ctx;
    // The rim lies just outside the list rectangle, so the list's clip would remove it.
    rim.clipped = false;
    const float t = rimWidth;
    for (Rect edge : {Rect{list.x - t, list.y - t, list.w + 2 * t, t},
                      Rect{list.x - t, list.y + list.h, list.w + 2 * t, t}, Rect{list.x - t, list.y, t, list.h},
                      Rect{list.x + list.w, list.y, t, list.h}})
        out.items.push_back(rim.Item(DrawItem::Kind::Solid, edge, ink));
}


// The value is set through SetValueWithoutNotify, so no listener runs and nothing is clamped; it
// may therefore be set before the options are there.
void Dropdown::Bind(TypeBuilder<Dropdown>& t) {
    t.Field("interactable", &Dropdown::interactable)
        .Dumped(Dump::WhenFalse)
        .Field("padding", &Dropdown::padding)
        .Field("options", &Dropdown::options)
        .Setter("value", &Dropdown::SetValueWithoutNotify, &Dropdown::Value)
        .Dumped(Dump::ChosenFrom, "options")
        .Field("onValueChanged", &Dropdown::onValueChanged)
        .Field("sprite", &Dropdown::sprite)
        .Field("thumbSprite", &Dropdown::thumbSprite)
        .Field("fontSize", &Dropdown::fontSize)
        .Field("visibleRows", &Dropdown::visibleRows)
        .Field("textInset", &Dropdown::textInset)
        .Field("thumbWidth", &Dropdown::thumbWidth)
        .Field("thumbInset", &Dropdown::thumbInset)
        .Field("rimWidth", &Dropdown::rimWidth);
}

}  // namespace pp
