#include "ads/AdInterstitial.h"

#include "ads/AdMob.h"
#include "ads/AdPacing.h"
#include "ads/AdRequestRules.h"
#include "platform/Event.h"
#include "platform/Registry.h"
#include "platform/Runtime.h"
#include "platform/Voice.h"

namespace pp {

namespace {
constexpr const char* kWayBack = "voice.ad.back";
}

AdInterstitial::AdInterstitial() {
    if (Runtime::Exists()) adUnitId = Application::Info().ads.interstitial;
}

std::function<void()>& AdInterstitial::OnInterstitialClose() { return Service<State>().OnInterstitialClose; }

void AdInterstitial::DestroyAd() {
    if (!ad) return;
    ad->Destroy();
    ad.reset();
}

void AdInterstitial::Request() {
    if (!AdMob::AdsOn()) {
        DestroyAd();
        return;
    }
    if (onTimeout) return;
    DestroyAd();
    Debug::Log("Requesting interstitial ad...");
    ad = MobileAds::CreateInterstitialAd(AdRequestRules::UnitId(adTestId, adUnitId));
    AdRequest request = AdRequestRules::Build();
    ad->OnAdLoaded = [] { Debug::Log("Loaded interstitial ad"); };
    ad->OnAdFailedToLoad = [this](const std::string& message) {
        Debug::Log("Failed to load interstitial ad (" + message + ")");
        flagTimeout = true;
    };
    ad->OnAdClosed = [this] {
        Debug::Log("Closed interstitial ad");
        flagClose = true;
    };
    // NOTE: an ad that cannot be shown after all never closes; it ends the attempt as a close
    // would, so the caller waiting on OnInterstitialClose always goes on.
    ad->OnAdFailedToShow = [this](const std::string& message) {
        Debug::Log("Failed to show interstitial ad (" + message + ")");
        // No ad was up after all: the clicks counted before Show still count.
        Service<AdPacing>().NrClickuri += clicksAtShow_;
        clicksAtShow_ = 0;
        flagClose = true;
    };
    ad->LoadAd(request);
}

void AdInterstitial::Show() {
    if (!AdMob::AdsOn()) {
        Close();
        return;
    }
    if (!ad || !ad->IsLoaded()) {
        Debug::Log("No interstitial ad to show");
        Close();
        return;
    }
    Debug::Log("Showing interstitial ad");
    try {
        ad->Show();
    } catch (...) {
        Close();
        throw;
    }
    // A child who cannot read hears how to get back to the game.
    Voice::Say(kWayBack);
    // Counted from here: the click counter starts again only once the ad is really put up.
    int& clicks = Service<AdPacing>().NrClickuri;
    clicksAtShow_ = clicks;
    clicks = 0;
}

void AdInterstitial::Close() {
    Voice::Hush(kWayBack);
    // NOTE: a copy runs, so the callback may register a new one; that one is cleared as well.
    auto callback = OnInterstitialClose();
    try {
        if (callback) callback();
    } catch (...) {
        OnInterstitialClose() = nullptr;
        throw;
    }
    OnInterstitialClose() = nullptr;
}

void AdInterstitial::Update() {
    if (flagClose) StartCoroutine(OnAdClosed());
    if (flagTimeout) StartCoroutine(TimeoutAd());
}

Routine AdInterstitial::OnAdClosed() {
    Debug::Log("Ad closed");
    flagClose = false;
    co_await NextFrame{};
    co_await NextFrame{};
    // The next interstitial is asked for before the caller goes on; whatever becomes of that
    // request, the caller does go on.
    try {
        Request();
    } catch (const std::exception& e) {
        ReportHandlerFailure("AdInterstitial.Request", e);
    }
    Close();
}

Routine AdInterstitial::TimeoutAd() {
    flagTimeout = false;
    Debug::Log("Timing out interstitial ad...");
    onTimeout = true;
    co_await WaitForSeconds{timeoutSeconds};
    Debug::Log("Finish timeout for interstitial ad");
    onTimeout = false;
    Request();
}

void AdInterstitial::OnApplicationQuit() { DestroyAd(); }

void AdInterstitial::Bind(TypeBuilder<AdInterstitial>& t) {
    t.Field("adUnitId", &AdInterstitial::adUnitId)
        .Field("adTestId", &AdInterstitial::adTestId)
        .Field("timeoutSeconds", &AdInterstitial::timeoutSeconds)
        .Method("Request", &AdInterstitial::Request)
        .Method("Show", &AdInterstitial::Show);
}

}  // namespace pp
