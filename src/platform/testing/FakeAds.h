#pragma once

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "../AdEngine.h"
#include "../Ads.h"

namespace pp {

// An ads SDK in a test's hand: nothing answers by itself. The test finishes or fails loads, closes
// shown ads, grants rewards and can make Show throw; the answers are still queued and delivered at
// the frame's ads point, as the SDK's own would be. Every ad object stays listed after it is
// destroyed, with every request it loaded.
class FakeAds : public AdsSdk {
public:
    struct Ad {
        AdFormat format = AdFormat::Banner;
        std::string unit;
        AdSize size;
        AdPosition position = AdPosition::Bottom;
        AdEngine::Id id = 0;
        std::vector<AdRequest> requests;  // one per LoadAd
        bool destroyed = false;
        bool visible = true;   // banners: shown unless hidden
        bool loaded = false;   // full-screen: ready to show
        bool showing = false;
        int shows = 0;
        int anchors = 0;       // banners: SetPosition calls
    };
    struct Sent {
        AdFormat format;
        std::string unit;
        AdRequest request;
    };

    FakeAds();
    ~FakeAds() override;

    void Initialize(const std::string& appId) override { initialized.push_back(appId); }
    std::unique_ptr<BannerView> CreateBannerView(const std::string& unitId, AdSize size, AdPosition position) override;
    std::unique_ptr<InterstitialAd> CreateInterstitialAd(const std::string& unitId) override;
    std::unique_ptr<RewardedAd> CreateRewardedAd(const std::string& unitId) override;
    void Pump(double gameTime) override;
    bool FullScreenAdShowing() const override;  // a full-screen ad shown and not yet closed

    // Answers, delivered at the next ads point of a frame.
    void FinishLoad(Ad& ad);
    void FailLoad(Ad& ad, const std::string& message);
    void Close(Ad& ad);
    void FailShow(Ad& ad, const std::string& message);
    void EarnReward(Ad& ad);

    int Count(AdFormat format) const;         // objects ever created
    int LiveCount(AdFormat format) const;     // not destroyed
    Ad& Last(AdFormat format);                // the newest; throws when there is none
    const std::deque<Ad>& All() const;
    std::deque<Ad>& All();
    const std::vector<Sent>& Requests() const;  // every LoadAd of every object, in order
    size_t Pending() const;

    std::vector<std::string> initialized;  // the app ids, one per Initialize
    std::string throwOnShow;               // set: full-screen Show throws with this message
    double lastPump = -1;

private:
    class Engine;
    std::shared_ptr<Engine> engine_;
};

}  // namespace pp
