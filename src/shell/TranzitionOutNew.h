#pragma once

#include <string>

#include "platform/Component.h"
#include "platform/Routine.h"

namespace pp {

// A splash or intro that moves on by itself: about two seconds after it starts, the scene named
// `SceneName` replaces the current one.
class TranzitionOutNew : public Component {
public:
    static void Bind(TypeBuilder<TranzitionOutNew>& t);

    std::string SceneName;
    static constexpr float kWaitSeconds = 2.0f;

    void Start() override { StartCoroutine(CountDown()); }

private:
    Routine CountDown();
};

}  // namespace pp
