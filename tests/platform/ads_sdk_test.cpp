// The desktop's simulated ads SDK inside the frame: answers after the latency at the frame's ads
// point, test creatives drawn over the game, full-screen cards that keep every tap and the back
// key from the game, and the log of what would have left the device.
#include <fstream>
#include <sstream>

#include "platform/Ads.h"
#include "platform/Selectable.h"
#include "platform/Files.h"
#include "platform/Registry.h"
#include "platform/SimulatedAds.h"
#include "platform/testing/RuntimeFixture.h"

namespace pp::test {
namespace {

// A button over the whole canvas, so any tap that reached the game would click it.
const char* kBoard = R"({"objects": [{"name": "Canvas", "position": [540, 960], "size": [1080, 1920], "children": [
  {"name": "Under", "size": [1080, 1920], "components": [{"type": "Image", "sprite": "Sprites/u"}, {"type": "TouchProbe"}]}]}]})";

// What of the player's input reached the game: presses, clicks and frames with the back key.
class TouchProbe : public Selectable {
public:
    void OnPointerDown(Vec2) override { ++downs; }
    void OnPointerClick(Vec2) override { ++clicks; }
    // Adds the boolean as 0 or 1, so a frame in which the game sees no back key leaves the count
    // alone.
    void Update() override { backs += Input::BackKeyDown(); }
    int downs = 0, clicks = 0, backs = 0;
};

class SimulatedSdk : public RuntimeFixture {
protected:
    SimulatedSdk() {
        // Set in the constructor so that it is in place before SetUp loads the board, whose scene
        // text names this type.
        types = [](Registry& r) { r.Type<TouchProbe>("TouchProbe"); };
    }
    SimulatedAds& Use(SimulatedAds::Fill fill = SimulatedAds::Fill::Fill, double latency = 0.5) {
        SimulatedAdsOptions o;
        o.fill = fill;
        o.latencySeconds = latency;
        o.logFile = Files::Join(backend.DataFolder(), "ads.jsonl");
        // The backend takes ownership of the SDK, so callers only borrow the reference. Ads have
        // to be created after this call to belong to the new SDK.
        SimulatedAds& sdk = backend.UseAds(std::make_unique<SimulatedAds>(o));
        Step();  // so the new SDK knows the game time
        return sdk;
    }
    void SetUp() override {
        backend.assets().KnowEveryPicture(true);
        AddScene("Board", kBoard);
        Load("Board");
        Step();
        probe = Comp<TouchProbe>("Canvas/Under");
    }
    // Both settings can be found again in the request log, as childDirected true and as the
    // content rating among the extras.
    static AdRequest ChildRequest() {
        return AdRequest::Builder().TagForChildDirectedTreatment(true).AddExtra("max_ad_content_rating", "G").Build();
    }
    void Watch(AdObject& ad) {
        // Loading and closing carry the frame number, which lets a test check when they happened
        // and not just that they did. Handlers have to be attached before the load or show whose
        // events a test wants to see.
        ad.OnAdLoaded = [this] { events.push_back("loaded@" + std::to_string(rt().FrameCount())); };
        ad.OnAdFailedToLoad = [this](const std::string& m) { events.push_back("failed:" + m); };
        ad.OnAdOpening = [this] { events.push_back("opening"); };
        ad.OnAdClosed = [this] { events.push_back("closed@" + std::to_string(rt().FrameCount())); };
        // Failing to show belongs to full-screen ads and the reward to rewarded ones, so the casts
        // add those handlers only where they exist. A banner gets just the four above.
        if (auto* full = dynamic_cast<FullScreenAd*>(&ad))
            full->OnAdFailedToShow = [this](const std::string& m) { events.push_back("failed to show:" + m); };
        if (auto* rewarded = dynamic_cast<RewardedAd*>(&ad))
            rewarded->OnUserEarnedReward = [this](const Reward&) { events.push_back("reward"); };
    }
    void TapClose() {
        // Aims at the middle of the button's place without asking whether the button is shown,
        // which lets the rewarded test tap there too early on purpose.
        Rect r = SimulatedAds::CloseButtonRect();
        Tap({r.x + r.w / 2, r.y + r.h / 2});
    }
    std::vector<std::string> events;
    TouchProbe* probe = nullptr;
};

