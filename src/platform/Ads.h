#pragma once

#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "DrawList.h"
#include "InputRouter.h"

namespace pp {

class FontMetrics;

// The mobile ads SDK as the game sees it, shaped like the SDKs phones use: an application id to
// start with, a banner view, interstitial and rewarded ad objects, and an ad request builder with
// the child-directed flag and string extras. The desktop runs an offline simulation of it
// (SimulatedAds); on Android an adapter to the phone's SDK takes its place (docs/ADS.md).
//
// NOTE: no callback ever runs inside a call of the game. The SDK queues them and delivers them on
// the main thread at one point of the frame, right after input (see Runtime.h). A callback reads
// the ad object's handler at delivery time, so handlers set after LoadAd still hear about it, and
// a handler may destroy or replace its own ad object.

// Size in density-independent pixels; the phone's density turns it into screen pixels.
struct AdSize {
    int width = 320;
    int height = 50;
    static constexpr AdSize Banner() { return {320, 50}; }
};

enum class AdPosition { Top, Bottom };

class AdRequest {
public:
    class Builder;

    // Unset when the request says nothing about it.
    std::optional<bool> ChildDirected() const { return childDirected_; }
    const std::vector<std::pair<std::string, std::string>>& Extras() const { return extras_; }
    const std::string* Extra(const std::string& key) const;

private:
    std::optional<bool> childDirected_;
    std::vector<std::pair<std::string, std::string>> extras_;
};

class AdRequest::Builder {
public:
    Builder& TagForChildDirectedTreatment(bool childDirected) {
        request_.childDirected_ = childDirected;
        return *this;
    }
    // A second value for the same key replaces the first; keys keep the order they came in.
    Builder& AddExtra(const std::string& key, const std::string& value);
    AdRequest Build() const { return request_; }

private:
    AdRequest request_;
};

struct Reward {
    std::string type;
    double amount = 0;
};

// What every ad object has. Destroy (or the destructor) makes it inert: it is no longer shown and
// none of its callbacks run afterwards, even ones already queued.
class AdObject {
public:
    virtual ~AdObject() = default;
    virtual void LoadAd(const AdRequest& request) = 0;
    virtual void Destroy() = 0;

    std::function<void()> OnAdLoaded;
    std::function<void(const std::string& message)> OnAdFailedToLoad;
    std::function<void()> OnAdOpening;
    std::function<void()> OnAdClosed;
};

// A banner anchored to a screen edge. It shows itself when it loads unless hidden.
class BannerView : public AdObject {
public:
    virtual void Show() = 0;
    virtual void Hide() = 0;
    virtual void SetPosition(AdPosition position) = 0;  // re-anchors it
    virtual float GetHeightInPixels() const = 0;        // screen pixels, from its size
    virtual float GetWidthInPixels() const = 0;
};

// A full-screen ad: shown once, then it needs a new object.
class FullScreenAd : public AdObject {
public:
    virtual bool IsLoaded() const = 0;
    // May throw when the SDK cannot even try; a failure while trying comes as OnAdFailedToShow.
    virtual void Show() = 0;

    std::function<void(const std::string& message)> OnAdFailedToShow;
};

class InterstitialAd : public FullScreenAd {
public:
    std::function<void()> OnAdLeavingApplication;
};

class RewardedAd : public FullScreenAd {
public:
    std::function<void(const Reward& reward)> OnUserEarnedReward;
};

// The SDK behind the backend. The first half is what the game calls (through MobileAds below);
// the second half is how the runtime drives it within a frame.
class AdsSdk {
public:
    virtual ~AdsSdk() = default;

    virtual void Initialize(const std::string& appId) = 0;
    virtual std::unique_ptr<BannerView> CreateBannerView(const std::string& unitId, AdSize size, AdPosition position) = 0;
    virtual std::unique_ptr<InterstitialAd> CreateInterstitialAd(const std::string& unitId) = 0;
    virtual std::unique_ptr<RewardedAd> CreateRewardedAd(const std::string& unitId) = 0;

    // Called by the runtime once a frame, right after input, with the game time: the SDK settles
    // what is due and runs its queued callbacks, each inside a handler boundary.
    virtual void Pump(double gameTime) = 0;
    // Called for each input event before the game sees it; true when the SDK took it (a
    // full-screen ad takes every pointer event and the back key while it is up).
    virtual bool TakeInput(const InputEvent& /*event*/) { return false; }
    // Adds what the SDK shows on screen after everything the game drew. A phone's SDK draws in a
    // view of its own and adds nothing.
    virtual void EmitDraw(DrawList& /*out*/, FontMetrics& /*fonts*/) {}
    virtual bool FullScreenAdShowing() const { return false; }
    // Seconds of game time after `gameTime` until Pump has something to do (an answer due, a
    // callback queued, a card on screen): 0 for the next frame, infinity for nothing. An SDK whose
    // answers arrive on threads of its own wakes the window's loop with an event instead.
    virtual double NextDueIn(double /*gameTime*/) const { return std::numeric_limits<double>::infinity(); }
};

// How game code reaches the SDK.
namespace MobileAds {
void Initialize(const std::string& appId);
std::unique_ptr<BannerView> CreateBannerView(const std::string& unitId, AdSize size, AdPosition position);
std::unique_ptr<InterstitialAd> CreateInterstitialAd(const std::string& unitId);
std::unique_ptr<RewardedAd> CreateRewardedAd(const std::string& unitId);
}  // namespace MobileAds

}  // namespace pp
