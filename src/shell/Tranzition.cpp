#include "shell/Tranzition.h"

#include "ads/AdHandOver.h"
#include "ads/AdInterstitial.h"
#include "ads/AdMob.h"
#include "platform/GameObject.h"
#include "platform/Registry.h"
#include "platform/Runtime.h"
#include "shell/SoundManager.h"

namespace pp {

bool& Tranzition::AdIsPlayng() { return Service<AdHandOver>().AdIsPlayng; }

int& Tranzition::Nrs() { return Service<AdHandOver>().Nrs; }

void Tranzition::LoadNextScene(int SceneID) {
    gameObject()->SetActive(true);
    SceneIDs = SceneID;
    StartCoroutine(CountDown());
}

Routine Tranzition::CountDown() {
    float remaining = PlayAdd ? kLongSeconds : kShortSeconds;
    // NOTE: the decision is taken on the first frame that finds the wait used up, never in the
    // frame of the call, so there is always a frame between a tap and the load.
    do {
        remaining -= Time::DeltaTime();
        co_await NextFrame{};
    } while (remaining > 0);
    // The target is read now: a second call during the wait has changed it for both countdowns.
    if (PlayAdd && SoundManager::ActiveAds() && SoundManager::NrClickuri() > 4 && AdMob::Instance()) {
        AdIsPlayng() = true;
        Nrs() = SceneIDs;
        AdInterstitial::OnInterstitialClose() = [] {
            AdIsPlayng() = false;
            SceneManager::LoadSceneAsync(Nrs());
        };
        AdMob::Interstitial().Show();
    } else {
        // Without an ad manager there is no ad to wait for: the player goes on at once.
        SceneManager::LoadSceneAsync(SceneIDs);
    }
    co_await NextFrame{};
}

void Tranzition::Bind(TypeBuilder<Tranzition>& t) {
    t.Field("SceneIDs", &Tranzition::SceneIDs).Field("PlayAdd", &Tranzition::PlayAdd).Method("LoadNextScene", &Tranzition::LoadNextScene);
}

}  // namespace pp
