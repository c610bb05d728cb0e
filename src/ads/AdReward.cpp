#include "ads/AdReward.h"

#include "ads/AdMob.h"
#include "ads/AdRequestRules.h"
#include "platform/Registry.h"
#include "platform/Runtime.h"

namespace pp {

AdReward::AdReward() {
    if (Runtime::Exists()) adUnitId = Application::Info().ads.rewarded;
}

void AdReward::Request() {
    // Unlike the other controllers, a refused request leaves the current ad alone.
    if (!AdMob::AdsOn() || onTimeout) return;
    Debug::Log("Requesting reward ad...");
    ad = MobileAds::CreateRewardedAd(AdRequestRules::UnitId(adTestId, adUnitId));
    AdRequest request = AdRequestRules::Build();
    ad->OnAdLoaded = [] { Debug::Log("Loaded reward ad"); };
    ad->OnAdFailedToLoad = [this](const std::string& message) {
        Debug::Log("Failed to load reward ad:" + message);
        flagTimeout = true;
    };
    ad->OnAdFailedToShow = [this](const std::string&) {
        Debug::Log("Failed to show reward ad");
        flagTimeout = true;
    };
    ad->OnUserEarnedReward = [this](const Reward&) {
        Debug::Log("Reward earned");
        flagComplete = true;
    };
    ad->OnAdClosed = [this] {
        Debug::Log("Reward ad closed");
        flagClose = true;
    };
    ad->LoadAd(request);
}

void AdReward::Show() {
    if (onTimeout) {
        Debug::Log("Still on timeout...");
    } else if (ad && ad->IsLoaded()) {
        ad->Show();
        return;
    }
    // A copy runs: the callback stays registered for the next failed Show.
    if (auto notAvailable = OnRewardNotAvailable) notAvailable();
}

void AdReward::Update() {
    if (flagTimeout) StartCoroutine(TimeoutAd());
    if (flagComplete) StartCoroutine(OnComplete());
    if (flagClose) {
        flagClose = false;
        Request();
    }
}

Routine AdReward::TimeoutAd() {
    flagTimeout = false;
    // The interstitial's words on purpose: the two controllers share their retry messages.
    Debug::Log("Timing out interstitial ad...");
    onTimeout = true;
    co_await WaitForSeconds{timeoutSeconds};
    Debug::Log("Finish timeout for interstitial ad");
    onTimeout = false;
    Request();
}

Routine AdReward::OnComplete() {
    flagComplete = false;
    co_await NextFrame{};
    co_await NextFrame{};
    // A copy runs, then the callback is cleared: every reward needs it registered anew.
    auto complete = OnRewardComplete;
    try {
        if (complete) complete();
    } catch (...) {
        OnRewardComplete = nullptr;
        throw;
    }
    OnRewardComplete = nullptr;
}

void AdReward::Bind(TypeBuilder<AdReward>& t) {
    t.Field("adUnitId", &AdReward::adUnitId)
        .Field("adTestId", &AdReward::adTestId)
        .Field("timeoutSeconds", &AdReward::timeoutSeconds)
        .Method("Request", &AdReward::Request)
        .Method("Show", &AdReward::Show);
}

}  // namespace pp
