#pragma once

#include "platform/Component.h"
#include "platform/Event.h"

namespace pp {

// Runs its wired calls once the age gate is done: at once on a launch that knows the age, after
// the answer on the first one. The start-up screen's splash moves on only then, so the gate is
// never taken away under a parent who is still choosing a date.
class AfterAgeGate : public Component {
public:
    Event<> onDone;

    static void Bind(TypeBuilder<AfterAgeGate>& t);
    void Update() override;
    // Watches for the gate to go, every frame until it has.
    double UpdateDueIn() const override { return done_ ? kNotDue : 0; }

private:
    bool done_ = false;
};

}  // namespace pp
