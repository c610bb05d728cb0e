#include "shell/TranzitionOutNew.h"

#include "platform/Registry.h"
#include "platform/Runtime.h"

namespace pp {

Routine TranzitionOutNew::CountDown() {
    float remaining = kWaitSeconds;
    // NOTE: the decision is taken on the first frame that finds the wait used up, never in the
    // frame that used the last of it.
    do {
        remaining -= Time::DeltaTime();
        co_await NextFrame{};
    } while (remaining > 0);
    SceneManager::LoadScene(SceneName);
}

void TranzitionOutNew::Bind(TypeBuilder<TranzitionOutNew>& t) { t.Field("SceneName", &TranzitionOutNew::SceneName); }

}  // namespace pp
