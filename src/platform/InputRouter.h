#pragma once

#include <deque>
#include <functional>
#include <vector>

#include "Math.h"
#include "Object.h"

namespace pp {

class Component;
class GameObject;

struct InputEvent {
    enum class Kind {
        PointerDown,
        PointerMove,
        PointerUp,
        BackKey,
        Quit,
        Pause,
        Resume,
        FocusLost,
        FocusGained,
        Pinch,    // two fingers: `screen` their midpoint, `factor` their distance now over the last
        PinchEnd  // one of them lifted
    };
    Kind kind;
    Vec2 screen{};  // reference canvas pixels, top-left origin
    float factor = 1;
};

// Turns queued pointer events into presses, drags and clicks on the elements under the pointer.
// A press goes to the topmost element that takes it; a release over the same element clicks it.
// An element with an overlay open (see Component::OverlayOpen) takes every press until it closes.
class InputRouter {
public:
    void Queue(InputEvent e) { queue_.push_back(e); }
    bool Empty() const { return queue_.empty(); }
    // Routes every queued pointer event among the given roots and returns the other events in order.
    // An event that `takenFirst` claims (a full-screen ad over the game) goes no further, and a
    // press the game had under way ends without a click.
    std::vector<InputEvent::Kind> Process(const std::vector<GameObject*>& roots,
                                          const std::function<bool(const InputEvent&)>& takenFirst = {});

    // The element a press at this point would reach, or nullptr.
    Component* HitTest(const std::vector<GameObject*>& roots, Vec2 screen) const;
    // Every element under the point that takes presses, in drawing order: the last is the one a
    // press reaches, the ones before it lie under it.
    std::vector<Component*> HitsAt(const std::vector<GameObject*>& roots, Vec2 screen) const;
    // Clicks the element as a completed tap would; a click with no press reports the centre.
    void Click(Component* target);

private:
    void PointerDown(const std::vector<GameObject*>& roots, Vec2 p);
    void PointerMove(Vec2 p);
    void PointerUp(const std::vector<GameObject*>& roots, Vec2 p);
    void Pinch(const std::vector<GameObject*>& roots, Vec2 centre, float factor);
    void PinchEnd();

    std::deque<InputEvent> queue_;
    Ref<Component> pressed_;
    Ref<Component> pinched_;  // what the pinch under way goes to
    bool pinching_ = false;
    bool captured_ = false;  // the press went to an open overlay
    Vec2 pressPoint_{};
};

}  // namespace pp
