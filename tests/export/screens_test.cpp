// The camera buttons and "keep this magazine" on the game's own screens: the pictures show the
// cover and nothing to press; the kept magazine is the one on show, drawn again alone from its
// record at the canvas's full size; which magazine a number names.
#include <algorithm>

#include "export/CaptureScreen.h"
#include "export/KeepMagazine.h"
#include "export/PictureFlight.h"
#include "export/PicturePace.h"
#include "export/ScreenShot.h"
#include "platform/Animator.h"
#include "platform/Button.h"
#include "platform/SceneLibrary.h"
#include "platform/Text.h"
#include "platform/testing/FakeGallery.h"
#include "stage/LoadReviste.h"
#include "stage/StageFixture.h"

namespace pp::test {
namespace {

// Distance between two rectangles: 0 when they touch or overlap.
float Gap(const Rect& a, const Rect& b) {
    float dx = std::max({0.0f, a.x - (b.x + b.w), b.x - (a.x + a.w)});
    float dy = std::max({0.0f, a.y - (b.y + b.h), b.y - (a.y + a.h)});
    return std::max(dx, dy);
}

// The picture-kept event of whichever picture taker is on the button.
Event<>* KeptEventOf(GameObject* button) {
    if (auto* c = button->GetComponent<ScreenShot>()) return &c->onPictureKept;
    if (auto* c = button->GetComponent<CaptureScreen>()) return &c->onPictureKept;
    if (auto* c = button->GetComponent<KeepMagazine>()) return &c->onPictureKept;
    return nullptr;
}

class Keep : public StageFixture {
public:
    // Every object a press can reach (with a button) below Canvas, active or not.
    std::vector<std::string> ButtonPaths() {
        std::vector<std::string> out;
        std::vector<GameObject*> stack{Object("Canvas")};
        while (!stack.empty()) {
            GameObject* go = stack.back();
            stack.pop_back();
            for (int i = 0; i < go->ChildCount(); ++i) stack.push_back(go->GetChild(i));
            if (go->GetComponent<Button>()) out.push_back(go->Path());
        }
        return out;
    }

protected:
    Keep() { scenes = SceneLibrary::FromDirectory(PETALPRESS_SCENE_DIR); }

