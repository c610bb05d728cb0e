// The rewarded ad, in a fixture scene of its own (no screen of the game calls it yet): its log
// lines, the two-frame delay of the reward callback and the not-available callback that stays.
#include "AdsFixture.h"

namespace pp::test {
namespace {

// Takes the rewarded ad through loading, showing, earning, closing and failing, mostly against a
// fake whose events the test sets off by hand. Such an event reaches the script in the next Step,
// and its effects are then read from the log, the number of ads requested and two counters raised
// by the callbacks. SetUp leaves the ads uninitialized, so a test calls Start before an ad can
// load.
class RewardedAd : public AdsFixture {
protected:
    void SetUp() override {
        Launch(R"({"type": "AdReward"})");
        reward = Comp<AdReward>("AdMob");
        reward->OnRewardNotAvailable = [this] { ++notAvailable; };
    }
    // Initialize has to come first: a request made while ads are off is dropped.
    void Start() {
        Manager().Initialize();
        reward->Request();
    }
    // The newest rewarded ad, so after a close it is the replacement and no longer the ad that was
    // shown.
    FakeAds::Ad& Ad() { return fake->Last(AdFormat::Rewarded); }
    void LoadAd() {
        fake->FinishLoad(Ad());
        Step();
    }
    AdReward* reward = nullptr;
    int notAvailable = 0;
    int completed = 0;
};

TEST_F(RewardedAd, ARewardEarnedAndClosedInOneFrameCompletesTwoFramesLaterAndOnlyOnce) {
    Start();
    LoadAd();
    EXPECT_TRUE(backend.LogContains("Loaded reward ad"));
    reward->OnRewardComplete = [this] { ++completed; };
    reward->Show();
    EXPECT_EQ(Ad().shows, 1);
    fake->EarnReward(Ad());
    fake->Close(Ad());
    backend.ClearLog();
    Step();
    EXPECT_EQ(backend.Log(), (std::vector<std::string>{"Reward earned", "Reward ad closed", "Requesting reward ad..."}));
    EXPECT_EQ(fake->Count(AdFormat::Rewarded), 2) << "the next one is asked for at once";
    // The Step above delivered the events, so this is the first frame of the delay and the next
    // Step is the second.
    Step();
    EXPECT_EQ(completed, 0);
    Step();
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(reward->OnRewardComplete) << "cleared: a second reward needs it registered again";

    // No callback is registered now, so this second reward has nothing to call and the count stays
    // at 1.
    LoadAd();
    reward->Show();
    fake->EarnReward(Ad());
    Step(4);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(notAvailable, 0);
}

TEST_F(RewardedAd, ClosingWithoutTheRewardOnlyRequestsTheNextOne) {
    Start();
    LoadAd();
    reward->OnRewardComplete = [this] { ++completed; };
    reward->Show();
    fake->Close(Ad());
    // Longer than the delay after a reward, so a late callback would be seen.
    Step(4);
    EXPECT_EQ(completed, 0);
    EXPECT_TRUE(reward->OnRewardComplete) << "still waiting for a reward";
    EXPECT_EQ(fake->Count(AdFormat::Rewarded), 2);
}

TEST_F(RewardedAd, NothingToShowReportsNotAvailableEveryTimeAndTheCallbackStays) {
    reward->Show();  // before any request
    EXPECT_EQ(notAvailable, 1);
    Start();
    reward->Show();  // still loading
    EXPECT_EQ(notAvailable, 2);

    fake->FailLoad(Ad(), "No fill");
    backend.ClearLog();
    Step();
    EXPECT_EQ(backend.Log(), (std::vector<std::string>{"Failed to load reward ad:No fill", "Timing out interstitial ad..."}));
    reward->Show();
    EXPECT_TRUE(backend.LogContains("Still on timeout..."));
    EXPECT_EQ(notAvailable, 3);
    EXPECT_TRUE(reward->OnRewardNotAvailable);

    reward->Request();  // refused during the wait
    EXPECT_EQ(fake->Count(AdFormat::Rewarded), 1);
    // The count goes from 1 to 2 without a call from the test: the script requests again by itself
    // when the timeout ends.
    StepSeconds(6);
    EXPECT_TRUE(backend.LogContains("Finish timeout for interstitial ad"));
    EXPECT_EQ(fake->Count(AdFormat::Rewarded), 2);
}

TEST_F(RewardedAd, AFailedShowIsRetriedAfterTheTimeout) {
    Start();
    LoadAd();
    reward->Show();
    fake->FailShow(Ad(), "expired");
    backend.ClearLog();
    Step();
    EXPECT_EQ(backend.Log(), (std::vector<std::string>{"Failed to show reward ad", "Timing out interstitial ad..."}));
    StepSeconds(6);
    EXPECT_EQ(fake->Count(AdFormat::Rewarded), 2);
}

TEST_F(RewardedAd, ARequestWithAdsOffDoesNothingAndKeepsTheCurrentAd) {
    reward->Request();
    EXPECT_EQ(fake->Count(AdFormat::Rewarded), 0);
    EXPECT_FALSE(backend.LogContains("Requesting reward ad..."));
    Start();
    // Off again with an ad already requested: the refusal has to come before the current ad is
    // given up.
    AdMob::SetAdsOn(false);
    reward->Request();
    EXPECT_EQ(fake->Count(AdFormat::Rewarded), 1);
    EXPECT_FALSE(Ad().destroyed);
}

TEST_F(RewardedAd, TheSimulatedAdCountsDownRewardsThenClosesOnItsButton) {
    UseSimulated(SimulatedAds::Fill::Fill, 0.5);
    // The cast relies on UseSimulated having put simulated ads in the backend.
    auto& sim = static_cast<SimulatedAds&>(backend.Ads());
    Start();
    // Just past the 0.5 given to UseSimulated, so the ad has loaded before Show.
    StepSeconds(0.6);
    reward->OnRewardComplete = [this] { ++completed; };
    reward->Show();
    Step();
    ASSERT_TRUE(sim.FullScreenAdShowing());
    Rect close = SimulatedAds::CloseButtonRect();
    Tap({close.x + close.w / 2, close.y + close.h / 2});
    EXPECT_TRUE(sim.FullScreenAdShowing()) << "no way out before the reward";
    StepSeconds(3);
    EXPECT_TRUE(backend.LogContains("Reward earned"));
    EXPECT_TRUE(sim.CloseButtonShown());
    Tap({close.x + close.w / 2, close.y + close.h / 2});
    EXPECT_FALSE(sim.FullScreenAdShowing());
    Step(3);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(LogCount("Requesting reward ad..."), 2);
}

}  // namespace
}  // namespace pp::test
