// Hints for a child who is stuck: on each screen, after six seconds without a tap, the one thing
// to tap next wiggles and the chime plays, again every twelve seconds; a tap starts the wait again.
#include <algorithm>
#include <cmath>
#include <functional>

#include "StageFixture.h"
#include "platform/Button.h"
#include "platform/SceneLibrary.h"
#include "shell/StuckHint.h"

namespace pp::test {
namespace {

// The tests play the shipped scenes in stepped time and read the StuckHint component on
// Canvas/Hint and the number of chime voices started. The main test sends a table of cases through
// one timeline. Order matters within a case: reset the model, load, set up, tap aside so that the
// wait starts at a known moment, and only then note the target, its position and the chime count,
// which later checks compare against. The other two tests cover a hint that is held back, silent
// or absent.
constexpr const char* kChime = "Sounds/hint-chime";
const std::string kBar = "Canvas/CategoryPanel/View/CategoryBar";

class Hints : public StageFixture {
protected:
    Hints() {
        scenes = SceneLibrary::FromDirectory(PETALPRESS_SCENE_DIR);
        backend.assets().AddClip(kChime, 0.5f);
    }
    void Press(const std::string& path) {
        auto* b = Comp<Button>(path);
        ASSERT_TRUE(b && b->Usable()) << path;
        b->Press();
        Step();
    }
    int Chimes() {
        int n = 0;
        // Voices that have ended must still be listed, since the tests expect one more per chime
        // over many seconds while the clip lasts half a second.
        for (const auto& [id, v] : backend.audio().Voices()) n += v.clip == kChime;
        return n;
    }
    std::string Tab(int k) { return Object(kBar)->GetChild(k)->Path(); }
    // A tap on nothing in particular: the top of the backdrop.
    void TapAside() { Tap({540, 20}); }
};

TEST_F(Hints, EachScreenHintsTheOneThingToTapNext) {
    struct Case {
        const char* scene;
        const char* what;
        std::function<void()> setUp;
        // A function, not a string, because Tab() looks up a child of the loaded scene and so
        // cannot run while the table is being built.
        std::function<std::string()> target;
    };
    const Case cases[] = {
        {"DressUp", "a fresh model: the next tab", [] {}, [&] { return Tab(1); }},
        {"DressUp", "the second tab chosen: the third", [&] { Press(Tab(1)); }, [&] { return Tab(2); }},
        {"DressUp", "the page's last tab chosen: the arrow to the next page", [&] { Press(Tab(3)); },
         [] { return std::string("Canvas/CategoryPanel/NextArrow"); }},
        {"DressUp", "the way on shows", [&] { Object("Canvas/ButtonNext")->SetActive(true); },
         [] { return std::string("Canvas/ButtonNext"); }},
        {"Stage", "the way on", [] {}, [] { return std::string("Canvas/ButtonNext"); }},
        {"Photo", "no photo yet: the shutter", [] {}, [] { return std::string("Canvas/Shutter"); }},
        {"Photo", "three photos: the way on",
         [&] {
             for (int k = 0; k < 3; ++k) {
                 Press("Canvas/Shutter");
                 StepSeconds(1.2);
             }
         },
         [] { return std::string("Canvas/ButtonNext"); }},
        {"Cover", "no photo chosen: a photo", [] {}, [] { return std::string("Canvas/Thumb1"); }},
        {"Cover", "a photo chosen: Save", [&] { Press("Canvas/Thumb2"); }, [] { return std::string("Canvas/Save"); }},
    };
    Load("Start");
    Step(2);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.scene) + ": " + c.what);
        // Model state outlives a scene load, so clothes or photos from one case could otherwise
        // steer the next.
        CharacterInit::ResetChar(0);
        Load(c.scene);
        Step(2);
        c.setUp();
        TapAside();
        const std::string target = c.target();
        auto* hint = Comp<StuckHint>("Canvas/Hint");
        ASSERT_NE(hint, nullptr);
        const int chimes = Chimes();
        const Vec2 home = Object(target)->LocalPosition();

        // The looks at 5.8 and 6.2 seconds after the tap lie on either side of the six-second
        // mark.
        StepSeconds(5.8);
        EXPECT_FALSE(hint->Wiggling()) << "not before six seconds";
        EXPECT_EQ(Chimes(), chimes);
        StepSeconds(0.4);
        ASSERT_TRUE(hint->Wiggling());
        EXPECT_EQ(hint->Hinted(), target);
        EXPECT_EQ(Chimes(), chimes + 1);
        // The greatest offset over twelve frames is kept, as a single frame could catch the target
        // passing through its resting place.
        float swing = 0;
        for (int frame = 0; frame < 12; ++frame, Step())
            swing = std::max(swing, std::abs(Object(target)->LocalPosition().x - home.x));
        EXPECT_GT(swing, 5) << "it wiggles";
        EXPECT_LE(swing, StuckHint::kWiggleReach) << "gently";
        StepSeconds(1.0);
        EXPECT_FALSE(hint->Wiggling());
        EXPECT_EQ(Object(target)->LocalPosition().x, home.x) << "and stands where it stood";

        // Since the tap, 6.2 + 1.0 + 10.0 seconds and the twelve single frames have gone by, still
        // short of 18 (6 + 12); the next second goes past it.
        StepSeconds(10.0);  // not yet twelve seconds after the first
        EXPECT_EQ(Chimes(), chimes + 1);
        StepSeconds(1.0);
        EXPECT_EQ(Chimes(), chimes + 2) << "again after twelve seconds";

        StepSeconds(0.1);
        TapAside();  // any tap starts the wait again and stops the wiggle where it is
        EXPECT_FALSE(hint->Wiggling());
        EXPECT_EQ(Object(target)->LocalPosition().x, home.x);
        // After a tap the wait is six seconds again, not twelve: silence at 5.5, one more chime by
        // 6.2.
        StepSeconds(5.5);
        EXPECT_EQ(Chimes(), chimes + 2);
        StepSeconds(0.7);
        EXPECT_EQ(Chimes(), chimes + 3);
    }
}

TEST_F(Hints, NothingIsHintedUnderAQuestionOrWithEffectsOffNothingRings) {
    Load("Start");
    Step(2);
    Load("Cover");
    Step(2);
    Object("Canvas/RoomQuestion")->SetActive(true);  // over everything the hint could name
    TapAside();
    StepSeconds(6.5);
    EXPECT_FALSE(Comp<StuckHint>("Canvas/Hint")->Wiggling());
    EXPECT_EQ(Chimes(), 0);

    Object("Canvas/RoomQuestion")->SetActive(false);
    SoundManager::efxSoundOn() = false;
    // Starts a fresh wait with the question gone, so 6.5 seconds are enough for a hint.
    TapAside();
    StepSeconds(6.5);
    EXPECT_TRUE(Comp<StuckHint>("Canvas/Hint")->Wiggling()) << "the wiggle still shows";
    EXPECT_EQ(Chimes(), 0);
}

TEST_F(Hints, TheArchiveHintsNothing) {
    Load("Start");
    Step(2);
    Load("Archive");
    Step(2);
    EXPECT_EQ(GameObject::Find("Canvas/Hint"), nullptr);
    StepSeconds(7);
    EXPECT_EQ(Chimes(), 0);
}

}  // namespace
}  // namespace pp::test
