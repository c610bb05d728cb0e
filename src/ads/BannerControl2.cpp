/*
 * Runs a bottom banner whose view, flags and published size live in one shared State.
 * RequestBanner creates the view and sets its handlers before loading; the loaded handler then
 * shows or hides it by CanShowBannerAd. Focus and pause events put a loaded banner back at the
 * bottom.
 */
#include "ads/BannerControl2.h"

#include "ads/AdPacing.h"
#include "ads/AdRequestRules.h"
#include "platform/Runtime.h"

namespace pp {

namespace {
BannerControl2::State& Shared() { return Service<BannerControl2::State>(); }
}  // namespace

Ref<BannerControl2>& BannerControl2::instance() { return Shared().instance; }
std::unique_ptr<BannerView>& BannerControl2::bannerView() { return Shared().bannerView; }
bool& BannerControl2::IsLoaded() { return Shared().IsLoaded; }
bool& BannerControl2::CanShowBannerAd() { return Shared().CanShowBannerAd; }

void BannerControl2::RequestBanner() {
    if (!Service<AdPacing>().ActiveAds) return;
    State& s = Shared();
    std::string unit = Application::IsAndroid() ? Application::Info().ads.olderBanner2 : "unexpected_platform";
    s.bannerView = MobileAds::CreateBannerView(unit, AdSize::Banner(), AdPosition::Bottom);
    // The margins are added once, at request time: a view 100 pixels high and 640 wide publishes
    // 110 and 660.
    s.BannerHeight = s.bannerView->GetHeightInPixels() + 10;
    s.BannerWidth = s.bannerView->GetWidthInPixels() + 20;
    s.bannerView->OnAdLoaded = [] {
        State& state = Shared();
        // Set before anything else, since the focus and pause handlers ignore the banner until it
        // is loaded.
        state.IsLoaded = true;
        Anchor();
        if (state.CanShowBannerAd) ShowBannerAd();
        else if (state.bannerView) state.bannerView->Hide();
    };
    s.bannerView->OnAdFailedToLoad = [](const std::string& message) {
        Shared().IsLoaded = false;
        Debug::Log("HandleFailedToReceiveAd event received with message: " + message);
    };
    s.bannerView->OnAdOpening = [] {
        State& state = Shared();
        if (!state.CanShowBannerAd && state.bannerView) state.bannerView->Hide();
        Anchor();
        Debug::Log("HandleAdOpened event received");
    };
    s.bannerView->OnAdClosed = [] { Debug::Log("HandleAdClosed event received"); };
    // Built by the shared rules like every other request of the game.
    s.bannerView->LoadAd(AdRequestRules::Build());
}

void BannerControl2::Anchor() {
    if (BannerView* view = bannerView().get()) view->SetPosition(AdPosition::Bottom);
}

void BannerControl2::ShowBannerAd() {
    State& s = Shared();
    // When showing is not allowed, showGui keeps its value too, so the published state does not
    // claim a banner.
    if (!s.CanShowBannerAd) return;
    s.showGui = true;
    Anchor();
    if (s.bannerView) s.bannerView->Show();
}

// CanShowBannerAd stays as it was, so a load that finishes later may show the banner again.
void BannerControl2::HideBannerAd() {
    State& s = Shared();
    s.showGui = false;
    if (s.bannerView) s.bannerView->Hide();
}

void BannerControl2::OnApplicationFocus(bool focused) {
    if (!focused || !IsLoaded()) return;
    Anchor();
    // Anchored at once and again 0.3 seconds later, so a position lost in between is put right.
    StartCoroutine(ResetPozition());
}

void BannerControl2::OnApplicationPause(bool) {
    if (IsLoaded()) Anchor();
}

Routine BannerControl2::ResetPozition() {
    co_await WaitForSeconds{0.3};
    Anchor();
}

}  // namespace pp
