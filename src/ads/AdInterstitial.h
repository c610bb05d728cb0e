#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/Ads.h"
#include "platform/Component.h"
#include "platform/Routine.h"

namespace pp {

template <class C> class TypeBuilder;

// Keeps one interstitial ready and shows it on demand. A caller that continues only after the ad
// registers the one-shot OnInterstitialClose and calls Show: the callback runs exactly once per
// Show, whether an ad was shown or not. The SDK's callbacks only log and set flags; the frame tick
// turns them into the routines below.
class AdInterstitial : public Component {
public:
    AdInterstitial();

    std::string adUnitId;  // the production interstitial unit (a build setting) unless scene data says
    std::string adTestId = "ca-app-pub-3940256099942544/1033173712";
    float timeoutSeconds = 6.0f;
    // The one-shot callback of the current attempt, one for the whole launch.
    struct State {
        std::function<void()> OnInterstitialClose;
    };
    static std::function<void()>& OnInterstitialClose();
    std::unique_ptr<InterstitialAd> ad;
    bool flagTimeout = false;  // a load failed: TimeoutAd starts at the next tick
    bool onTimeout = false;    // the retry wait is on; requests are refused meanwhile
    bool flagClose = false;    // the ad closed: OnAdClosed starts at the next tick

    void Request();
    // Shows the loaded ad; with ads off or nothing loaded the callback runs at once. An error while
    // showing runs the callback, then goes on to the caller.
    void Show();

    static void Bind(TypeBuilder<AdInterstitial>& t);
    void Update() override;
    double UpdateDueIn() const override { return flagClose || flagTimeout ? 0 : kNotDue; }
    void OnApplicationQuit() override;

private:
    int clicksAtShow_ = 0;  // the click counter when the current ad was shown
    void Close();
    void DestroyAd();
    Routine OnAdClosed();
    Routine TimeoutAd();
};

}  // namespace pp
