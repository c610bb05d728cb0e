#include "ads/AdMob1.h"

#include "ads/AdRequestRules.h"
#include "ads/BannerAddControl.h"
#include "platform/Runtime.h"
#include "shell/SoundManager.h"

namespace pp {

void AdMob1::Start() {
    if (SoundManager::ActiveAds) RequestBanner();
}

void AdMob1::RequestBanner() {
    adUnitId = Application::IsDevelopmentBuild() ? "ca-app-pub-3940256099942544/6300978111" : Application::Info().ads.olderBanner;
    bannerView = MobileAds::CreateBannerView(adUnitId, AdSize::Banner(), AdPosition::Bottom);
    Size = bannerView->GetHeightInPixels();
    bannerView->OnAdLoaded = [] { BannerAddControl::ShowBanner2(); };
    bannerView->OnAdFailedToLoad = [](const std::string& message) {
        Debug::Log("HandleFailedToReceiveAd event received with message: " + message);
    };
    bannerView->OnAdOpening = [] { Debug::Log("HandleAdOpened event received"); };
    bannerView->OnAdClosed = [] { Debug::Log("HandleAdClosed event received"); };
    // Built by the shared rules like every other request of the game: child-directed flag and
    // content rating always, no personalised ads without consent.
    bannerView->LoadAd(AdRequestRules::Build());
}

void AdMob1::ResetForTesting() {
    bannerView.reset();
    IsLoaded = false;
    Shown = true;
    adUnitId.clear();
    Size = 0;
}

}  // namespace pp
