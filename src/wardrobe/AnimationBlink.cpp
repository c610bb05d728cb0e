#include "wardrobe/AnimationBlink.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Registry.h"
#include "platform/Runtime.h"

namespace pp {

double AnimationBlink::StepSeconds() const {
    int steps = Runtime::Current().Platform().IdleAnimationSteps();
    return steps > 0 ? 1.0 / steps : 0;
}

namespace {
// A frame this early for a step still takes it: a page's frames come on the display's ticks.
constexpr double kEarly = 0.003;
}  // namespace

double AnimationBlink::UpdateDueIn() const {
    double step = StepSeconds();
    return step > 0 ? std::max(0.0, step - kEarly - sinceStep_) : 0;
}

void AnimationBlink::Update() {
    if (double step = StepSeconds(); step > 0) {
        sinceStep_ += Time::DeltaTime();
        if (sinceStep_ < step - kEarly) return;
        // What a frame went past the step counts towards the next, but a long frame is no
        // reason to hurry the steps after it.
        sinceStep_ = std::clamp(sinceStep_ - step, 0.0, step / 2);
    }
    if (Ung < 360)
        Ung += 0.1f;
    else
        Ung = 0;
    Gr = (std::sin(Ung) + 1.0f) * 0.5f;
    auto* image = GetComponent<Image>();
    if (!image) throw std::runtime_error("AnimationBlink on '" + gameObject()->Name() + "' has no image");
    image->color.a = Gr;
}

void AnimationBlink::Bind(TypeBuilder<AnimationBlink>& t) {
    t.Field("Ung", &AnimationBlink::Ung).Field("Gr", &AnimationBlink::Gr);
}

}  // namespace pp