    // Three saved magazines, oldest first, told apart by their title (slot 17): 1, 2, 3.
    void OpenArchiveWithThree() {
        WriteSaves(R"({"Poze":[{"Vec":[1,2,0,0,0,0,0,0,1,0,0,0,1,1,1,1,1,1,1,1,0]}, )"
                   R"({"Vec":[2,0,0,1,2,0,0,0,0,0,0,0,2,2,0,0,0,2,0,0,1]}, )"
                   R"({"Vec":[1,3,1,0,0,0,0,1,0,1,1,1,3,0,2,3,2,3,2,2,4]}]})");
        Load("Start");
        Step(2);
        Load("Archive");
        Step(2);
    }
    void Click(const std::string& path) {
        auto* b = Comp<Button>(path);
        ASSERT_TRUE(b && b->Usable()) << path;
        b->Press();
        Step();
    }
    std::string Title() { return Comp<Image>("Canvas/ArchivePanel/Cover/Title")->sprite.path; }
    std::string Page() { return Comp<Text>("Canvas/ArchivePanel/Tools/Page")->text; }
    FakeGallery& album() { return backend.gallery(); }
    void ExpectNoExceptions() {
        for (const auto& line : backend.Log()) EXPECT_EQ(line.find("Exception"), std::string::npos) << line;
    }
};

TEST_F(Keep, TheMagazineOnShowIsDrawnAloneAtFullSizeAndKept) {
    OpenArchiveWithThree();
    ASSERT_EQ(Title(), "Sprites/revista/titluri/titlu3") << "the archive opens on the newest";
    Click("Canvas/ArchivePanel/Tools/Keep");

    ASSERT_EQ(backend.OffscreenRenders().size(), 1u);
    const DrawList& list = backend.OffscreenRenders()[0];
    ASSERT_GE(list.items.size(), 10u);
    EXPECT_EQ(list.items[0].objectPath, "Paper");
    EXPECT_EQ(list.items[0].kind, DrawItem::Kind::Solid);
    EXPECT_EQ(list.items[0].rect, (Rect{0, 0, 1080, 1920}));
    EXPECT_EQ(list.items[0].color, KeepMagazine::kPaper);
    EXPECT_EQ(list.items[1].objectPath, "Canvas/ArchivePanel/Cover");
    EXPECT_EQ(list.items[1].rect, (Rect{0, 240, 1080, 1440})) << "the cover at its full size, centred";
    bool title = false;
    for (size_t i = 1; i < list.items.size(); ++i) {
        const DrawItem& item = list.items[i];
        EXPECT_EQ(item.objectPath.rfind("Canvas/ArchivePanel/Cover", 0), 0u) << item.objectPath << " is not part of the magazine";
        EXPECT_EQ(item.color.a, 1) << item.objectPath;
        title = title || item.sprite == "Sprites/revista/titluri/titlu3";
    }
    EXPECT_TRUE(title) << "the record's own title";

    ASSERT_EQ(album().saved.size(), 1u);
    EXPECT_EQ(album().saved[0].album, "Pictures/Petal Press");
    EXPECT_EQ(album().saved[0].fileName, "Magazine 2026-12-23 10-30-00-0.png");
    EXPECT_EQ(album().saved[0].picture.width, 1080);
    EXPECT_EQ(album().saved[0].picture.height, 1920);
    EXPECT_TRUE(Object("Canvas/CameraFlash")->ActiveSelf());
    EXPECT_EQ(Comp<Animator>("Canvas/CameraFlash")->CurrentState(), "Flash");
    EXPECT_EQ(backend.ScreenReads(), 0) << "the screen is not what is kept";
    ExpectNoExceptions();
}

TEST_F(Keep, EachKeepDrawsTheRecordOnShowTheSameWayEveryTime) {
    OpenArchiveWithThree();
    Click("Canvas/ArchivePanel/Next");  // round to the oldest
    ASSERT_EQ(Title(), "Sprites/revista/titluri/titlu1");
    Click("Canvas/ArchivePanel/Tools/Keep");
    StepSeconds(PicturePace::kSeconds);  // one picture a second
    Click("Canvas/ArchivePanel/Tools/Keep");
    ASSERT_EQ(backend.OffscreenRenders().size(), 2u);
    const DrawList& a = backend.OffscreenRenders()[0];
    const DrawList& b = backend.OffscreenRenders()[1];
    ASSERT_EQ(a.items.size(), b.items.size());
    for (size_t i = 0; i < a.items.size(); ++i) {
        EXPECT_EQ(a.items[i].sprite, b.items[i].sprite);
        EXPECT_EQ(a.items[i].rect, b.items[i].rect);
        EXPECT_EQ(a.items[i].flipX, b.items[i].flipX);
    }
    bool oldestTitle = false;
    for (const DrawItem& item : a.items) oldestTitle = oldestTitle || item.sprite == "Sprites/revista/titluri/titlu1";
    EXPECT_TRUE(oldestTitle);
    // Two keeps at the same moment of the clock ask for the same name: the album keeps both (its
    // own rule).
    ASSERT_EQ(album().saved.size(), 2u);
    EXPECT_EQ(album().saved[0].fileName, album().saved[1].fileName);
}

TEST_F(Keep, AFailedKeepIsLoggedAndGetsNoFlash) {
    OpenArchiveWithThree();
    album().failWith = "cannot make the folder /home/ana/Pictures/Petal Press: Permission denied";
    Click("Canvas/ArchivePanel/Tools/Keep");
    EXPECT_TRUE(backend.LogContains("Could not save the picture: cannot make the folder /home/ana/Pictures/Petal Press: Permission denied"));
    EXPECT_FALSE(Object("Canvas/CameraFlash")->ActiveSelf());
    ASSERT_EQ(rt().Failures().Count(), 1u) << "said aloud, for the player";
    EXPECT_EQ(rt().Failures().Recent().back().kind, Mishap::Kind::Export);
    album().failWith.clear();
    StepSeconds(PicturePace::kSeconds);
    Click("Canvas/ArchivePanel/Tools/Keep");
    EXPECT_EQ(album().saved.size(), 1u) << "the button is ready for another try";
}

// The page label counts as the archive shows them, newest first: the number the command line's
// --export-magazine takes.
TEST_F(Keep, ThePageLabelCountsNewestFirst) {
    OpenArchiveWithThree();
    EXPECT_EQ(Page(), "1 / 3");
    Click("Canvas/ArchivePanel/Next");
    EXPECT_EQ(Page(), "3 / 3");
    Click("Canvas/ArchivePanel/Prev");
    Click("Canvas/ArchivePanel/Prev");
    EXPECT_EQ(Page(), "2 / 3");
    EXPECT_EQ(Title(), "Sprites/revista/titluri/titlu2");
    EXPECT_EQ(*KeepMagazine::PositionOf(2, 3), static_cast<size_t>(LoadReviste::NrCurent()));
}

// What each shipped camera leaves in its picture: the screen without one thing to press (but the
// cover editor's photo thumbnails, which are the child's photos, not controls) and without ads.
TEST_F(Keep, TheShippedCamerasLeaveNothingToPressInThePicture) {
    WriteSaves(SavesOf({{0, 1}}));
    Load("Start");
    Step(2);
    struct Screen {
        const char* name;
        const char* camera;
        const char* mustShow;
    };
    for (Screen s : {Screen{"Cover", "Canvas/Camera", "Canvas/Cover/Stage/Walls"}, Screen{"Archive", "Canvas/ArchivePanel/Camera", "Canvas/ArchivePanel/Cover"}}) {
        SCOPED_TRACE(s.name);
        Load(s.name);
        Step(2);
        // The cover editor's camera waits for a photo on the cover, which then shows on its stage.
        if (std::string(s.name) == "Cover") Click("Canvas/Thumb1");
        // What is drawn over the last full-screen backdrop (the archive's panel covers the note
        // of an empty archive and its button).
        std::vector<std::string> drawnAtRead;
        backend.onScreenRead = [&] {
            for (const DrawItem& item : backend.Drawn().items) {
                if (item.objectPath.size() >= 8 && item.objectPath.compare(item.objectPath.size() - 8, 8, "Backdrop") == 0) drawnAtRead.clear();
                drawnAtRead.push_back(item.objectPath);
            }
        };
        album().saved.clear();
        Click(s.camera);
        ASSERT_EQ(album().saved.size(), 1u);
        EXPECT_EQ(album().saved[0].album, "Pictures/Petal Press");
        EXPECT_NE(std::find(drawnAtRead.begin(), drawnAtRead.end(), s.mustShow), drawnAtRead.end());
        for (const std::string& button : ButtonPaths()) {
            if (button.find("/Thumb") != std::string::npos) continue;
            EXPECT_EQ(std::find(drawnAtRead.begin(), drawnAtRead.end(), button), drawnAtRead.end()) << button << " is in the picture";
        }
        for (const std::string& path : drawnAtRead) EXPECT_EQ(path.find("Tools/Page"), std::string::npos) << "the page label";
        Step();
        EXPECT_TRUE(Object("Canvas/CameraFlash")->ActiveSelf());
        backend.onScreenRead = nullptr;
        ExpectNoExceptions();
    }
}

// The cover editor's camera is for a made cover: a tap while the opening curtain still covers the
// screen, or on a cover with no photo yet, keeps no picture of curtains or of an empty cover.
TEST_F(Keep, TheCoverCameraWaitsForTheCurtainAndAPhoto) {
    Load("Start");
    Step(2);
    Load("Cover");
    Step();
    Rect r = Object("Canvas/Camera")->ScreenRect();
    const Vec2 camera{r.x + r.w / 2, r.y + r.h / 2};
    album().saved.clear();
    Tap(camera);
    StepSeconds(0.1);
    EXPECT_TRUE(album().saved.empty()) << "a picture of the curtain";
    StepSeconds(1);
    Tap(camera);
    StepSeconds(0.1);
    EXPECT_TRUE(album().saved.empty()) << "a picture of a cover with no photo";
    Click("Canvas/Thumb1");
    Tap(camera);
    StepSeconds(0.1);
    EXPECT_EQ(album().saved.size(), 1u) << "the made cover";
    ExpectNoExceptions();
}

// Each way of keeping a picture tells the child where it went: once the picture is in the album
// (and only then), a thumbnail of the cover flies into the album icon, which goes again after.
TEST_F(Keep, AKeptPictureFliesIntoTheAlbumIcon) {
    struct Case {
        const char* screen;
        const char* button;
        const char* cover;  // what the thumbnail shows
        bool fails;
    };
    const Case cases[] = {
        {"Cover", "Canvas/Camera", "Canvas/Cover", false},
        {"Cover", "Canvas/Camera", "Canvas/Cover", true},
        {"Archive", "Canvas/ArchivePanel/Camera", "Canvas/ArchivePanel/Cover", false},
        {"Archive", "Canvas/ArchivePanel/Tools/Keep", "Canvas/ArchivePanel/Cover", false},
        {"Archive", "Canvas/ArchivePanel/Tools/Keep", "Canvas/ArchivePanel/Cover", true},
    };
    const std::string thumb = "Canvas/PictureFlight/Thumb", icon = "Canvas/PictureFlight/Album";
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.button) + (c.fails ? ", the save failing" : ""));
        backend.assets().AddClip("Sounds/voice/en/voice.saved-to-pictures", 1.6f);
        WriteSaves(SavesOf({{0, 1}}));
        Load("Start");
        Step(2);
        Load(c.screen);
        StepSeconds(1);
        if (std::string(c.screen) == "Cover") Click("Canvas/Thumb1");
        int kept = 0;
        Event<>* keptEvent = KeptEventOf(Object(c.button));
        ASSERT_NE(keptEvent, nullptr);
        keptEvent->AddListener("count", [&] { ++kept; });
        album().failWith = c.fails ? "the disk is full" : "";
        EXPECT_FALSE(Object(icon)->ActiveInHierarchy()) << "the icon shows only for a flight";
        Rect from = Object(c.cover)->ScreenRect();
        Click(c.button);
        Step(2);
        auto saidKept = [&] {
            for (const auto& v : backend.audio().Playing())
                if (v.clip == "Sounds/voice/en/voice.saved-to-pictures") return true;
            return false;
        };
        if (c.fails) {
            EXPECT_EQ(kept, 0);
            EXPECT_FALSE(Object(thumb)->ActiveInHierarchy()) << "nothing flies for a picture not kept";
            EXPECT_FALSE(saidKept()) << "nor is it said to be kept";
            continue;
        }
        EXPECT_EQ(kept, 1) << "the picture-kept event, once";
        EXPECT_TRUE(saidKept()) << "\"Saved to your pictures\" is said";
        ASSERT_TRUE(Object(thumb)->ActiveInHierarchy());
        EXPECT_TRUE(Object(icon)->ActiveInHierarchy());
        Rect early = Object(thumb)->ScreenRect();
        EXPECT_LE(early.w, from.w + 2 * PictureFlight::kBorder);
        EXPECT_TRUE(std::any_of(backend.Drawn().items.begin(), backend.Drawn().items.end(),
                                [&](const DrawItem& it) { return it.objectPath == thumb && it.kind == DrawItem::Kind::Sprite; }))
            << "the cover drawn in the thumbnail";
        StepSeconds(PictureFlight::kFlightSeconds - 0.1);
        Rect late = Object(thumb)->ScreenRect(), album = Object(icon)->ScreenRect();
        EXPECT_LT(late.w, early.w / 2) << "it shrinks";
        EXPECT_LT(Gap(late, album), 1.0f) << "into the album icon";
        StepSeconds(PictureFlight::kAlbumSeconds);
        EXPECT_FALSE(Object(thumb)->ActiveInHierarchy());
        EXPECT_FALSE(Object(icon)->ActiveInHierarchy()) << "the icon goes again";
        ExpectNoExceptions();
    }
}

TEST(KeepMagazineNumbers, ANumberNamesAMagazineNewestFirst) {
    struct Case {
        long long n;
        size_t count;
        std::optional<size_t> position;
    };
    const Case cases[] = {
        {1, 3, 2}, {2, 3, 1}, {3, 3, 0}, {1, 1, 0}, {4, 3, std::nullopt}, {0, 3, std::nullopt},
        {-1, 3, std::nullopt}, {1, 0, std::nullopt}, {1LL << 40, 11, std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(KeepMagazine::PositionOf(c.n, c.count), c.position) << c.n << " of " << c.count;
}

}  // namespace
}  // namespace pp::test
