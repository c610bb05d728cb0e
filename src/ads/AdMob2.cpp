/*
 * Keeps one shared interstitial and lets its end drive the change of scene. A close, or a failed
 * load while scene 1 is active, leads to MoveOn, which clears the playing flag, takes the cover
 * away, loads the scene number kept in AdHandOver and requests the next ad.
 */
#include "ads/AdMob2.h"

#include <exception>
#include <stdexcept>

#include "ads/AdHandOver.h"
#include "ads/AdRequestRules.h"
#include "platform/GameObject.h"
#include "platform/Runtime.h"

namespace pp {

std::unique_ptr<InterstitialAd>& AdMob2::interstitial() { return Service<State>().interstitial; }

void AdMob2::RequestInterstitial() {
    std::string unit = Application::IsDevelopmentBuild() ? "ca-app-pub-3940256099942544/1033173712" : Application::Info().ads.olderInterstitial;
    std::unique_ptr<InterstitialAd>& interstitial = AdMob2::interstitial();
    interstitial = MobileAds::CreateInterstitialAd(unit);
    // Built by the shared rules like every other request of the game.
    interstitial->LoadAd(AdRequestRules::Build());
    interstitial->OnAdLoaded = [] { Debug::Log("HandleAdLoaded event received"); };
    interstitial->OnAdFailedToLoad = [](const std::string& message) {
        Debug::Log("HandleFailedToReceiveAd event received with message: " + message);
        // A failed load moves the game on in scene 1 alone; in other scenes it is just logged and
        // the current scene stays.
        if (SceneManager::ActiveSceneNumber() == 1) MoveOn();
    };
    interstitial->OnAdOpening = [] { Debug::Log("HandleAdOpened event received"); };
    interstitial->OnAdClosed = [] { OnClosed(); };
    interstitial->OnAdLeavingApplication = [] { Debug::Log("HandleAdLeftApplication event received"); };
}

void AdMob2::OnClosed() {
    Debug::Log("HandleAdClosed event received");
    MoveOn();
}

void AdMob2::MoveOn() {
    AdHandOver& handOver = Service<AdHandOver>();
    handOver.AdIsPlayng = false;
    // Taking the cover away may fail without stopping the rest: a missing object is thrown and
    // logged right here, so the scene load and the next request below still run.
    try {
        GameObject* blackness = GameObject::FindWithTag("Blackness");
        if (!blackness) throw std::runtime_error("no object is tagged Blackness");
        GameObject* cover = blackness->GetChild(0);
        if (!cover) throw std::runtime_error("the object tagged Blackness has no child");
        cover->SetActive(false);
    } catch (const std::exception& e) {
        Debug::Log(std::string("AdMob2: ") + e.what());
    }
    SceneManager::LoadSceneAsync(handOver.Nrs);
    RequestInterstitial();
}

void AdMob2::showInterstitialAd() {
    // With no ad loaded this returns silently, and no scene change follows from it.
    if (InterstitialAd* ad = interstitial().get(); ad && ad->IsLoaded()) ad->Show();
}

}  // namespace pp
