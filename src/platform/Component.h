#pragma once

#include <limits>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "Math.h"
#include "Object.h"
#include "Routine.h"

namespace pp {

class GameObject;
template <class C> class TypeBuilder;
namespace detail { class SceneBuilder; }

// A behaviour attached to a scene object. The runtime calls the hooks in the documented frame
// order (see Runtime.h); every hook runs inside a handler boundary, so a failure ends only that
// hook and goes to the developer log.
class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    GameObject* gameObject() const { return owner_; }
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool value);
    // Enabled, on an object that is active in the hierarchy.
    bool IsActiveAndEnabled() const;
    // Its Start has run.
    bool Started() const { return started_; }

    template <class T>
    T* GetComponent() const;

    // Runs the routine at once up to its first wait; it then belongs to this component and stops
    // when the object is deactivated or destroyed.
    void StartCoroutine(Routine routine);
    void StopAllCoroutines();

    // The type name this component was registered under ("Image", "LoadCharacterDressup").
    std::string TypeName() const;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    // How soon Update next has something to do, in seconds of game time after this frame's time:
    // 0 when it must run at the next frame, kNotDue while it only answers what input or other
    // hooks change. A window left alone sleeps until the soonest of these (headless runs tick at
    // their fixed rate regardless), so a component whose Update counts down or polls says so here.
    // The default: every frame for a component with an Update of its own, never for one without.
    virtual double UpdateDueIn() const { return ownUpdate_ ? 0 : kNotDue; }
    static constexpr double kNotDue = std::numeric_limits<double>::infinity();
    virtual void OnGUI() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}
    virtual void OnApplicationQuit() {}
    // The back key, offered after the ticks of its frame from the top of the screen down (the
    // reverse of the draw order). An open panel or dialog answers it here and returns true: it goes
    // no further (a dialog closes itself, a panel closes, a question that must be answered keeps it).
    virtual bool OnBackKey() { return false; }
    // When no panel or dialog took it, the same walk again for the screen's own answer (asking
    // whether to leave).
    virtual bool OnUnhandledBackKey() { return false; }

    // Pointer input, for interface elements. A component that returns true from ReceivesPointer
    // takes part in hit-testing over its object's rectangle.
    virtual bool ReceivesPointer() const { return false; }
    virtual void OnPointerDown(Vec2 /*screen*/) {}
    virtual void OnPointerDrag(Vec2 /*screen*/) {}
    virtual void OnPointerUp(Vec2 /*screen*/) {}
    virtual void OnPointerClick(Vec2 /*pressScreen*/) {}
    // Two fingers pinching or spreading: each step brings `factor` (the fingers' distance now
    // over the last), about their midpoint; OnPinchEnd when a finger lifts. A component that
    // returns true from ReceivesPinch gets them when the midpoint lies on it, or when the first
    // finger's press went to it.
    virtual bool ReceivesPinch() const { return false; }
    virtual void OnPinch(Vec2 /*centre*/, float /*factor*/) {}
    virtual void OnPinchEnd() {}
    // Whether a press at this point belongs to the component (default: inside the object's rect).
    virtual bool HitTest(Vec2 screen) const;

    // Drawing: a component that shows something adds its items here, in the tree walk.
    virtual void EmitDraw(const struct DrawContext& /*ctx*/, struct DrawList& /*out*/) const {}

    // NOTE: while an element has something open over the screen (an open list), it is drawn
    // after the whole tree and it takes every press, wherever it lands, until it closes: the
    // press, its drags and its release go to this element's pointer hooks and make no click.
    virtual bool OverlayOpen() const { return false; }
    virtual void EmitOverlay(struct DrawList& /*out*/) const {}

    // Every component is made here (the registry's factories, AddComponent), so that it knows
    // whether its class, or one between it and Component, has an Update of its own.
    template <class C, class... A>
    static std::unique_ptr<C> Make(A&&... args) {
        auto c = std::make_unique<C>(std::forward<A>(args)...);
        static_cast<Component&>(*c).ownUpdate_ = !std::is_same_v<decltype(&C::Update), void (Component::*)()>;
        return c;
    }

private:
    friend class GameObject;
    friend class Runtime;
    friend class detail::SceneBuilder;
    GameObject* owner_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool onEnableCalled_ = false;
    bool ownUpdate_ = false;
};

}  // namespace pp
