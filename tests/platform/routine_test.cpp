// Timed routines at a fixed frame time: seconds, next frame, end of frame, and stopping.
#include "Probe.h"
#include "platform/Image.h"
#include "platform/testing/RuntimeFixture.h"

namespace pp::test {
namespace {

// Drives coroutine routines frame by frame and checks the exact frame in which their steps run.
// Each test starts from a scene with Host and its child Pic, adds a component that holds the
// routine, then starts it and steps the runtime on. Expected marks count from Time::FrameCount()
// at the start, so most tests step once first to fix the frame number and frame time.
class Routines : public RuntimeFixture {
protected:
    void SetUp() override {
        AddScene("S", R"({"objects": [{"name": "Host", "children": [{"name": "Pic", "components": [{"type": "Image", "sprite": "Sprites/x"}]}]}]})");
        backend.assets().AddPicture("Sprites/x");
        Load("S");
    }
};

// Records the frame (and phase) at which each step of a routine runs.
class Stepper : public Component {
public:
    std::vector<std::string> marks;
    void Mark(const std::string& what) { marks.push_back(what + "@" + std::to_string(Time::FrameCount())); }

    Routine Seconds(double s) {
        Mark("begin");
        co_await WaitForSeconds{s};
        Mark("after");
    }
    Routine Frames() {
        Mark("begin");
        co_await NextFrame{};
        Mark("next");
        co_await NextFrame{};
        Mark("next");
    }
    // Stores the render count on the first resume only. Both pointers are used after the call has
    // returned, so what they point to must outlive the routine.
    Routine EndOfFrames(int* rendersSeen, MemoryBackend* b) {
        co_await EndOfFrame{};
        *rendersSeen = b->Renders();
        Mark("end");
        co_await EndOfFrame{};
        Mark("end");
    }
    // A countdown in the style of the scene transitions: the decision is taken on the first frame
    // that finds the remaining time at or below zero, never in the frame of the call.
    Routine Countdown(double wait) {
        double t = wait;
        // The frame of the call counts too: its frame time comes off before the first wait, so k
        // frames after the call the loop tests wait - k * dt.
        t -= Time::DeltaTime();
        co_await NextFrame{};
        while (t > 0) {
            t -= Time::DeltaTime();
            co_await NextFrame{};
        }
        Mark("decide");
    }
};

TEST_F(Routines, WaitForSecondsResumesOnTheFirstFrameThatHasWaitedLongEnough) {
    struct Case {
        double seconds;
        double dt;
        uint64_t framesLater;
    };
    // A wait ends on the first frame whose summed time reaches it: 0.1 s at 1/24 s needs three
    // frames, as two give 0.083 and three 0.125. A wait of 0 still takes one frame.
    for (Case c : {Case{0.1, 1.0 / 24, 3}, Case{0.3, 0.1, 3}, Case{0, 1.0 / 24, 1}, Case{5, 1.0 / 24, 120}, Case{0.05, 1.0, 1}}) {
        auto& s = Object("Host")->AddComponent<Stepper>();
        Step(1, c.dt);
        uint64_t f0 = Time::FrameCount();
        s.StartCoroutine(s.Seconds(c.seconds));
        Step(static_cast<int>(c.framesLater) + 2, c.dt);
        ASSERT_EQ(s.marks.size(), 2u) << c.seconds;
        EXPECT_EQ(s.marks[1], "after@" + std::to_string(f0 + c.framesLater)) << c.seconds << " s at dt " << c.dt;
    }
}

TEST_F(Routines, NextFrameResumesOncePerFrame) {
    auto& s = Object("Host")->AddComponent<Stepper>();
    Step();
    s.StartCoroutine(s.Frames());
    Step(3);
    // The first mark carries frame 1, so the routine runs up to its first wait inside
    // StartCoroutine.
    EXPECT_EQ(s.marks, (std::vector<std::string>{"begin@1", "next@2", "next@3"}));
}

TEST_F(Routines, EndOfFrameResumesAfterThisFrameWasDrawn) {
    auto& s = Object("Host")->AddComponent<Stepper>();
    int rendersSeen = -1;
    Step();
    s.StartCoroutine(s.EndOfFrames(&rendersSeen, &backend));
    int before = backend.Renders();
    Step();
    EXPECT_EQ(rendersSeen, before + 1) << "the screen of this frame is drawn before the routine resumes";
    EXPECT_EQ(s.marks, (std::vector<std::string>{"end@2"}));
    Step();
    EXPECT_EQ(s.marks, (std::vector<std::string>{"end@2", "end@3"}));
}

TEST_F(Routines, CountdownNeverDecidesInTheFrameOfTheCall) {
    struct Case {
        double wait;
        double dt;
        uint64_t decideAfter;  // frames after the call
    };
    // For 0.3 s at 1/24 s, 0.3 - 7/24 is still above zero and 0.3 - 8/24 is not. For 2.0 s at 0.5
    // s the fourth frame finds exactly zero, which already decides.
    for (Case c : {Case{0.3, 1.0 / 24, 8}, Case{0.3, 1.0, 1}, Case{2.0, 0.5, 4}}) {
        auto& s = Object("Host")->AddComponent<Stepper>();
        Step(1, c.dt);
        uint64_t f0 = Time::FrameCount();
        s.StartCoroutine(s.Countdown(c.wait));
        Step(12, c.dt);
        ASSERT_EQ(s.marks.size(), 1u);
        EXPECT_EQ(s.marks[0], "decide@" + std::to_string(f0 + c.decideAfter)) << c.wait << " at dt " << c.dt;
    }
}

TEST_F(Routines, DeactivationAndDestructionStopRoutinesForGood) {
    auto& s = Object("Host")->AddComponent<Stepper>();
    Step();
    s.StartCoroutine(s.Frames());
    Object("Host")->SetActive(false);
    Step(3);
    // Making the object active again must not wake the routine: no "next" may follow.
    Object("Host")->SetActive(true);
    Step(3);
    EXPECT_EQ(s.marks, (std::vector<std::string>{"begin@1"}));

    s.StartCoroutine(s.Frames());
    // The reference s must not be used from here on.
    Destroy(Object("Host"));
    Step(3);  // the component is gone; nothing may touch it
    EXPECT_EQ(GameObject::Find("Host"), nullptr);
}

TEST_F(Routines, ARoutineCannotStartOnAnInactiveObject) {
    auto& s = Object("Host/Pic")->AddComponent<Stepper>();
    Object("Host/Pic")->SetActive(false);
    s.StartCoroutine(s.Frames());
    // Frames() marks "begin" before its first wait, so empty marks show that not even that first
    // part ran.
    EXPECT_TRUE(s.marks.empty());
    EXPECT_TRUE(backend.LogContains("inactive"));
}

// A capture in the style of the camera button: hide, wait for the end of the frame, read.
class Capture : public Component {
public:
    Ref<Image> hide;
    // Starts true so that a routine that never reaches the read fails the test.
    bool shownWhenRead = true;
    void Take() { StartCoroutine(Run()); }
    Routine Run() {
        hide->SetEnabled(false);
        co_await EndOfFrame{};
        auto& drawn = static_cast<MemoryBackend&>(Runtime::Current().Platform()).Drawn();
        shownWhenRead = std::any_of(drawn.items.begin(), drawn.items.end(), [](const DrawItem& d) { return d.sprite == "Sprites/x"; });
        Application::ReadScreen();
        // The image stays hidden for one more drawn frame and comes back after it.
        co_await EndOfFrame{};
        hide->SetEnabled(true);
    }
};

TEST_F(Routines, TheScreenIsReadAfterTheFrameWasDrawnWithoutTheHiddenImages) {
    auto& cap = Object("Host")->AddComponent<Capture>();
    cap.hide = Comp<Image>("Host/Pic");
    Step();
    cap.Take();
    Step();
    EXPECT_FALSE(cap.shownWhenRead);
    EXPECT_EQ(backend.ScreenReads(), 1);
    EXPECT_FALSE(Comp<Image>("Host/Pic")->Enabled());
    Step();
    EXPECT_TRUE(Comp<Image>("Host/Pic")->Enabled());
}

}  // namespace
}  // namespace pp::test
