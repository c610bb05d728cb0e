// The banner: Hidden in every state, the black strip under it, its height, and the retry after a
// failed load.
#include "AdsFixture.h"

namespace pp::test {
namespace {

class BannerAd : public AdsFixture {
protected:
    FakeAds::Ad& View() { return fake->Last(AdFormat::Banner); }
    void LoadView() {
        fake->FinishLoad(View());
        Step();
    }
    std::vector<DrawItem> Strip() { return DrawnBy("GUI"); }
};

TEST_F(BannerAd, HiddenBeforeAnyViewWhileLoadingAndWithAdsOff) {
    Launch();
    // Before any view: a request to show is dropped.
    Banner().SetHidden(false);
    EXPECT_TRUE(Banner().Hidden());

    // The first Initialize cannot show it either: there is no view yet when ads switch on.
    Manager().Initialize();
    EXPECT_TRUE(Banner().Hidden());
    LoadView();
    EXPECT_FALSE(View().visible) << "a banner marked hidden is hidden again as soon as it loads";
    EXPECT_TRUE(Strip().empty());

    Banner().SetHidden(false);
    EXPECT_FALSE(Banner().Hidden());
    EXPECT_TRUE(View().visible);

    // Marked hidden while a new one loads: hidden when it arrives; marked visible: shown.
    for (bool hide : {true, false}) {
        SCOPED_TRACE(hide);
        Banner().Request();
        Banner().SetHidden(hide);
        LoadView();
        EXPECT_EQ(Banner().Hidden(), hide);
        EXPECT_EQ(View().visible, !hide);
    }

    // With ads off a request to show is refused.
    AdMob::SetAdsOn(false);
    EXPECT_TRUE(Banner().Hidden());
    Banner().SetHidden(false);
    EXPECT_TRUE(Banner().Hidden());
    EXPECT_FALSE(View().visible);
    Step();
    EXPECT_TRUE(Strip().empty());
    ExpectCleanLog();
}

TEST_F(BannerAd, TheStripIsAsHighAsTheLastLoadedBannerAndZeroBeforeTheFirst) {
    Started();
    Banner().SetHidden(false);
    ASSERT_FALSE(Banner().Hidden());
    Step();
    EXPECT_EQ(AdBanner::bannerHeight(), 0);
    ASSERT_EQ(Strip().size(), 1u);
    EXPECT_EQ(Strip()[0].rect, (Rect{0, 1920, 1080, 0}));

    LoadView();
    EXPECT_EQ(LogCount("Loaded banner ad"), 1);
    EXPECT_EQ(AdBanner::bannerHeight(), 150);
    ASSERT_EQ(Strip().size(), 1u);
    EXPECT_EQ(Strip()[0].rect, (Rect{0, 1770, 1080, 150}));
    EXPECT_EQ(Strip()[0].sprite, "Sprites/UI/black");

    // Kept across requests: while the next one loads the strip keeps its height.
    Banner().Request();
    Banner().SetHidden(false);
    Step();
    EXPECT_EQ(Strip()[0].rect, (Rect{0, 1770, 1080, 150}));
    Banner().SetHidden(true);
    Step();
    EXPECT_TRUE(Strip().empty());
}

TEST_F(BannerAd, TheBannerIsCentredAtTheBottomOverItsStrip) {
    UseSimulated(SimulatedAds::Fill::Fill, 0.5);
    Started();
    Banner().SetHidden(false);
    StepSeconds(0.6);
    auto banner = DrawnBy("Ads/Banner");
    ASSERT_FALSE(banner.empty());
    EXPECT_EQ(banner.back().sprite, "Sprites/Ads/test-banner");
    EXPECT_EQ(banner.back().rect, (Rect{60, 1770, 960, 150}));
    // The strip comes first in the drawing, so the banner lies on it, with black on both sides.
    const auto& items = backend.Drawn().items;
    auto at = [&](const std::string& path) {
        return std::find_if(items.begin(), items.end(), [&](const DrawItem& it) { return it.objectPath == path; }) - items.begin();
    };
    EXPECT_LT(at("GUI"), at("Ads/Banner"));
    EXPECT_EQ(Strip()[0].rect, (Rect{0, 1770, 1080, 150}));
}

TEST_F(BannerAd, AFailedLoadIsRetriedOnceAfterTheTimeoutAndOutsideRequestsWaitForIt) {
    Started();
    fake->FailLoad(View(), "No fill");
    Step();
    const double failedAt = rt().Time();
    EXPECT_EQ(LogOf({"Failed to load banner ad: No fill", "Timing out banner..."}),
              (std::vector<std::string>{"Failed to load banner ad: No fill", "Timing out banner..."}));
    EXPECT_TRUE(Banner().onTimeout);

    StepSeconds(3);
    Banner().Request();  // someone else asks meanwhile
    EXPECT_EQ(fake->Count(AdFormat::Banner), 1) << "refused during the wait";
    EXPECT_FALSE(View().destroyed) << "the old view stays until the next request";

    while (rt().Time() - failedAt < 6 - 1e-6) {
        EXPECT_EQ(fake->Count(AdFormat::Banner), 1) << "at " << rt().Time() - failedAt << " s";
        Step();
    }
    EXPECT_EQ(fake->Count(AdFormat::Banner), 2);
    EXPECT_TRUE(fake->All()[0].destroyed);
    EXPECT_FALSE(Banner().onTimeout);
    EXPECT_EQ(LogCount("Finish timeout for banner"), 1);
    StepSeconds(7);
    EXPECT_EQ(fake->Count(AdFormat::Banner), 2) << "one request per failure";

    // Every failure gets its own wait and retry, without limit.
    fake->FailLoad(View(), "Network error");
    Step();
    StepSeconds(6.1);
    EXPECT_EQ(fake->Count(AdFormat::Banner), 3);
}

TEST_F(BannerAd, ARequestWithAdsOffOrAQuitDestroysTheView) {
    Started();
    LoadView();
    AdMob::SetAdsOn(false);
    Banner().Request();
    EXPECT_EQ(Banner().ad, nullptr);
    EXPECT_EQ(fake->LiveCount(AdFormat::Banner), 0);
    EXPECT_EQ(fake->Count(AdFormat::Banner), 1);

    AdMob::SetAdsOn(true);
    Banner().Request();
    EXPECT_EQ(fake->LiveCount(AdFormat::Banner), 1);
    rt().Quit();
    EXPECT_EQ(fake->LiveCount(AdFormat::Banner), 0);
}

}  // namespace
}  // namespace pp::test
