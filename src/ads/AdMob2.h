#pragma once

#include <memory>

#include "platform/Ads.h"
#include "platform/Component.h"

namespace pp {

// The older interstitial script: a static interstitial that, once closed, moves on to the scene the
// transition keeps. Nothing in the game requests or shows it; scene data may.
class AdMob2 : public Component {
public:
    // One interstitial for the whole launch.
    struct State {
        std::unique_ptr<InterstitialAd> interstitial;
    };
    static std::unique_ptr<InterstitialAd>& interstitial();

    static void RequestInterstitial();
    static void showInterstitialAd();

private:
    static void OnClosed();
    // What a close does after its log line: back to the game, on to the kept scene, a new ad.
    static void MoveOn();
};

}  // namespace pp
