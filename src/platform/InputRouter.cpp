/*
 * Turns queued pointer and pinch events into hook calls on components. Process empties the queue
 * in order, offers each event to the caller first and sends the rest to the matching handler,
 * returning the kinds it does not handle itself. A press remembers its target in pressed_, and a
 * pinch remembers its own in pinched_, so later events go to where the gesture began. Targets are
 * found by walking the tree in drawing order and taking the last hit. An open overlay takes the
 * press before that walk.
 */
#include "InputRouter.h"

#include "Component.h"
#include "GameObject.h"
#include "HandlerGuard.h"
#include "Mask.h"
#include "Runtime.h"
#include "Taps.h"

namespace pp {

namespace {
// One count for the run, whichever router is live.
struct TapCount {
    int taps = 0;
};
void CollectHits(GameObject* go, Vec2 p, bool clipped, Rect clip, std::vector<Component*>& hits) {
    if (!go->ActiveSelf() || go->IsBeingDestroyed()) return;
    Rect r = go->ScreenRect();
    if (go->GetComponent<Mask>()) {
        // Nested masks narrow each other: one spanning x 0 to 100 around one spanning 50 to 150
        // leaves 50 to 100. The clip is passed by value, so it ends with this subtree and does not
        // reach siblings.
        clip = clipped ? clip.Intersect(r) : r;
        clipped = true;
    }
    if (!clipped || clip.Contains(p)) {
        for (Component* c : go->Components())
            if (c->Enabled() && c->ReceivesPointer() && c->HitTest(p)) hits.push_back(c);
    }
    // Children are visited even when the point misses this object, since they may extend beyond
    // its rectangle.
    for (int i = 0; i < go->ChildCount(); ++i) CollectHits(go->GetChild(i), p, clipped, clip, hits);
}

// The last element in drawing order with an overlay open: it is the one on top.
Component* OpenOverlay(GameObject* go) {
    if (!go->ActiveSelf() || go->IsBeingDestroyed()) return nullptr;
    Component* found = nullptr;
    for (Component* c : go->Components())
        if (c->Enabled() && c->OverlayOpen()) found = c;
    for (int i = 0; i < go->ChildCount(); ++i)
        if (Component* c = OpenOverlay(go->GetChild(i))) found = c;
    return found;
}
}  // namespace

std::vector<Component*> InputRouter::HitsAt(const std::vector<GameObject*>& roots, Vec2 p) const {
    std::vector<Component*> hits;
    for (GameObject* root : roots) CollectHits(root, p, false, {}, hits);
    return hits;
}

Component* InputRouter::HitTest(const std::vector<GameObject*>& roots, Vec2 p) const {
    std::vector<Component*> hits = HitsAt(roots, p);
    return hits.empty() ? nullptr : hits.back();  // the topmost: drawn last
}

void InputRouter::Click(Component* target) {
    if (!target) return;
    Rect r = target->gameObject()->ScreenRect();
    // Reports where the press began if that is still inside the target, otherwise its centre: x
    // 100 with width 40 gives 120.
    Vec2 at = r.Contains(pressPoint_) ? pressPoint_ : Vec2{r.x + r.w / 2, r.y + r.h / 2};
    Guard(target, "OnPointerClick", [&] { target->OnPointerClick(at); });
}

int Input::Taps() { return Runtime::Exists() ? Service<TapCount>().taps : 0; }

void Input::CountTap() {
    if (Runtime::Exists()) ++Service<TapCount>().taps;
}

std::vector<InputEvent::Kind> InputRouter::Process(const std::vector<GameObject*>& roots,
                                                   const std::function<bool(const InputEvent&)>& takenFirst) {
    std::vector<InputEvent::Kind> other;
    while (!queue_.empty()) {
        InputEvent e = queue_.front();
        queue_.pop_front();
        if (takenFirst && takenFirst(e)) {
            // An event taken by the caller ends the gesture under way, so a later move or release
            // finds no target and makes no click. OnPointerUp and OnPinchEnd are not sent.
            pressed_ = nullptr;
            captured_ = false;
            pinched_ = nullptr;
            pinching_ = false;
            continue;
        }
        switch (e.kind) {
            case InputEvent::Kind::PointerDown: PointerDown(roots, e.screen); break;
            case InputEvent::Kind::PointerMove: PointerMove(e.screen); break;
            case InputEvent::Kind::PointerUp: PointerUp(roots, e.screen); break;
            case InputEvent::Kind::Pinch: Pinch(roots, e.screen, e.factor); break;
            case InputEvent::Kind::PinchEnd: PinchEnd(); break;
            default: other.push_back(e.kind); break;
        }
    }
    return other;
}

void InputRouter::PointerDown(const std::vector<GameObject*>& roots, Vec2 p) {
    // Counts presses that hit nothing too, but not those the caller took first.
    Input::CountTap();
    pressPoint_ = p;
    Component* overlay = nullptr;
    for (GameObject* root : roots)
        if (Component* c = OpenOverlay(root)) overlay = c;
    captured_ = overlay != nullptr;
    // An open overlay gets the press wherever it lands, even outside its rectangle. With several
    // open, the one from the last root wins.
    Component* hit = overlay ? overlay : HitTest(roots, p);
    pressed_ = hit;
    if (hit) Guard(hit, "OnPointerDown", [&] { hit->OnPointerDown(p); });
}

void InputRouter::PointerMove(Vec2 p) {
    if (Component* c = pressed_.Get()) Guard(c, "OnPointerDrag", [&] { c->OnPointerDrag(p); });
}

void InputRouter::Pinch(const std::vector<GameObject*>& roots, Vec2 centre, float factor) {
    if (!pinching_) {
        // The whole gesture goes to what it began on, wherever the fingers wander.
        pinching_ = true;
        Component* hit = captured_ ? nullptr : HitTest(roots, centre);
        Component* first = pressed_.Get();
        // Prefers what lies under the pinch centre, then falls back to what the first finger
        // pressed. While an overlay holds the press, nothing receives the pinch.
        pinched_ = hit && hit->ReceivesPinch() ? hit : first && !captured_ && first->ReceivesPinch() ? first : nullptr;
    }
    // Written as a negation so that NaN is rejected as well as zero and negative factors. The
    // target chosen above stays for the next event.
    if (!(factor > 0) || !std::isfinite(factor)) return;
    if (Component* c = pinched_.Get()) Guard(c, "OnPinch", [&] { c->OnPinch(centre, factor); });
}

void InputRouter::PinchEnd() {
    Component* c = pinched_.Get();
    // Cleared before the hook, so a failure or a nested call in OnPinchEnd finds the gesture
    // already over.
    pinched_ = nullptr;
    pinching_ = false;
    if (c) Guard(c, "OnPinchEnd", [&] { c->OnPinchEnd(); });
}

void InputRouter::PointerUp(const std::vector<GameObject*>& roots, Vec2 p) {
    Component* c = pressed_.Get();
    pressed_ = nullptr;
    if (!c) return;
    Guard(c, "OnPointerUp", [&] { c->OnPointerUp(p); });
    // A click needs the same component on top at release as at the press, so sliding off a button
    // cancels it. Testing after OnPointerUp means a target that its own hook hid is not clicked. A
    // press taken by an overlay makes no click.
    if (!captured_ && HitTest(roots, p) == c) Click(c);
    captured_ = false;
}

}  // namespace pp
