#pragma once

#include "Component.h"
#include "Event.h"

namespace pp {

// Runs its wired calls once, when it starts: a screen that opens on something (the archive on its
// newest magazine) says so in scene data.
class StartCalls : public Component {
public:
    Event<> onStart;

    static void Bind(TypeBuilder<StartCalls>& t);
    void Start() override { onStart.Invoke(); }
};

}  // namespace pp
