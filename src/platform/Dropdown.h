#pragma once

#include <string>
#include <vector>

#include "DrawContext.h"
#include "Event.h"
#include "Selectable.h"

namespace pp {

// A list of text entries with one chosen. A tap opens the list over the screen; a tap on an entry
// chooses it and closes the list; a tap elsewhere closes it. Rows are as tall as the box.
// A long list scrolls by dragging it (a drag never chooses) or, quickly, by its thumb at the right
// edge: pressing or dragging there puts that part of the list in view.
class Dropdown : public Selectable {
public:
    std::vector<std::string> options;
    Event<int> onValueChanged;
    std::string sprite = "Sprites/UI/dropdown";
    std::string thumbSprite = "Sprites/UI/scroll-thumb";
    float fontSize = 44;
    int visibleRows = 7;
    // Layout in reference pixels.
    float textInset = 30;  // from the left edge to the text, in the box and the list
    float thumbWidth = kThumbWidth;
    Vec2 thumbInset{12, 6};  // the thumb's picture inside its slot, each side
    float rimWidth = 5;      // the ink rim around the open list

    int Value() const { return value_; }
    void SetValue(int v);  // clamped to the entries; notifies when it changes
    void SetValueWithoutNotify(int v) { value_ = v; }
    void ClearOptions() { options.clear(); value_ = 0; }
    void AddOptions(const std::vector<std::string>& more) { options.insert(options.end(), more.begin(), more.end()); }
    void RefreshShownValue() {}
    bool Expanded() const { return expanded_; }
    void Show();
    void Hide() { expanded_ = false; }

    // The open list, when shown: is the point on it, and which entry is there (-1 for none).
    bool ListContains(Vec2 screen) const;
    int EntryAt(Vec2 screen) const;
    void ScrollBy(float pixels);
    float Scroll() const { return scroll_; }  // pixels of the list above its top edge
    // The thumb strip along the right edge of the open list, when the list is longer than it shows.
    bool HasThumb() const;
    Rect ThumbStrip() const;
    Rect ThumbRect() const;

    static constexpr float kThumbWidth = 80;  // the thumb strip's width unless scene data sets one
    static constexpr float kTapSlop = 24;  // a press that moves further is a drag

    void OnPointerClick(Vec2) override {
        if (Usable()) Show();
    }
    // While open the list takes every press: a press off the list and off the box closes it; a
    // drag scrolls it; a release on an entry chooses it.
    void OnPointerDown(Vec2 screen) override;
    void OnPointerDrag(Vec2 screen) override;
    void OnPointerUp(Vec2 screen) override;

    static void Bind(TypeBuilder<Dropdown>& t);
    void EmitDraw(const DrawContext& ctx, DrawList& out) const override;
    bool OverlayOpen() const override { return expanded_; }
    void EmitOverlay(DrawList& out) const override;  // the open list, over everything
    void OnDisable() override { expanded_ = false; }

private:
    Rect ListRect() const;
    float Row() const;
    float MaxScroll() const;
    void ScrollToThumb(Vec2 p);
    int value_ = 0;
    bool expanded_ = false;
    float scroll_ = 0;  // pixels
    Vec2 dragFrom_{};
    Vec2 pressAt_{};
    bool dragged_ = false;     // the press moved beyond a tap
    bool thumbDrag_ = false;   // the press began on the thumb strip
    mutable Rect lastRect_{};
    mutable std::string lastPath_;
};

}  // namespace pp
