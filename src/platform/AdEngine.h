#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>

#include "Ads.h"

namespace pp {

enum class AdFormat { Banner, Interstitial, Rewarded };
const char* AdFormatName(AdFormat format);  // "banner", "interstitial", "rewarded"

// The inside of an ads SDK that runs in this process (the desktop simulation, the test fake): the
// ad objects the game holds are thin handles onto it, and it keeps their queued callbacks.
//
// NOTE: handles hold the engine weakly. Ad objects may outlive it (the older ad scripts keep theirs
// in statics, which live until the process ends); a handle whose engine is gone does nothing.
class AdEngine {
public:
    using Id = uint64_t;
    enum class Callback { Loaded, FailedToLoad, Opening, Closed, FailedToShow, LeavingApplication, EarnedReward };

    virtual ~AdEngine() = default;

    // What the handles ask of the engine.
    virtual void Load(Id id, const AdRequest& request) = 0;
    virtual void Forget(Id id) = 0;  // the ad object is destroyed
    virtual void SetBannerVisible(Id id, bool visible) = 0;
    virtual void Anchor(Id id, AdPosition position) = 0;
    virtual Vec2 BannerPixels(Id id) const = 0;
    virtual bool IsLoaded(Id id) const = 0;
    virtual void ShowFullScreen(Id id) = 0;

    // Makes the handle for a new ad object; `self` must own this engine.
    static std::unique_ptr<BannerView> NewBanner(const std::shared_ptr<AdEngine>& self, Id& id);
    static std::unique_ptr<InterstitialAd> NewInterstitial(const std::shared_ptr<AdEngine>& self, Id& id);
    static std::unique_ptr<RewardedAd> NewRewarded(const std::shared_ptr<AdEngine>& self, Id& id);

    void Queue(Id id, Callback what, std::string message = {}, Reward reward = {});
    // Runs every callback queued before this call, in order, each in a handler boundary; those
    // queued meanwhile wait for the next Deliver. Callbacks of destroyed objects are dropped.
    void Deliver();
    size_t Pending() const { return queue_.size(); }
    bool Alive(Id id) const { return objects_.count(id) > 0; }

private:
    template <class Base>
    friend class AdHandle;
    Id Register(AdObject* object);
    void Unregister(Id id);

    struct Queued {
        Id id;
        Callback what;
        std::string message;
        Reward reward;
    };
    std::map<Id, AdObject*> objects_;
    std::deque<Queued> queue_;
    Id next_ = 1;
};

}  // namespace pp