TEST_F(SimulatedSdk, AnswersComeAfterTheLatencyAtTheFramesAdsPointAsEachFillModeSays) {
    struct Case {
        SimulatedAds::Fill fill;
        std::string unit;
        std::string answer;
    };
    const Case cases[] = {
        {SimulatedAds::Fill::Fill, "ca-app-pub-3940256099942544/6300978111", "loaded"},
        {SimulatedAds::Fill::NoFill, "ca-app-pub-3940256099942544/6300978111", "failed:No fill"},
        {SimulatedAds::Fill::Error, "ca-app-pub-3940256099942544/6300978111", "failed:Network error"},
        {SimulatedAds::Fill::Fill, "unexpected_platform", "failed:Invalid ad unit id: unexpected_platform"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        // A new SDK for each case, since fill mode and latency are fixed when it is made.
        Use(c.fill, 0.5);
        events.clear();
        auto view = MobileAds::CreateBannerView(c.unit, AdSize::Banner(), AdPosition::Bottom);
        Watch(*view);
        view->LoadAd(ChildRequest());
        EXPECT_TRUE(events.empty()) << "never inside the game's own call";
        // The answer is due at 0.5 s. After 0.45 s nothing may have come, and the further 0.1 s
        // makes 0.55 s, just past it.
        StepSeconds(0.45);
        EXPECT_TRUE(events.empty());
        StepSeconds(0.1);
        ASSERT_EQ(events.size(), 1u);
        // Compares only the start, because a load is recorded with its frame number after the
        // word.
        EXPECT_EQ(events[0].substr(0, c.answer.size()), c.answer);
    }
}

TEST_F(SimulatedSdk, ABannerIsDrawnOverTheGameAtTheEdgeItIsAnchoredTo) {
    Use(SimulatedAds::Fill::Fill, 0.1);
    auto view = MobileAds::CreateBannerView("ca-app-pub-3940256099942544/6300978111", AdSize::Banner(), AdPosition::Bottom);
    EXPECT_EQ(view->GetHeightInPixels(), 150);
    EXPECT_EQ(view->GetWidthInPixels(), 960);
    view->LoadAd(ChildRequest());
    Step();
    EXPECT_TRUE(DrawnBy("Ads/Banner").empty()) << "nothing before it has loaded";
    StepSeconds(0.1);
    auto drawn = DrawnBy("Ads/Banner");
    ASSERT_FALSE(drawn.empty());
    EXPECT_EQ(drawn.back().sprite, "Sprites/Ads/test-banner");
    // Centred and resting on the bottom edge of the 1080 by 1920 canvas: (1080 - 960) / 2 = 60
    // from the left and 1920 - 150 = 1770 from the top. Anchored to the top, only the vertical
    // place changes, to 0.
    EXPECT_EQ(drawn.back().rect, (Rect{60, 1770, 960, 150}));
    EXPECT_EQ(backend.Drawn().items.back().objectPath, "Ads/Banner") << "drawn after the game";

    view->SetPosition(AdPosition::Top);
    Step();
    EXPECT_EQ(DrawnBy("Ads/Banner").back().rect, (Rect{60, 0, 960, 150}));
    view->Hide();
    Step();
    EXPECT_TRUE(DrawnBy("Ads/Banner").empty());
    view->Show();
    Step();
    EXPECT_FALSE(DrawnBy("Ads/Banner").empty());
    // Destroying a view that is still showing must take its banner off the screen, with no Hide
    // before it.
    view.reset();
    Step();
    EXPECT_TRUE(DrawnBy("Ads/Banner").empty());
}

TEST_F(SimulatedSdk, AFullScreenCardKeepsEveryTapAndTheBackKeyFromTheGame) {
    // With no latency, the two steps after a load are enough for the ad to be ready.
    SimulatedAds& sim = Use(SimulatedAds::Fill::Fill, 0);
    Tap({540, 900});
    ASSERT_EQ(probe->clicks, 1) << "the board takes taps while no ad is up";
    for (bool closeWithBack : {false, true}) {
        SCOPED_TRACE(closeWithBack);
        events.clear();
        // The tap above, or the last one of the previous round, has left a click behind, so the
        // counts start again from zero.
        probe->downs = probe->clicks = probe->backs = 0;
        auto ad = MobileAds::CreateInterstitialAd("ca-app-pub-3940256099942544/1033173712");
        Watch(*ad);
        ad->LoadAd(ChildRequest());
        Step(2);
        ASSERT_TRUE(ad->IsLoaded());
        ad->Show();
        // Checked before the next step: showing uses the ad up inside the call itself.
        EXPECT_FALSE(ad->IsLoaded()) << "shown once";
        Step();
        EXPECT_TRUE(sim.FullScreenAdShowing());
        EXPECT_EQ(DrawnBy("Ads/Interstitial").back().sprite, "Sprites/Ads/test-interstitial");
        EXPECT_EQ(DrawnBy("Ads/Close").back().rect, SimulatedAds::CloseButtonRect());

        Tap({540, 900});
        Tap({100, 1800});
        EXPECT_EQ(probe->downs + probe->clicks, 0);
        // Neither tap has closed the card either, so it swallows them and stays up.
        EXPECT_TRUE(sim.FullScreenAdShowing());
        // Read before the input, because handling it moves the frame count on. If the count is 40
        // here, the close must be recorded as "closed@41".
        const uint64_t closingFrame = rt().FrameCount() + 1;
        if (closeWithBack) Back();
        else TapClose();
        EXPECT_EQ(probe->backs, 0) << "the game does not see the back key";
        EXPECT_EQ(probe->downs, 0);
        EXPECT_FALSE(sim.FullScreenAdShowing());
        EXPECT_EQ(events.back(), "closed@" + std::to_string(closingFrame)) << "in the frame of the tap";
        EXPECT_TRUE(DrawnBy("Ads/Interstitial").empty());
        // The card holds input back only while it is up; the next tap is an ordinary click again.
        Tap({540, 900});
        EXPECT_EQ(probe->clicks, 1);
    }
}

TEST_F(SimulatedSdk, APressTheGameHadUnderWayWhenTheCardCameEndsWithoutAClick) {
    Use(SimulatedAds::Fill::Fill, 0);
    auto ad = MobileAds::CreateInterstitialAd("ca-app-pub-3940256099942544/1033173712");
    ad->LoadAd(ChildRequest());
    Step(2);
    // The press reaches the button before the card exists, which leaves the game waiting for a
    // release.
    Press({540, 900});
    Step();
    ASSERT_EQ(probe->downs, 1);
    ad->Show();
    Step();
    // Let go while the card covers the game. If this release, or the one after the card has
    // closed, were still paired with the earlier press, the button would count a click.
    Release({540, 900});
    Step();
    TapClose();
    Release({540, 900});
    Step();
    EXPECT_EQ(probe->clicks, 0);
}

TEST_F(SimulatedSdk, ARewardedCardCountsDownGrantsTheRewardThenOffersItsClose) {
    SimulatedAds& sim = Use(SimulatedAds::Fill::Fill, 0);
    auto ad = MobileAds::CreateRewardedAd("ca-app-pub-3940256099942544/5224354917");
    Watch(*ad);
    ad->LoadAd(ChildRequest());
    Step(2);
    ad->Show();
    Step();
    auto countdown = [&] {
        // With no countdown drawn this gives an empty string, as the last element of an empty list
        // must not be read.
        auto d = DrawnBy("Ads/Countdown");
        return d.empty() ? std::string() : d.back().text;
    };
    EXPECT_EQ(countdown(), "Reward in 3");
    EXPECT_FALSE(sim.CloseButtonShown());
    EXPECT_TRUE(DrawnBy("Ads/Close").empty());
    // Tries both ways out too early: a tap where the close button will be, then the back key.
    // Neither may end the card or reach the game.
    TapClose();
    rt().Queue({InputEvent::Kind::BackKey, {}});
    Step();
    EXPECT_TRUE(sim.FullScreenAdShowing()) << "no way out before the reward";
    // About half of the three seconds are gone and the label reads 2; the next 1.5 s bring the
    // count to its end.
    StepSeconds(1.5);
    EXPECT_EQ(countdown(), "Reward in 2");
    StepSeconds(1.5);
    EXPECT_EQ(countdown(), "Reward earned!");
    // Exactly one, as a reward granted again in later frames would pay the player twice.
    EXPECT_EQ(std::count(events.begin(), events.end(), "reward"), 1);
    EXPECT_TRUE(sim.CloseButtonShown());
    TapClose();
    EXPECT_FALSE(sim.FullScreenAdShowing());
    // Covers the whole test, including the early tap and back key that the card refused.
    EXPECT_EQ(probe->downs + probe->clicks + probe->backs, 0);
}

TEST_F(SimulatedSdk, WhatCannotBeShownFailsToShowAndADestroyedAdHearsNothing) {
    Use(SimulatedAds::Fill::Fill, 0.5);
    auto first = MobileAds::CreateInterstitialAd("ca-app-pub-3940256099942544/1033173712");
    Watch(*first);
    first->Show();
    Step();
    // The whole list is compared, so a failed show must not report an opening or a closing as
    // well.
    EXPECT_EQ(events, std::vector<std::string>{"failed to show:The ad is not ready to be shown"});

    // Destroyed while loading: its answer is dropped.
    events.clear();
    first->LoadAd(ChildRequest());
    first.reset();
    // Twice the latency, so an answer still on its way to the destroyed ad would have arrived by
    // now.
    StepSeconds(1);
    EXPECT_TRUE(events.empty());

    // A handler may destroy its own ad and make a new one in its place.
    std::unique_ptr<InterstitialAd> current = MobileAds::CreateInterstitialAd("ca-app-pub-3940256099942544/1033173712");
    int loads = 0;
    // Captures by reference, so the copies stored in successive ads share one counter and one
    // owner. The first and second loads each put a new ad in place, and the third returns early,
    // which ends the chain at three.
    std::function<void()> renew = [&] {
        ++loads;
        if (loads > 2) return;
        // Assigning here destroys the ad whose load is being reported, while its handler is still
        // running.
        current = MobileAds::CreateInterstitialAd("ca-app-pub-3940256099942544/1033173712");
        current->OnAdLoaded = renew;
        current->LoadAd(ChildRequest());
    };
    current->OnAdLoaded = renew;
    current->LoadAd(ChildRequest());
    // Three loads of 0.5 s one after another take about 1.5 s, so two seconds leave room for the
    // last.
    StepSeconds(2);
    EXPECT_EQ(loads, 3);
}

TEST_F(SimulatedSdk, EveryRequestAndInitialiseIsLoggedAsItWouldLeaveTheDevice) {
    SimulatedAds& sim = Use();
    MobileAds::Initialize("ca-app-pub-1~2");
    auto a = MobileAds::CreateRewardedAd("ca-app-pub-3/4");
    // The same key is added twice and the log must show only the later value, "1". No child tag is
    // set, which is logged as null and not as false.
    a->LoadAd(AdRequest::Builder().AddExtra("npa", "0").AddExtra("npa", "1").Build());
    auto b = MobileAds::CreateBannerView("ca-app-pub-3/5", AdSize::Banner(), AdPosition::Bottom);
    b->LoadAd(ChildRequest());
    const std::vector<std::string> expected = {
        R"({"event":"initialize","appId":"ca-app-pub-1~2"})",
        R"({"event":"request","format":"rewarded","unit":"ca-app-pub-3/4","childDirected":null,"extras":{"npa":"1"}})",
        R"({"event":"request","format":"banner","unit":"ca-app-pub-3/5","childDirected":true,"extras":{"max_ad_content_rating":"G"}})",
    };
    // No step lies between the calls and this check, so the lines have to be logged in the calls
    // themselves, in the order they were made.
    EXPECT_EQ(sim.LogLines(), expected);
    // Read while the SDK is still alive, so lines left in a buffer until it closes the file would
    // be missing.
    std::ifstream in(Files::Join(backend.DataFolder(), "ads.jsonl"));
    std::vector<std::string> file;
    for (std::string line; std::getline(in, line);) file.push_back(line);
    EXPECT_EQ(file, expected) << "written as it happens, not at the end";

    SimulatedAdsOptions bad;
    bad.logFile = Files::Join(backend.DataFolder(), "no/such/folder/ads.jsonl");
    // A log file that cannot be opened must stop the SDK from being built, so that a run cannot go
    // on without its record.
    EXPECT_THROW(SimulatedAds{bad}, std::runtime_error);
}

}  // namespace
}  // namespace pp::test
