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
    // The gate goes only in frames of its own (an answer, then its object destroyed), so while it
    // waits for a grown-up the screen sleeps; the frame after the gate has gone runs the calls.
    double UpdateDueIn() const override;

private:
    bool done_ = false;
};

}  // namespace pp
