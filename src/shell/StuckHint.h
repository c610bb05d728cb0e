#pragma once

#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Math.h"
#include "platform/Object.h"

namespace pp {

// Shows a child who has not tapped for a while what to tap next: after `firstAfter` seconds
// without a tap, the one thing to tap wiggles and the soft chime of the object's sound player
// plays, then again every `thenEvery` seconds; any tap starts the wait again. No text.
//
// What is hinted: the way on (`wayOn`) whenever it shows; otherwise the first of the steps that
// shows (`steps`, or the children of `stepsUnder` as they are at the start). With `inTurn` the
// steps are taken one after the other, from the one after the step tapped last (the first counts
// as tapped when the screen opens: the category bar opens on its first tab). A step that shows but
// lies out of reach (another page of a bar) hints `whenHidden`, the arrow that brings it in. Only
// what a tap at its centre would reach is hinted: nothing under a question, a panel or a curtain.
class StuckHint : public Component {
public:
    static void Bind(TypeBuilder<StuckHint>& t);

    std::vector<Ref<GameObject>> steps;
    Ref<GameObject> stepsUnder;
    Ref<GameObject> wayOn;
    Ref<GameObject> whenHidden;
    bool inTurn = false;
    float firstAfter = 6.0f;
    float thenEvery = 12.0f;
    static constexpr double kWiggleSeconds = 0.9;
    static constexpr float kWiggleReach = 14.0f;  // reference pixels to each side

    // The object hinted last ("" before the first hint), for tools and tests.
    const std::string& Hinted() const { return hinted_; }
    bool Wiggling() const { return wiggling_.Get() != nullptr; }

    void Start() override;
    void Update() override;
    double UpdateDueIn() const override;
    void OnDisable() override { StopWiggle(); }

private:
    GameObject* Pick();
    void StartWiggle(GameObject& target);
    void StopWiggle();
    void Chime();

    std::vector<Ref<GameObject>> order_;
    int lastTapped_ = 0;
    int taps_ = 0;
    double nextAt_ = 0;
    Ref<GameObject> wiggling_;
    Vec2 home_{};
    double wiggleTime_ = 0;
    std::string hinted_;
};

}  // namespace pp
