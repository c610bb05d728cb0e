#pragma once

#include "platform/Component.h"

namespace pp {

// Fades the image on its own object in and out, one phase step per frame, or, where the platform
// keeps still screens to fewer frames (Backend::IdleAnimationSteps), at most that many a second.
class AnimationBlink : public Component {
public:
    static void Bind(TypeBuilder<AnimationBlink>& t);

    float Ung = 0;  // radians
    float Gr = 0;   // current opacity

    void Update() override;
    double UpdateDueIn() const override;

private:
    double StepSeconds() const;
    double sinceStep_ = 0;
};

}  // namespace pp
