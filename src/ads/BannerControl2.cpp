#include "ads/BannerControl2.h"

#include "ads/AdRequestRules.h"
#include "platform/Runtime.h"
#include "shell/CanvasScript.h"
#include "shell/SoundManager.h"

namespace pp {

void BannerControl2::RequestBanner() {
    if (!SoundManager::ActiveAds) return;
    std::string unit = Application::IsAndroid() ? Application::Info().ads.olderBanner2 : "unexpected_platform";
    bannerView = MobileAds::CreateBannerView(unit, AdSize::Banner(), AdPosition::Bottom);
    CanvasScript::BannerHeight = bannerView->GetHeightInPixels() + 10;
    CanvasScript::BannerWidth = bannerView->GetWidthInPixels() + 20;
    bannerView->OnAdLoaded = [] {
        IsLoaded = true;
        Anchor();
        if (CanShowBannerAd) ShowBannerAd();
        else if (bannerView) bannerView->Hide();
    };
    bannerView->OnAdFailedToLoad = [](const std::string& message) {
        IsLoaded = false;
        Debug::Log("HandleFailedToReceiveAd event received with message: " + message);
    };
    bannerView->OnAdOpening = [] {
        if (!CanShowBannerAd && bannerView) bannerView->Hide();
        Anchor();
        Debug::Log("HandleAdOpened event received");
    };
    bannerView->OnAdClosed = [] { Debug::Log("HandleAdClosed event received"); };
    // Built by the shared rules like every other request of the game.
    bannerView->LoadAd(AdRequestRules::Build());
}

void BannerControl2::Anchor() {
    if (bannerView) bannerView->SetPosition(AdPosition::Bottom);
}

void BannerControl2::ShowBannerAd() {
    if (!CanShowBannerAd) return;
    CanvasScript::showGui = true;
    Anchor();
    if (bannerView) bannerView->Show();
}

void BannerControl2::HideBannerAd() {
    CanvasScript::showGui = false;
    if (bannerView) bannerView->Hide();
}

void BannerControl2::OnApplicationFocus(bool focused) {
    if (!focused || !IsLoaded) return;
    Anchor();
    StartCoroutine(ResetPozition());
}

void BannerControl2::OnApplicationPause(bool) {
    if (IsLoaded) Anchor();
}

Routine BannerControl2::ResetPozition() {
    co_await WaitForSeconds{0.3};
    Anchor();
}

void BannerControl2::ResetForTesting() {
    instance = nullptr;
    bannerView.reset();
    IsLoaded = false;
    CanShowBannerAd = true;
}

}  // namespace pp
