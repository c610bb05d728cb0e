/*
 * Drives a banner view through its life: Request replaces the old view and starts a load, whose
 * callbacks either record the height and apply the wanted visibility or start a wait that ends in
 * a new Request. The `hidden` and `onTimeout` flags link these steps, and OnGUI paints the strip
 * from the shared height.
 */
#include "ads/AdBanner.h"

#include "ads/AdMob.h"
#include "ads/AdRequestRules.h"
#include "platform/GUI.h"
#include "platform/Registry.h"
#include "platform/Runtime.h"

namespace pp {

AdBanner::AdBanner() {
    if (Runtime::Exists()) adUnitId = Application::Info().ads.banner;
}

float& AdBanner::bannerHeight() { return Service<State>().bannerHeight; }

void AdBanner::SetHidden(bool value) {
    if (!ad) {
        hidden = true;
        return;
    }
    if (value) {
        hidden = true;
        ad->Hide();
    } else {
        // Show gives false when ads are off, so the banner then stays marked hidden and OnGUI
        // paints no strip.
        hidden = !Show();
    }
}

bool AdBanner::Show() {
    if (!AdMob::AdsOn()) return false;
    ad->Show();
    return true;
}

void AdBanner::DestroyView() {
    if (!ad) return;
    ad->Destroy();
    ad.reset();
}

void AdBanner::Request() {
    if (!AdMob::AdsOn()) {
        DestroyView();
        return;
    }
    // A retry is already coming, so another request now would only add a load beside it.
    if (onTimeout) return;
    DestroyView();
    Debug::Log("Requesting banner ad...");
    ad = MobileAds::CreateBannerView(AdRequestRules::UnitId(adTestId, adUnitId), AdSize::Banner(), AdPosition::Bottom);
    AdRequest request = AdRequestRules::Build();
    // The callbacks are set before LoadAd, so an answer that comes during the call is not lost.
    ad->OnAdLoaded = [this] { OnLoaded(); };
    ad->OnAdFailedToLoad = [this](const std::string& message) { OnFailedToLoad(message); };
    ad->LoadAd(request);
}

void AdBanner::OnLoaded() {
    Debug::Log("Loaded banner ad");
    bannerHeight() = ad ? ad->GetHeightInPixels() : 0;
    // Hides a banner that was marked hidden while it loaded, shows one that was marked visible.
    SetHidden(hidden);
}

void AdBanner::OnFailedToLoad(const std::string& message) {
    Debug::Log("Failed to load banner ad: " + message);
    StartCoroutine(TimeoutAd());
}

Routine AdBanner::TimeoutAd() {
    Debug::Log("Timing out banner...");
    onTimeout = true;
    co_await WaitForSeconds{timeoutSeconds};
    Debug::Log("Finish timeout for banner");
    // Must come before Request, which returns early while this flag is set.
    onTimeout = false;
    Request();
}

void AdBanner::OnGUI() {
    if (hidden || !ad || blackTex.Empty()) return;
    const float height = bannerHeight();
    // With a screen 1920 high and a banner of 150, the strip starts at 1770.
    GUI::DrawTexture({0, Screen::Height() - height, Screen::Width(), height}, blackTex.path);
}

void AdBanner::OnApplicationQuit() { DestroyView(); }

void AdBanner::Bind(TypeBuilder<AdBanner>& t) {
    t.Field("adUnitId", &AdBanner::adUnitId)
        .Field("adTestId", &AdBanner::adTestId)
        .Field("timeoutSeconds", &AdBanner::timeoutSeconds)
        .Field("blackTex", &AdBanner::blackTex)
        .Method("Request", &AdBanner::Request)
        .Method("SetHidden", &AdBanner::SetHidden);
}

}  // namespace pp
