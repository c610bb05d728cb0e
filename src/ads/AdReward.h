#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/Ads.h"
#include "platform/Component.h"
#include "platform/Routine.h"

namespace pp {

template <class C> class TypeBuilder;

// Keeps one rewarded ad and shows it on demand, reporting through two callbacks: OnRewardComplete
// once the reward is earned, OnRewardNotAvailable when no ad can be shown. Like the interstitial,
// the SDK's callbacks only log and set flags; the frame tick does the work. A caller registers the
// callbacks, calls Request once (when its screen starts) and later Show.
class AdReward : public Component {
public:
    AdReward();

    std::string adUnitId;  // the production rewarded unit (a build setting) unless scene data says
    std::string adTestId = "ca-app-pub-3940256099942544/5224354917";
    float timeoutSeconds = 6.0f;
    std::unique_ptr<RewardedAd> ad;
    std::function<void()> OnRewardNotAvailable;  // kept after it runs
    std::function<void()> OnRewardComplete;      // cleared after it runs
    bool flagClose = false;
    bool flagTimeout = false;
    bool onTimeout = false;
    bool flagComplete = false;

    void Request();
    void Show();

    static void Bind(TypeBuilder<AdReward>& t);
    void Update() override;
    double UpdateDueIn() const override { return flagTimeout || flagComplete || flagClose ? 0 : kNotDue; }

private:
    Routine TimeoutAd();
    Routine OnComplete();
};

}  // namespace pp
