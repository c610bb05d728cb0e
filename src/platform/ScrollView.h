#pragma once

#include "Component.h"
#include "Object.h"

namespace pp {

class GameObject;
class Scrollbar;

// Moves a tall content object up and down inside its own object's rectangle (give that object a
// Mask to clip it). The content's top edge rests on the view's top edge at offset 0. When the
// content carries a text, its height follows the laid-out text each frame. A drag anywhere over
// the view scrolls it; an element inside that takes presses itself (a text with links) passes its
// drags on through Press and Drag, and asks DraggedSincePress before it treats a release as a tap.
// Each time the view is shown it starts at the top.
class ScrollView : public Component {
public:
    Ref<GameObject> content;
    Ref<Scrollbar> scrollbar;  // optional: shows where the view is (value 1 at the top) and moves it
    float padding = 40;        // room below the last line of a text

    static constexpr float kTapSlop = 24;  // a press that moves further is a drag

    float Offset() const { return offset_; }  // pixels of content above the view's top edge
    float MaxOffset() const;
    void SetOffset(float pixels);
    void ScrollBy(float pixels) { SetOffset(offset_ + pixels); }  // positive shows what lies further down

    void Press(Vec2 screen);
    void Drag(Vec2 screen);
    bool DraggedSincePress() const { return dragged_; }

    bool ReceivesPointer() const override { return true; }
    void OnPointerDown(Vec2 p) override { Press(p); }
    void OnPointerDrag(Vec2 p) override { Drag(p); }

    static void Bind(TypeBuilder<ScrollView>& t);
    void OnEnable() override;
    void Start() override;
    void Update() override { Apply(); }

private:
    void FitContentToText();
    void Apply();  // content height and position, scrollbar handle
    float offset_ = 0;
    Vec2 pressAt_{};
    Vec2 dragFrom_{};
    bool dragged_ = false;
    bool syncing_ = false;  // the view moves the scrollbar: its change is no new order
};

}  // namespace pp
