// The two camera buttons: what the picture shows (no banner, no overlays), when the screen is read,
// what comes back afterwards, the permission answers, the names, and saves that fail.
#include "CaptureFixture.h"
#include "ads/AdMob1.h"
#include "export/CaptureNames.h"
#include "export/PicturePace.h"
#include "platform/Animator.h"
#include "platform/Runtime.h"

namespace pp::test {
namespace {

struct Variant {
    const char* name;
    bool screenShot;  // else CaptureScreen
};
const Variant kVariants[] = {{"ScreenShot", true}, {"CaptureScreen", false}};
void PrintTo(const Variant& v, std::ostream* os) { *os << v.name; }

class Camera : public CaptureFixture, public ::testing::WithParamInterface<Variant> {
protected:
    bool screenShot() const { return GetParam().screenShot; }
    void OpenCamera() { Open(screenShot() ? ScreenShotScreen() : CaptureScreenScreen()); }
    // Nothing of the screen is hidden: the overlays as they were, the banner up.
    void ExpectNothingHidden() {
        EXPECT_TRUE(ImageOn("Canvas/Row"));
        EXPECT_TRUE(ImageOn("Canvas/Camera"));
        EXPECT_FALSE(ImageOn("Canvas/Off")) << "left as it was";
        EXPECT_TRUE(Object("Canvas/Tools/Tool0")->ActiveSelf());
        EXPECT_TRUE(Object("Canvas/Tools/Tool1")->ActiveSelf());
        EXPECT_FALSE(Banner().Hidden());
        EXPECT_TRUE(ManagerBannerAd().visible);
    }
};

std::string VariantName(const ::testing::TestParamInfo<Variant>& info) { return info.param.name; }

TEST_P(Camera, ThePictureIsReadAfterAFrameDrawnWithoutTheBannerAndTheOverlays) {
    OpenCamera();
    RecordReads();
    ASSERT_FALSE(Banner().Hidden());
    const uint64_t pressFrame = rt().FrameCount() + 1;
    PressCamera();

    ASSERT_EQ(reads.size(), 1u) << "read at the end of the frame of the press";
    const AtRead& r = reads[0];
    EXPECT_EQ(r.frame, pressFrame);
    EXPECT_TRUE(Shows(r, "Canvas/Backdrop"));
    for (const char* hider : {"Canvas/Row", "Canvas/Camera", "Canvas/Off"}) EXPECT_FALSE(Shows(r, hider)) << hider;
    EXPECT_FALSE(Shows(r, "GUI")) << "the banner's strip";
    EXPECT_TRUE(r.bannerHidden);
    EXPECT_FALSE(r.bannerViewVisible);
    EXPECT_EQ(Shows(r, "Canvas/Tools/Tool0"), screenShot()) << "the tagged overlays go with the second camera";
    EXPECT_EQ(Shows(r, "Canvas/Tools/Tool1"), screenShot());

    ASSERT_EQ(album().saved.size(), 1u);
    const FakeGallery::Saved& picture = album().saved[0];
    EXPECT_EQ(picture.album, "Pictures/Petal Press");
    EXPECT_EQ(picture.fileName, screenShot() ? "2026-12-23 10-30-00-0.png" : "Screen 2026-12-23 at 10.30.00.png");
    EXPECT_EQ(picture.picture.width, 1080);
    EXPECT_EQ(picture.picture.height, 1920);
    EXPECT_FALSE(ImageOn("Canvas/Row")) << "back only at the end of the next frame";
    EXPECT_FALSE(Object("Canvas/Flash")->ActiveSelf());

    Step();
    EXPECT_TRUE(ImageOn("Canvas/Row"));
    EXPECT_TRUE(ImageOn("Canvas/Camera"));
    EXPECT_TRUE(ImageOn("Canvas/Off")) << "every hider is on afterwards, also one that was off";
    EXPECT_TRUE(Object("Canvas/Tools/Tool0")->ActiveSelf());
    EXPECT_TRUE(Object("Canvas/Tools/Tool1")->ActiveSelf());
    EXPECT_FALSE(Banner().Hidden());
    EXPECT_TRUE(ManagerBannerAd().visible);
    EXPECT_TRUE(Object("Canvas/Flash")->ActiveSelf());
    EXPECT_EQ(Comp<Animator>("Canvas/Flash")->CurrentState(), "Flash");
    EXPECT_EQ(Shutters(), screenShot() ? 1 : 0) << "only the first camera has a shutter";
    ExpectCleanLog();
}

// The permission to write to the album, as one table: held, refused, and answered while the
// camera waits (the first camera waits 0.1 s and looks again; the second looks again at once, so
// the player presses once more after allowing).
struct PermissionCase {
    const char* name;
    bool screenShot;
    FakePermissions::Mode mode;
    bool answerWithinTheWait;  // AnswersLater: allowed before the first camera looks again
    int picturesAtOnce;        // after the press and a second
    bool pressAgainAfterAllowing;
};
const PermissionCase kPermissionCases[] = {
    {"ScreenShotHeld", true, FakePermissions::Mode::Granted, false, 1, false},
    {"ScreenShotRefused", true, FakePermissions::Mode::Denied, false, 0, false},
    {"ScreenShotAllowedWithinTheWait", true, FakePermissions::Mode::AnswersLater, true, 1, false},
    {"ScreenShotAllowedTooLate", true, FakePermissions::Mode::AnswersLater, false, 0, true},
    {"CaptureScreenHeld", false, FakePermissions::Mode::Granted, false, 1, false},
    {"CaptureScreenRefused", false, FakePermissions::Mode::Denied, false, 0, false},
    {"CaptureScreenAllowedThenPressedAgain", false, FakePermissions::Mode::AnswersLater, true, 0, true},
};

void PrintTo(const PermissionCase& c, std::ostream* os) { *os << c.name; }

class Permission : public CaptureFixture, public ::testing::WithParamInterface<PermissionCase> {};

TEST_P(Permission, PicturesComeOnlyWithThePermission) {
    const PermissionCase& c = GetParam();
    prompt().mode = c.mode;
    Open(c.screenShot ? ScreenShotScreen() : CaptureScreenScreen());
    RecordReads();
    const double pressTime = rt().Time() + kDt;
    PressCamera();
    if (c.answerWithinTheWait) prompt().Answer(true);
    EXPECT_EQ(prompt().requests.size(), c.mode == FakePermissions::Mode::Granted ? 0u : 1u);
    if (!prompt().requests.empty()) {
        EXPECT_EQ(prompt().requests[0], "android.permission.WRITE_EXTERNAL_STORAGE");
    }
    // Whatever the answer, nothing is hidden until the permission is seen to be held.
    if (c.picturesAtOnce == 0) {
        EXPECT_TRUE(ImageOn("Canvas/Row"));
        EXPECT_FALSE(Banner().Hidden());
    }
    StepSeconds(1);
    EXPECT_EQ(static_cast<int>(album().saved.size()), c.picturesAtOnce);
    EXPECT_EQ(static_cast<int>(reads.size()), c.picturesAtOnce);
    if (c.screenShot && c.answerWithinTheWait) {
        EXPECT_GE(reads.at(0).time - pressTime, 0.1 - 1e-6) << "read once the wait is over, without a second press";
    }
    EXPECT_TRUE(ImageOn("Canvas/Row"));
    EXPECT_TRUE(Object("Canvas/Tools/Tool0")->ActiveSelf());
    EXPECT_FALSE(Banner().Hidden());
    EXPECT_EQ(Comp<Animator>("Canvas/Flash")->CurrentState(), c.picturesAtOnce > 0 ? "Flash" : "") << "the flash came with the picture";

    if (c.pressAgainAfterAllowing) {
        if (!c.answerWithinTheWait) prompt().Answer(true);
        PressCamera();
        Step();
        EXPECT_EQ(album().saved.size(), 1u) << "a press once it is allowed takes the picture";
        EXPECT_EQ(prompt().requests.size(), 1u) << "and asks no more";
    }
    ExpectCleanLog();
}

// A save known to have failed is no success: it is logged, and there is no flash and no shutter;
// the screen comes back all the same.
TEST_P(Camera, AFailedSaveGetsNoFlashAndNoShutter) {
    OpenCamera();
    album().failWith = "cannot write in /home/ana/Pictures/Petal Press: No space left on device";
    PressCamera();
    Step();
    EXPECT_EQ(album().attempts, 1);
    EXPECT_TRUE(album().saved.empty());
    EXPECT_TRUE(backend.LogContains("Could not save the picture: cannot write in /home/ana/Pictures/Petal Press: No space left on device"));
    EXPECT_FALSE(Object("Canvas/Flash")->ActiveSelf());
    EXPECT_EQ(Shutters(), 0);
    EXPECT_TRUE(ImageOn("Canvas/Row"));
    EXPECT_TRUE(ImageOn("Canvas/Off"));
    EXPECT_TRUE(Object("Canvas/Tools/Tool1")->ActiveSelf());
    EXPECT_FALSE(Banner().Hidden());
    ASSERT_EQ(rt().Failures().Count(), 1u) << "said aloud, for the player";
    EXPECT_EQ(rt().Failures().Recent().back().kind, Mishap::Kind::Picture);
    album().failWith.clear();
    StepSeconds(PicturePace::kSeconds);
    PressCamera();
    Step();
    EXPECT_EQ(album().saved.size(), 1u) << "the button is ready for another try";
}

// However fast the taps come, a camera takes one picture a second: the album is the child's.
TEST_P(Camera, TakesAtMostOnePictureASecond) {
    OpenCamera();
    for (int i = 0; i < 10; ++i) PressCamera();  // a frame each
    StepSeconds(0.3);
    for (int i = 0; i < 5; ++i) PressCamera();  // still within the second
    EXPECT_EQ(album().saved.size(), 1u) << "a flurry of taps within the second";
    StepSeconds(0.2);
    PressCamera();
    Step();
    EXPECT_EQ(album().saved.size(), 2u) << "the next second, the next picture";
    EXPECT_TRUE(ImageOn("Canvas/Row")) << "and everything came back";
    EXPECT_FALSE(Banner().Hidden());
}

// Nothing is read while a full-screen ad covers the screen: no ad reaches the album that way either.
TEST_P(Camera, NoPictureIsTakenWhileAFullScreenAdIsUp) {
    OpenCamera();
    fake->Last(AdFormat::Interstitial).showing = true;
    PressCamera();
    Step();
    EXPECT_TRUE(album().saved.empty());
    EXPECT_EQ(backend.ScreenReads(), 0);
    EXPECT_TRUE(backend.LogContains("Could not save the picture: a full-screen ad covers the screen"));
    EXPECT_FALSE(Object("Canvas/Flash")->ActiveSelf());
    EXPECT_TRUE(ImageOn("Canvas/Row"));
    EXPECT_FALSE(Banner().Hidden());
}

TEST_P(Camera, TheBannerComesBackAlsoWhenItWasHiddenBeforeThePress) {
    OpenCamera();
    BannerAddControl::HideBanner2();
    PressCamera();
    Step();
    EXPECT_EQ(album().saved.size(), 1u);
    EXPECT_FALSE(Banner().Hidden());
    EXPECT_TRUE(ManagerBannerAd().visible);
}

// Leaving the screen between the picture and the return of the overlays still gives the banner
// back: no later screen is left without it by a capture cut short.
TEST_P(Camera, ACaptureCutShortGivesTheBannerBack) {
    OpenCamera();
    AddScene("Other", R"({"objects": [{"name": "Canvas"}]})");
    PressCamera();
    ASSERT_TRUE(Banner().Hidden());
    rt().LoadSceneNow("Other");
    Step();
    EXPECT_FALSE(Banner().Hidden());
    EXPECT_TRUE(ManagerBannerAd().visible);
    EXPECT_EQ(album().saved.size(), 1u);
}

// Without a live ad manager the banner cannot be hidden, so no picture is taken and nothing is
// hidden: no ad can reach the album.
TEST_P(Camera, WithoutALiveAdManagerNoPictureIsTaken) {
    OpenCamera();
    DestroyImmediate(Manager().gameObject());
    backend.ClearLog();
    PressCamera();
    Step();
    EXPECT_TRUE(album().saved.empty());
    EXPECT_EQ(backend.ScreenReads(), 0);
    EXPECT_TRUE(ImageOn("Canvas/Row"));
    EXPECT_TRUE(Object("Canvas/Tools/Tool0")->ActiveSelf());
    EXPECT_FALSE(Object("Canvas/Flash")->ActiveSelf());
}

INSTANTIATE_TEST_SUITE_P(BothCameras, Camera, ::testing::ValuesIn(kVariants), VariantName);
INSTANTIATE_TEST_SUITE_P(BothCameras, Permission, ::testing::ValuesIn(kPermissionCases),
                         [](const ::testing::TestParamInfo<PermissionCase>& info) { return std::string(info.param.name); });

TEST(CaptureNames, TheFileNameIsTheLocalTimeWithItsMilliseconds) {
    struct Case {
        LocalDateTime t;
        const char* name;
    };
    const Case cases[] = {
        {{2024, 3, 3, 14, 5, 9, 42}, "2024-03-03 14-05-09-42.png"},
        {{2024, 3, 3, 14, 5, 9, 7}, "2024-03-03 14-05-09-7.png"},
        {{2024, 3, 3, 14, 5, 9, 0}, "2024-03-03 14-05-09-0.png"},
        {{2025, 12, 31, 23, 59, 59, 999}, "2025-12-31 23-59-59-999.png"},
        {{2026, 1, 2, 0, 0, 0, 100}, "2026-01-02 00-00-00-100.png"},
    };
    for (const Case& c : cases) EXPECT_EQ(CaptureNames::FileName(c.t), c.name);
}

class ScreenShotPicture : public CaptureFixture {};

TEST_F(ScreenShotPicture, TwoCapturesInOneSecondDifferOnlyByTheMilliseconds) {
    Open(ScreenShotScreen());
    backend.SetNow({2024, 3, 3, 14, 5, 9, 42});
    PressCamera();
    StepSeconds(PicturePace::kSeconds);  // one picture a second (the clock is the test's)
    backend.SetNow({2024, 3, 3, 14, 5, 9, 7});
    PressCamera();
    Step();
    ASSERT_EQ(album().saved.size(), 2u);
    EXPECT_EQ(album().saved[0].fileName, "2024-03-03 14-05-09-42.png");
    EXPECT_EQ(album().saved[1].fileName, "2024-03-03 14-05-09-7.png");
}

// The picture is as large as the screen and stored upright, also where the screen is read from
// its bottom-left corner with the rows bottom-up.
TEST_F(ScreenShotPicture, ThePictureIsTheScreensSizeAndUpright) {
    backend.SetScreenSize({720, 1280});
    Open(ScreenShotScreen());
    PressCamera();
    ASSERT_EQ(album().saved.size(), 1u);
    EXPECT_EQ(album().saved[0].picture.width, 720);
    EXPECT_EQ(album().saved[0].picture.height, 1280);

    RgbImage bottomUp;
    bottomUp.width = 2;
    bottomUp.height = 3;
    bottomUp.rowsFromBottom = true;
    // Row 0 of the read is the bottom of the screen (blue), its last row the top (red).
    bottomUp.pixels = {0, 0, 255, 0, 0, 255, 0, 255, 0, 0, 255, 0, 255, 0, 0, 255, 0, 0};
    backend.screenPicture = bottomUp;
    StepSeconds(PicturePace::kSeconds);
    PressCamera();
    ASSERT_EQ(album().saved.size(), 2u);
    const RgbImage& stored = album().saved[1].picture;
    EXPECT_FALSE(stored.rowsFromBottom);
    EXPECT_EQ(stored.pixels, (std::vector<uint8_t>{255, 0, 0, 255, 0, 0, 0, 255, 0, 0, 255, 0, 0, 0, 255, 0, 0, 255}));
}

class CaptureScreenOverlays : public CaptureFixture {};

// The object tagged "Banner" is scene data: without it, or with too few children, the error is
// logged and the picture is taken all the same.
TEST_F(CaptureScreenOverlays, AMissingTaggedObjectIsLoggedAndThePictureTaken) {
    struct Case {
        bool tagged;
        int children;
        const char* hideError;
        const char* showError;
    };
    const Case cases[] = {
        {false, 0, "CaptureScreen: cannot hide the overlays: no object is tagged Banner",
         "CaptureScreen: cannot show the overlays: no object is tagged Banner"},
        {true, 1, "CaptureScreen: cannot hide the overlays: the object tagged Banner has no child 1",
         "CaptureScreen: cannot show the overlays: the object tagged Banner has no child 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hideError);
        Relaunch();
        Manager().Initialize();
        fake->FinishLoad(ManagerBannerAd());
        Step();
        BannerAddControl::ShowBanner2();
        const std::string name = "Screen" + std::to_string(c.children) + (c.tagged ? "t" : "u");
        AddScene(name, CaptureScreenScreen(c.tagged, c.children));
        Load(name);
        Step();
        album().saved.clear();
        RecordReads();
        reads.clear();
        PressCamera();
        EXPECT_TRUE(backend.LogContains(c.hideError));
        ASSERT_EQ(reads.size(), 1u);
        if (c.tagged) {
            EXPECT_FALSE(Shows(reads[0], "Canvas/Tools/Tool0")) << "the child there is hidden";
        }
        Step();
        EXPECT_TRUE(backend.LogContains(c.showError));
        EXPECT_EQ(album().saved.size(), 1u);
        if (c.tagged) {
            EXPECT_TRUE(Object("Canvas/Tools/Tool0")->ActiveSelf());
        }
        EXPECT_TRUE(Object("Canvas/Flash")->ActiveSelf());
    }
}

// The older banner script's own view is hidden for the picture and shown after it; no shipped
// screen has one, and then only its flag changes.
TEST_F(CaptureScreenOverlays, TheOlderBannerScriptsViewIsHiddenWhenThereIsOne) {
    Open(CaptureScreenScreen());
    RecordReads();
    bool olderShownAtRead = true;
    backend.onScreenRead = [&] { olderShownAtRead = AdMob1::Shown(); };
    PressCamera();
    EXPECT_FALSE(olderShownAtRead);
    Step();
    EXPECT_TRUE(AdMob1::Shown());
    ASSERT_EQ(album().saved.size(), 1u);

    AdMob1::RequestBanner();
    FakeAds::Ad& older = fake->Last(AdFormat::Banner);
    bool olderVisibleAtRead = true;
    backend.onScreenRead = [&] { olderVisibleAtRead = older.visible; };
    StepSeconds(PicturePace::kSeconds);
    PressCamera();
    EXPECT_FALSE(olderVisibleAtRead);
    Step();
    EXPECT_TRUE(older.visible);
    EXPECT_EQ(album().saved.size(), 2u);
    ExpectCleanLog();
}

}  // namespace
}  // namespace pp::test
