// The older ad scripts, in fixture scenes (no shipped screen places the three with ads of their
// own): the banner front end, the older banner, the older interstitial and the re-anchoring banner.
#include "AdsFixture.h"
#include "ads/BannerAddControl.h"

namespace pp::test {
namespace {

class OlderScripts : public AdsFixture {
protected:
    FakeAds::Ad& ManagerBanner() {
        for (auto it = fake->All().rbegin(); it != fake->All().rend(); ++it)
            if (it->format == AdFormat::Banner && it->unit == kTestBanner) return *it;
        throw std::logic_error("the ad manager has no banner");
    }
};

TEST_F(OlderScripts, TheBannerFrontEndShowsAndHidesTheManagersBanner) {
    Started();
    fake->FinishLoad(ManagerBanner());
    Step();
    ASSERT_TRUE(Banner().Hidden());

    BannerAddControl::ShowBanner2();
    EXPECT_FALSE(Banner().Hidden());
    BannerAddControl::HideBanner2();
    EXPECT_TRUE(Banner().Hidden());

    // With ads off it stays hidden.
    AdMob::SetAdsOn(false);
    BannerAddControl::ShowBanner2();
    EXPECT_TRUE(Banner().Hidden());
    AdMob::SetAdsOn(true);  // shows it again, as the switch's writer does
    BannerAddControl::HideBanner2();

    // With the master switch off none of the four does anything.
    SoundManager::ActiveAds() = false;
    BannerAddControl::ShowBanner2();
    EXPECT_TRUE(Banner().Hidden());
    SoundManager::ActiveAds() = true;

    // Without an ad manager, showing logs the error and the caller goes on; hiding lets it through.
    DestroyImmediate(Manager().gameObject());
    backend.ClearLog();
    EXPECT_NO_THROW(BannerAddControl::ShowBanner2());
    EXPECT_TRUE(backend.LogContains("the banner cannot be shown"));
    EXPECT_THROW(BannerAddControl::HideBanner2(), NullReference);
}

TEST_F(OlderScripts, OnTheSettingsButtonsTheFrontEndLetsTheBannerShowWhenItStarts) {
    for (const char* name : {"ButtonSettings", "MenusControl", "BtnSettings", "Settings"}) {
        SCOPED_TRACE(name);
        Relaunch();
        Manager().Initialize();
        fake->FinishLoad(ManagerBanner());
        Step();
        ASSERT_TRUE(Banner().Hidden());
        // A later screen with the front end on one of its objects; the manager lives on.
        const std::string scene = std::string("With") + name;
        AddScene(scene, std::string(R"({"objects": [{"name": ")") + name + R"(", "components": [{"type": "BannerAddControl"}]}]})");
        Load(scene);
        Step();
        EXPECT_EQ(!Banner().Hidden(), std::string(name) != "Settings");
    }
}

TEST_F(OlderScripts, TheOlderBannerIsASecondViewThatLetsTheManagersBannerShow) {
    Launch("", R"({"name": "OldBanner", "components": [{"type": "AdMob1"}]})");
    // It requests when it starts, with ads on in the sound manager's switch alone.
    ASSERT_EQ(fake->Count(AdFormat::Banner), 1);
    EXPECT_EQ(AdMob1::adUnitId(), app.ads.olderBanner);
    EXPECT_EQ(AdMob1::Size(), 150);
    Manager().Initialize();
    EXPECT_EQ(fake->LiveCount(AdFormat::Banner), 2) << "its own and the manager's";
    fake->FinishLoad(ManagerBanner());
    Step();
    ASSERT_TRUE(Banner().Hidden());

    FakeAds::Ad& own = fake->All().front();
    fake->FinishLoad(own);
    Step();
    EXPECT_FALSE(Banner().Hidden()) << "its load unhides the manager's banner";

    backend.ClearLog();
    fake->FailLoad(own, "No fill");
    Step();
    EXPECT_EQ(backend.Log(), std::vector<std::string>{"HandleFailedToReceiveAd event received with message: No fill"});
    EXPECT_EQ(fake->Count(AdFormat::Banner), 2) << "no retry";
}

TEST_F(OlderScripts, TheOlderInterstitialMovesOnToTheKeptSceneWhenClosed) {
    AddScene(0, "Zero", R"({"objects": [{"name": "Nothing"}]})");
    AddScene(1, "One", R"({"objects": [{"name": "Fade", "tag": "Blackness", "children": [{"name": "Cover"}]}]})");
    AddScene(2, "Two", R"({"objects": [{"name": "Here"}]})");
    Load("One");
    Step();
    Tranzition::Nrs() = 2;
    Tranzition::AdIsPlayng() = true;
    AdMob2::RequestInterstitial();
    FakeAds::Ad& first = fake->Last(AdFormat::Interstitial);
    fake->FinishLoad(first);
    Step();
    EXPECT_TRUE(backend.LogContains("HandleAdLoaded event received"));
    AdMob2::showInterstitialAd();
    EXPECT_EQ(first.shows, 1);

    fake->Close(first);
    Step();  // the closed callback asks for scene 2 and a new interstitial
    EXPECT_TRUE(backend.LogContains("HandleAdClosed event received"));
    EXPECT_FALSE(Tranzition::AdIsPlayng());
    EXPECT_FALSE(FindAnyByPath("Fade/Cover")->ActiveSelf());
    EXPECT_EQ(fake->Count(AdFormat::Interstitial), 2);
    Step();
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Two");

    // A failed load moves on only in scene number 1; without a Blackness object the error is logged.
    for (const char* scene : {"Zero", "One"}) {
        SCOPED_TRACE(scene);
        Load(scene);
        Step();
        if (std::string(scene) == "One") DestroyImmediate(FindAnyByPath("Fade"));
        backend.ClearLog();
        fake->FailLoad(fake->Last(AdFormat::Interstitial), "No fill");
        Step(2);
        bool inOne = std::string(scene) == "One";
        EXPECT_TRUE(backend.LogContains("HandleFailedToReceiveAd event received with message: No fill"));
        EXPECT_EQ(backend.LogContains("no object is tagged Blackness"), inOne);
        EXPECT_EQ(SceneManager::ActiveSceneName(), inOne ? "Two" : "Zero");
    }
}

TEST_F(OlderScripts, TheReanchoringBannerPublishesItsSizeAndFollowsItsSwitch) {
    Launch("", R"({"name": "Banner2", "components": [{"type": "BannerControl2"}]})");
    auto* control = Comp<BannerControl2>("Banner2");
    EXPECT_EQ(BannerControl2::instance().Get(), control);
    EXPECT_EQ(fake->Count(AdFormat::Banner), 0) << "nothing requests it by itself";

    BannerControl2::RequestBanner();
    FakeAds::Ad& view = fake->Last(AdFormat::Banner);
    EXPECT_EQ(view.unit, "unexpected_platform");
    EXPECT_EQ(CanvasScript::BannerHeight(), 160);
    EXPECT_EQ(CanvasScript::BannerWidth(), 980);
    fake->FinishLoad(view);
    Step();
    EXPECT_TRUE(BannerControl2::IsLoaded());
    EXPECT_TRUE(CanvasScript::showGui());
    EXPECT_TRUE(view.visible);
    EXPECT_EQ(view.position, AdPosition::Bottom);
    const int anchored = view.anchors;

    // Regaining focus re-anchors at once and again 0.3 s later; a pause re-anchors once.
    rt().Queue({InputEvent::Kind::FocusGained});
    Step();
    EXPECT_EQ(view.anchors, anchored + 1);
    StepSeconds(0.35);
    EXPECT_EQ(view.anchors, anchored + 2);
    rt().Queue({InputEvent::Kind::Pause});
    Step();
    EXPECT_EQ(view.anchors, anchored + 3);

    BannerControl2::HideBannerAd();
    EXPECT_FALSE(CanvasScript::showGui());
    EXPECT_FALSE(view.visible);
    BannerControl2::CanShowBannerAd() = false;
    BannerControl2::ShowBannerAd();
    EXPECT_FALSE(view.visible);

    // Loaded while it may not show: hidden.
    BannerControl2::RequestBanner();
    fake->FinishLoad(fake->Last(AdFormat::Banner));
    Step();
    EXPECT_FALSE(fake->Last(AdFormat::Banner).visible);

    backend.ClearLog();
    fake->FailLoad(fake->Last(AdFormat::Banner), "No fill");
    Step();
    EXPECT_FALSE(BannerControl2::IsLoaded());
    EXPECT_EQ(backend.Log(), std::vector<std::string>{"HandleFailedToReceiveAd event received with message: No fill"});
}

TEST_F(OlderScripts, TheScreenShapeIsClassifiedWhenTheCanvasScriptIsCreated) {
    struct Case {
        Vec2 screen;
        AspectRatios expect;
    };
    const Case cases[] = {{{1080, 1920}, AspectRatios::Normal}, {{1080, 2340}, AspectRatios::High}, {{1536, 2048}, AspectRatios::Wide}};
    int n = 0;
    rt();  // one launch for the three screens
    for (const Case& c : cases) {
        SCOPED_TRACE(n);
        backend.SetScreenSize(c.screen);
        CanvasScript::AspectRatio() = AspectRatios::Wide == c.expect ? AspectRatios::Normal : AspectRatios::Wide;
        const std::string name = "Shape" + std::to_string(n++);
        AddScene(name, R"({"objects": [{"name": "Canvas", "components": [{"type": "CanvasScript"}]}]})");
        Load(name);
        EXPECT_EQ(CanvasScript::AspectRatio(), c.expect);
    }
}

}  // namespace
}  // namespace pp::test
