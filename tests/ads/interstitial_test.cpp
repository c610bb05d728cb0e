// The interstitial: the one-shot close callback runs exactly once per Show in every case, the click
// counter restarts only when an ad is really up, and the flags become routines in their order.
#include <stdexcept>

#include "AdsFixture.h"

namespace pp::test {
namespace {

// Drives the interstitial controller through the fake SDK. Ad() is looked up on each call, so once
// a new request is made it names the new ad, not the one just closed.
class InterstitialAd : public AdsFixture {
protected:
    FakeAds::Ad& Ad() { return fake->Last(AdFormat::Interstitial); }
    // Runs a frame after finishing the load, so that the controller has taken the result in before
    // a test calls Show.
    void LoadAd() {
        fake->FinishLoad(Ad());
        Step();
    }
    // Registers a callback that counts its runs and logs "callback".
    void Register() {
        // The slot is static and emptied after each run, so a test registers again for each Show
        // whose callback it wants counted.
        AdInterstitial::OnInterstitialClose() = [this] {
            ++calls;
            Debug::Log("callback");
        };
    }
    int calls = 0;
};

TEST_F(InterstitialAd, TheCallbackRunsExactlyOncePerShowInEveryCase) {
    enum class Way { AdsOff, NotRequested, StillLoading, ShowThrows, ShownAndClosed, FailsToShowAfterAll };
    struct Case {
        const char* name;
        Way way;
        // 1 means the callback ran inside Show because no ad came up; 0 means it waits for the ad
        // to end.
        int callsRightAfterShow;
        // A successful Show zeroes the counter at once, so the 4 expected after a failed show
        // means the count must be back by then.
        int clicksAfter;  // the counter starts at 4
        std::vector<std::string> log;
    };
    const Case cases[] = {
        {"ads off", Way::AdsOff, 1, 4, {"callback"}},
        {"not requested yet", Way::NotRequested, 1, 4, {"No interstitial ad to show", "callback"}},
        {"still loading", Way::StillLoading, 1, 4, {"No interstitial ad to show", "callback"}},
        {"showing throws", Way::ShowThrows, 1, 4, {"Showing interstitial ad", "callback"}},
        {"shown and closed", Way::ShownAndClosed, 0, 0,
         {"Showing interstitial ad", "Closed interstitial ad", "Ad closed", "Requesting interstitial ad...", "callback"}},
        {"cannot be shown after all", Way::FailsToShowAfterAll, 0, 4,
         {"Showing interstitial ad", "Failed to show interstitial ad (expired)", "Ad closed", "Requesting interstitial ad...",
          "callback"}},
    };
    // LogOf keeps only these lines, so a message added to a case's expected log must be added here
    // too.
    const std::vector<std::string> watched = {"Showing interstitial ad", "No interstitial ad to show", "Closed interstitial ad",
                                              "Failed to show interstitial ad (expired)", "Ad closed",
                                              "Requesting interstitial ad...", "callback"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Ads state, click counter and callback slot are shared statics; without a new launch one
        // case would leak into the next.
        Relaunch();
        calls = 0;
        // Switching ads on without Initialize gets Show past the ads switch while no interstitial
        // has been requested. The ads-off case does neither and keeps the launch state.
        if (c.way == Way::NotRequested) AdMob::SetAdsOn(true);
        else if (c.way != Way::AdsOff) Manager().Initialize();
        if (c.way == Way::ShowThrows || c.way == Way::ShownAndClosed || c.way == Way::FailsToShowAfterAll) LoadAd();
        if (c.way == Way::ShowThrows) fake->throwOnShow = "the activity is gone";
        // Initialize logs its own "Requesting interstitial ad...", which is watched and would
        // otherwise appear ahead of the expected lines.
        backend.ClearLog();
        Register();
        if (c.way == Way::ShowThrows) {
            EXPECT_THROW(Interstitial().Show(), std::runtime_error);
            // Lets the second Show below run without the forced exception, since nothing there
            // expects one.
            fake->throwOnShow.clear();
        } else {
            Interstitial().Show();
        }
        // Checked before any frame runs, which separates a callback run inside Show from one run
        // later by the close routine.
        EXPECT_EQ(calls, c.callsRightAfterShow);
        if (c.way == Way::ShownAndClosed) fake->Close(Ad());
        if (c.way == Way::FailsToShowAfterAll) fake->FailShow(Ad(), "expired");
        // Five frames outlast the close path, which needs three from the SDK event to the
        // callback.
        Step(5);
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(SoundManager::NrClickuri(), c.clicksAfter);
        EXPECT_EQ(LogOf(watched), c.log);
        EXPECT_FALSE(AdInterstitial::OnInterstitialClose()) << "cleared once it has run";

        // Another Show without registering again runs no callback.
        Interstitial().Show();
        Step(5);
        EXPECT_EQ(calls, 1);
    }
}

TEST_F(InterstitialAd, AfterACloseTheNextAdIsRequestedTwoFramesLaterThenTheCallbackRuns) {
    Started();
    LoadAd();
    // A non-zero start, so that the 0 after Show proves a reset.
    SoundManager::NrClickuri() = 7;
    Register();
    Interstitial().Show();
    EXPECT_EQ(SoundManager::NrClickuri(), 0);
    EXPECT_EQ(calls, 0) << "not before the ad is over";
    Step(3);
    EXPECT_EQ(calls, 0);

    // Close only queues the event: the log is cleared after it, yet "Closed interstitial ad" still
    // appears during the next Step.
    fake->Close(Ad());
    backend.ClearLog();
    Step();  // the closed callback and the tick that sees its flag
    EXPECT_EQ(backend.Log(), (std::vector<std::string>{"Closed interstitial ad", "Ad closed"}));
    // The routine is waiting in this frame, so the log stays at two lines and the request count at
    // one; the third frame makes the request and then runs the callback.
    Step();
    EXPECT_EQ(backend.Log().size(), 2u);
    EXPECT_EQ(fake->Count(AdFormat::Interstitial), 1);
    Step();
    EXPECT_EQ(backend.Log(), (std::vector<std::string>{"Closed interstitial ad", "Ad closed", "Requesting interstitial ad...", "callback"}));
    // Count includes destroyed ads and LiveCount does not, so 2 and 1 together mean the old ad was
    // replaced.
    EXPECT_EQ(fake->Count(AdFormat::Interstitial), 2);
    EXPECT_EQ(fake->LiveCount(AdFormat::Interstitial), 1) << "the shown one is destroyed";
    EXPECT_EQ(calls, 1);
}

// A child who cannot read hears the way back while the ad is up, and no more once it is gone.
TEST_F(InterstitialAd, TheWayBackIsSaidWhileTheAdIsUp) {
    const std::string wayBack = "Sounds/voice/en/voice.ad.back";
    backend.assets().AddClip(wayBack, 2.0f);
    // Looks for the clip among the sounds playing now, so it turns false when the voice stops.
    auto saying = [&] {
        for (const auto& v : backend.audio().Playing())
            if (v.clip == wayBack) return true;
        return false;
    };
    Started();
    Interstitial().Show();  // nothing loaded: no ad, nothing said
    EXPECT_FALSE(saying());
    LoadAd();
    Interstitial().Show();
    EXPECT_TRUE(saying());
    fake->Close(Ad());
    Step(3);
    EXPECT_FALSE(saying());
}

TEST_F(InterstitialAd, BothFlagsInOneFrameStartTheCloseRoutineFirst) {
    Started();
    LoadAd();
    Register();
    Interstitial().Show();
    fake->Close(Ad());
    // Ad() is still the ad just closed, as nothing new was requested, so both events reach the
    // controller in the same frame.
    fake->FailLoad(Ad(), "No fill");
    backend.ClearLog();
    Step();
    EXPECT_EQ(LogOf({"Ad closed", "Timing out interstitial ad..."}), (std::vector<std::string>{"Ad closed", "Timing out interstitial ad..."}));
    // The close routine's request falls in the wait and is refused; the caller still goes on.
    Step(2);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(fake->Count(AdFormat::Interstitial), 1);
    // Only the retry at the end of the wait can raise the count to 2, because the close routine's
    // request was refused.
    StepSeconds(6);
    EXPECT_EQ(LogCount("Finish timeout for interstitial ad"), 1);
    EXPECT_EQ(fake->Count(AdFormat::Interstitial), 2);
}

TEST_F(InterstitialAd, DuringTheRetryWaitRequestsDoNothing) {
    Started();
    fake->FailLoad(Ad(), "Network error");
    Step();
    EXPECT_TRUE(backend.LogContains("Failed to load interstitial ad (Network error)"));
    EXPECT_TRUE(Interstitial().onTimeout);
    EXPECT_FALSE(Interstitial().flagTimeout) << "one flag starts one routine";
    Interstitial().Request();
    // The wait is 6 seconds: a request at 5.5 is still refused and does not prolong it, since the
    // retry has come by 6.1.
    StepSeconds(5.5);
    Interstitial().Request();
    EXPECT_EQ(fake->Count(AdFormat::Interstitial), 1);
    EXPECT_FALSE(Ad().destroyed);
    StepSeconds(0.6);
    EXPECT_EQ(fake->Count(AdFormat::Interstitial), 2);
    EXPECT_EQ(LogCount("Timing out interstitial ad..."), 1);
}

TEST_F(InterstitialAd, ACallbackRegisteredWhileTheOldOneRunsIsClearedToo) {
    Launch();
    int second = 0;
    // The running callback puts a new one in the slot. The slot is cleared after the run, so the
    // replacement is lost and second stays 0.
    AdInterstitial::OnInterstitialClose() = [&] {
        ++calls;
        AdInterstitial::OnInterstitialClose() = [&] { ++second; };
    };
    Interstitial().Show();  // ads are off: at once
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(AdInterstitial::OnInterstitialClose());
    Interstitial().Show();
    EXPECT_EQ(second, 0);

    // A callback that fails is cleared all the same, and never runs twice.
    AdInterstitial::OnInterstitialClose() = [&] {
        ++calls;
        throw std::runtime_error("the caller broke");
    };
    EXPECT_THROW(Interstitial().Show(), std::runtime_error);
    Interstitial().Show();
    // One run from the first callback and one from the throwing one; the Show in between and the
    // last Show add none.
    EXPECT_EQ(calls, 2);
}

TEST_F(InterstitialAd, AQuitOrARequestWithAdsOffDestroysTheAd) {
    Started();
    AdMob::SetAdsOn(false);
    // With ads off, Request still drops the current ad but makes no new one, so no live ad
    // remains.
    Interstitial().Request();
    EXPECT_EQ(fake->LiveCount(AdFormat::Interstitial), 0);
    AdMob::SetAdsOn(true);
    Interstitial().Request();
    EXPECT_EQ(fake->LiveCount(AdFormat::Interstitial), 1);
    rt().Quit();
    EXPECT_EQ(fake->LiveCount(AdFormat::Interstitial), 0);
}

}  // namespace
}  // namespace pp::test
