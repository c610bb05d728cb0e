/*
 * Requests a bottom banner when the component starts and passes its loaded event on to
 * BannerAddControl. The view, its unit and its height sit in one shared State, so a further
 * request replaces the view held there.
 */
#include "ads/AdMob1.h"

#include "ads/AdPacing.h"
#include "ads/AdRequestRules.h"
#include "ads/BannerAddControl.h"
#include "platform/Runtime.h"

namespace pp {

namespace {
AdMob1::State& Shared() { return Service<AdMob1::State>(); }
}  // namespace

std::unique_ptr<BannerView>& AdMob1::bannerView() { return Shared().bannerView; }
bool& AdMob1::IsLoaded() { return Shared().IsLoaded; }
bool& AdMob1::Shown() { return Shared().Shown; }
std::string& AdMob1::adUnitId() { return Shared().adUnitId; }
float& AdMob1::Size() { return Shared().Size; }

void AdMob1::Start() {
    // The master switch is checked here and not in RequestBanner, so a direct call to that method
    // requests a banner regardless.
    if (Service<AdPacing>().ActiveAds) RequestBanner();
}

void AdMob1::RequestBanner() {
    State& s = Shared();
    s.adUnitId = Application::IsDevelopmentBuild() ? "ca-app-pub-3940256099942544/6300978111" : Application::Info().ads.olderBanner;
    s.bannerView = MobileAds::CreateBannerView(s.adUnitId, AdSize::Banner(), AdPosition::Bottom);
    s.Size = s.bannerView->GetHeightInPixels();
    // ShowBanner2 logs standard exceptions itself, so a missing ad manager does not throw back
    // into the SDK's callback.
    s.bannerView->OnAdLoaded = [] { BannerAddControl::ShowBanner2(); };
    s.bannerView->OnAdFailedToLoad = [](const std::string& message) {
        Debug::Log("HandleFailedToReceiveAd event received with message: " + message);
    };
    s.bannerView->OnAdOpening = [] { Debug::Log("HandleAdOpened event received"); };
    s.bannerView->OnAdClosed = [] { Debug::Log("HandleAdClosed event received"); };
    // Built by the shared rules like every other request of the game: child-directed flag and
    // content rating always, no personalised ads without consent.
    s.bannerView->LoadAd(AdRequestRules::Build());
}

}  // namespace pp
