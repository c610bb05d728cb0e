// Blinking and winking eyes, and the pulsing image, at the fixed frame time of the tests.
#include <cmath>

#include "WardrobeFixture.h"
#include "wardrobe/AnimationBlink.h"
#include "wardrobe/CharacterBlink.h"

namespace pp::test {
namespace {

using L = OutfitLayers;

struct EyeEvent {
    double time;
    char kind;  // 'B' blink, 'W' wink
    float blinkIntervalAfter;
    int winkIntervalAfter;
};

class Blinking : public WardrobeFixture {
protected:
    void Open(const std::string& blinkFields = "") {
        AddScene("Eyes", R"({"objects": [{"name": "Canvas", "position": [540, 960], "size": [1080, 1920], "children": [)" +
                             FigureJson("Figure", R"({"type": "CharacterBlink")" + blinkFields + "}") + "]}]}");
        Load("Eyes");
    }
    CharacterBlink& Blink() { return *Comp<CharacterBlink>("Canvas/Figure"); }
    bool EyesShown() { return LayerShown("Canvas/Figure", L::kEyes); }
    std::string EyeFrame() { return LayerSprite("Canvas/Figure", L::kEyes); }

    // Steps frame by frame and notes every start of an eye event.
    std::vector<EyeEvent> Watch(double seconds) {
        std::vector<EyeEvent> events;
        double until = rt().Time() + seconds;
        bool was = EyesShown();
        while (rt().Time() < until) {
            Step();
            bool now = EyesShown();
            if (now && !was) {
                char kind = EyeFrame().ends_with("-wink") ? 'W' : 'B';
                events.push_back({rt().Time(), kind, Blink().blinkInterval, Blink().winkInterval});
            }
            was = now;
        }
        return events;
    }
};

TEST_F(Blinking, TheFirstEventComesFiveSecondsAfterTheStartAndEyesAreHiddenUntilThen) {
    Open();
    auto events = Watch(5.0 - 2 * kDt);
    EXPECT_TRUE(events.empty());
    events = Watch(4 * kDt);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_NEAR(events[0].time, 5.0, 1.01 * kDt);
}

TEST_F(Blinking, ABlinkShowsHalfClosedClosedHalfClosedThenHides) {
    Open(R"(, "blinkInterval": 0.01)");
    Step();  // start and the first tick: the blink begins
    ASSERT_TRUE(EyesShown());
    std::vector<std::string> frames{EyeFrame()};
    int shownFrames = 1;
    while (EyesShown()) {
        if (EyeFrame() != frames.back()) frames.push_back(EyeFrame());
        Step();
        ++shownFrames;
        ASSERT_LT(shownFrames, 30);
    }
    const std::string base = kDressupBase + "pers1";
    EXPECT_EQ(frames, (std::vector<std::string>{base + "-clipit1", base + "-clipit2", base + "-clipit1"}));
    // Three waits of 0.1 s, each ending on the first frame at or after it.
    EXPECT_GE(shownFrames * kDt, 0.3);
    EXPECT_LE(shownFrames * kDt, 0.3 + 3 * kDt + 1e-9);
    EXPECT_FALSE(Blink().winking) << "a blink never holds the scheduler";
}

TEST_F(Blinking, NPlusOneBlinksComeBeforeEachWink) {
    Open();
    Step();
    const int first = Blink().winkInterval;
    EXPECT_GE(first, 2);
    EXPECT_LE(first, 4);
    auto events = Watch(150);
    // Split into runs of blinks ended by a wink; each run is one longer than the draw before it.
    int expected = first + 1, blinks = 0, winks = 0;
    for (const auto& e : events) {
        if (e.kind == 'B') {
            ++blinks;
            continue;
        }
        EXPECT_EQ(blinks, expected) << "wink " << winks;
        ++winks;
        blinks = 0;
        expected = e.winkIntervalAfter + 1;
        EXPECT_GE(e.winkIntervalAfter, 2);
        EXPECT_LE(e.winkIntervalAfter, 4);
    }
    EXPECT_GE(winks, 3);
}

TEST_F(Blinking, PausesAreFiveToEightSecondsAfterABlinkAndWholeSecondsAfterAWink) {
    Open();
    auto events = Watch(150);
    ASSERT_GT(events.size(), 10u);
    for (size_t i = 0; i + 1 < events.size(); ++i) {
        const double gap = events[i + 1].time - events[i].time;
        SCOPED_TRACE("event " + std::to_string(i));
        if (events[i].kind == 'B') {
            EXPECT_GE(gap, 5.0 - kDt);
            EXPECT_LE(gap, 8.0 + kDt);
        } else {
            // The wink (3 s) holds the timer; a pause of 3 s ran out during it.
            const float pause = events[i].blinkIntervalAfter;
            EXPECT_EQ(pause, std::round(pause));
            EXPECT_GE(pause, 3.0f);
            EXPECT_LE(pause, 7.0f);
            EXPECT_NEAR(gap, std::max<double>(pause, 3.0 + kDt), 1.01 * kDt);
        }
    }
}

TEST_F(Blinking, StopWinkBlinksInsteadButKeepsTheWholeSecondPause) {
    Open(R"(, "StopWink": true)");
    auto events = Watch(150);
    int replaced = 0;
    for (size_t i = 0; i < events.size(); ++i) {
        EXPECT_EQ(events[i].kind, 'B');
        const float pause = events[i].blinkIntervalAfter;
        if (pause == std::round(pause)) {
            ++replaced;
            EXPECT_GE(pause, 3.0f);
            EXPECT_LE(pause, 7.0f);
            if (i + 1 < events.size()) {
                EXPECT_NEAR(events[i + 1].time - events[i].time, pause, 1.01 * kDt);
            }
        }
    }
    EXPECT_GE(replaced, 3);
}

TEST_F(Blinking, ATimerRunningOutDuringAWinkFiresOnTheFirstFrameAfterIt) {
    Open(R"(, "blinkInterval": 100, "durataWink": 9)");
    Step();
    Blink().winkInterval = -1;
    Blink().blinkInterval = 0.01f;
    auto events = Watch(12);
    ASSERT_GE(events.size(), 2u);
    EXPECT_EQ(events[0].kind, 'W');
    EXPECT_TRUE(Blink().coolDown <= 0);
    // The wink held the screen for 9 s although the pause after it was at most 7 s.
    EXPECT_NEAR(events[1].time - events[0].time, 9.0 + kDt, 1.01 * kDt);
}

TEST_F(Blinking, AModelSwitchDuringABlinkShowsTheNewModelsEyes) {
    Open(R"(, "blinkInterval": 0.01)");
    Step();
    EXPECT_EQ(EyeFrame(), kDressupBase + "pers1-clipit1");
    CharacterInit::CC() = 3;
    StepSeconds(0.1);
    EXPECT_EQ(EyeFrame(), kDressupBase + "pers4-clipit2");
}

TEST_F(Blinking, TurningTheFigureOffMidWinkClosesTheEyesAndFreesTheScheduler) {
    Open(R"(, "blinkInterval": 0.01)");
    Step();
    Blink().winkInterval = -1;
    Blink().blinkInterval = 0.01f;
    Step();
    ASSERT_TRUE(Blink().winking);
    Object("Canvas/Figure")->SetActive(false);
    EXPECT_FALSE(Blink().winking);
    EXPECT_FALSE(EyesShown());
    Object("Canvas/Figure")->SetActive(true);
    Blink().blinkInterval = 0.01f;
    EXPECT_EQ(Watch(0.2).size(), 1u) << "the eyes go on blinking";
}

class Pulse : public WardrobeFixture {};

TEST_F(Pulse, OpacityFollowsTheSineOfAPhaseThatStepsPerFrameAndColourStays) {
    AddScene("Pulse", R"({"objects": [{"name": "Star", "components": [{"type": "Image", "color": [0.2, 0.4, 0.6, 1]}, {"type": "AnimationBlink"}]}]})");
    Load("Pulse");
    auto* image = Comp<Image>("Star");
    auto* pulse = Comp<AnimationBlink>("Star");
    EXPECT_EQ(image->color.a, 1.0f) << "nothing happens at creation";
    Step();
    EXPECT_NEAR(image->color.a, 0.5499, 1e-4);
    EXPECT_FLOAT_EQ(pulse->Gr, image->color.a);
    EXPECT_EQ(image->color.r, 0.2f);
    EXPECT_EQ(image->color.g, 0.4f);
    EXPECT_EQ(image->color.b, 0.6f);
    // Per frame, not per second: a longer frame moves the phase by the same step.
    Step(1, 0.5);
    EXPECT_NEAR(pulse->Ung, 0.2f, 1e-5);
    pulse->Ung = 360.0f;
    Step();
    EXPECT_EQ(pulse->Ung, 0.0f);
    EXPECT_FLOAT_EQ(image->color.a, 0.5f);
}

// Where the platform keeps a still screen to fewer frames (the browser: 15 steps a second), the
// phase steps at most that often whatever the frame rate, and the runtime is told when the next
// step is due, so the frames between can be left out. Every frame steps where it asks for none.
TEST_F(Pulse, AtMostTheIdleStepsASecondWhereThePlatformAsksForThem) {
    struct Case {
        int idleSteps;
        double dt;
        int frames;
        int steps;  // of the phase, 0.1 each
    };
    const Case cases[] = {
        {0, 1.0 / 60, 60, 60},
        {15, 1.0 / 60, 60, 15},
        {15, 1.0 / 30, 60, 30},
        {15, 1.0 / 15, 30, 30},
        {15, 0.05, 20, 15},  // three steps in four frames
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.idleSteps << " steps a second at " << c.dt << " s a frame");
        runtime.reset();
        scenes = SceneLibrary{};
        backend.idleSteps = c.idleSteps;
        AddScene("Pulse", R"({"objects": [{"name": "Star", "components": [{"type": "Image"}, {"type": "AnimationBlink"}]}]})");
        Load("Pulse");
        Step(1, c.dt);  // the starts
        auto* pulse = Comp<AnimationBlink>("Star");
        float before = pulse->Ung;
        Step(c.frames, c.dt);
        EXPECT_NEAR(pulse->Ung - before, 0.1f * c.steps, 1e-3);
        if (c.idleSteps > 0) {
            EXPECT_GT(rt().NextFrameDueIn(), 0);
            EXPECT_LE(rt().NextFrameDueIn(), 1.0 / c.idleSteps);
        } else {
            EXPECT_EQ(rt().NextFrameDueIn(), 0);
        }
    }
}

}  // namespace
}  // namespace pp::test
