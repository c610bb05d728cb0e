// Timed text boxes, button cool-downs, the version label, outbound links and the splash that moves on.
#include <string>
#include <vector>

#include "ShellFixture.h"
#include "platform/Animator.h"
#include "platform/Button.h"
#include "platform/Text.h"
#include "shell/ButtonsCooldown.h"

namespace pp::test {
namespace {

class SmallComponents : public ShellFixture {};

TEST_F(SmallComponents, TextBoxesFollowEachOtherOnTheirTimer) {
    const std::string box = R"(, "components": [{"type": "Animator", "states": {"TextClose": {"duration": 0.8, "opacity": [[0, 1], [0.8, 0]]}}}]})";
    AddScene("S", ManagerScene(R"({"name": "T1")" + box + R"(, {"name": "T2", "active": false)" + box +
                               R"(, {"name": "T3", "active": false}, {"name": "Boxes", "components": [{"type": "TextBoxes",
                               "Text1": "T1", "Text2": "T2", "Text3": "T3"}]})"));
    Load("S");
    const double dt = 0.05;
    Step(1, dt);  // the routine starts here
    const double start = rt().Time();
    auto closing = [&](const char* path) {
        auto* a = Comp<Animator>(path);
        return a->IsPlaying() && a->CurrentState() == "TextClose";
    };
    // When each step is first seen, in seconds after the start.
    struct Seen {
        const char* what;
        double expected;
        double at = -1;
    };
    std::vector<Seen> seen = {{"T1 closes", 3.0}, {"T2 shows", 3.8}, {"T2 closes", 6.8}, {"T3 shows", 7.6}};
    while (rt().Time() - start < 12) {
        Step(1, dt);
        double t = rt().Time() - start;
        bool now[] = {closing("T1"), Object("T2")->ActiveSelf() && !Object("T1")->ActiveSelf(), closing("T2"),
                      Object("T3")->ActiveSelf() && !Object("T2")->ActiveSelf()};
        for (size_t i = 0; i < seen.size(); ++i)
            if (now[i] && seen[i].at < 0) seen[i].at = t;
    }
    for (const Seen& s : seen) EXPECT_NEAR(s.at, s.expected, dt + 1e-6) << s.what;
    EXPECT_TRUE(Object("T3")->ActiveSelf()) << "the last box stays";
}

TEST_F(SmallComponents, ACoolDownDisablesTheWholeGroupUntilItsTimeHasRunOut) {
    for (float wait : {0.5f, 0.0f}) {
        SCOPED_TRACE(wait);
        const std::string button = R"({"type": "Image", "sprite": "Sprites/b"}, {"type": "Button", "onClick": [{"target": "Log", "component": "SoundButton", "method": "PlaySound"}]})";
        AddScene("S" + std::to_string(wait), ManagerScene(
            R"({"name": "A", "position": [200, 200], "size": [100, 100], "components": [)" + button + R"(]},
               {"name": "B", "position": [600, 200], "size": [100, 100], "components": [)" + button + R"(]},
               {"name": "Log", "components": [{"type": "Button"}, {"type": "AudioSource", "clip": "Sounds/click"}, {"type": "SoundButton"}]},
               {"name": "Group", "components": [{"type": "ButtonsCooldown", "Butoane": ["A", "B"], "TimeDisabled": )" +
            std::to_string(wait) + "}]}"));
        Load("S" + std::to_string(wait));
        Step();
        SoundManager::NrClickuri() = 0;
        Tap({200, 1920 - 200});  // A
        EXPECT_EQ(SoundManager::NrClickuri(), 1);
        auto* group = Comp<ButtonsCooldown>("Group");
        int framesCooling = 0;
        while (group->Cooling() && framesCooling < 100) {
            Tap({600, 1920 - 200});  // B, ignored while the group cools down
            ++framesCooling;
        }
        EXPECT_EQ(SoundManager::NrClickuri(), 1) << "a click went through during the cool-down";
        // 0.5 s at 1/24 s a frame: the tick of the click's frame counts, and the twelfth finds the
        // time run out (one more when single-precision frame times leave a hair of it). With no
        // wait, the tick of the very frame of the click restores the group.
        if (wait > 0) {
            EXPECT_GE(framesCooling, 11);
            EXPECT_LE(framesCooling, 12);
        } else {
            EXPECT_EQ(framesCooling, 0);
        }
        Tap({600, 1920 - 200});
        EXPECT_EQ(SoundManager::NrClickuri(), 2);
    }
}

TEST_F(SmallComponents, TheVersionLabelShowsOnlyInDevelopmentBuilds) {
    for (bool dev : {false, true}) {
        SCOPED_TRACE(dev);
        app.developmentBuild = dev;
        runtime.reset();
        scenes = SceneLibrary{};
        AddScene("S", R"({"objects": [{"name": "Version", "components": [{"type": "Text"}, {"type": "VersionUpdate"}]}]})");
        Load("S");
        Step();
        EXPECT_EQ(Object("Version")->ActiveSelf(), dev);
        EXPECT_EQ(Comp<Text>("Version")->text, dev ? "V:1.2" : "");
    }
}

// In a studio's build without the parental gate a link opens at once; the game's own ways out
// through the gate are the consent tests' (tests/consent/parental_gate_test.cpp).
TEST_F(SmallComponents, LinkButtonsOpenTheAddressesTheManagerBuilt) {
    app.parentalGate = false;
    AddScene("S", ManagerScene(R"({"name": "More", "components": [{"type": "Button"}, {"type": "GoToLink", "Select": 0}]},
        {"name": "Rate", "components": [{"type": "Button"}, {"type": "GoToLink", "Select": 1}]},
        {"name": "Policy", "components": [{"type": "Button"}, {"type": "GoToLink", "Select": 2}]},
        {"name": "Odd", "components": [{"type": "Button"}, {"type": "GoToLink", "Select": 7}]})"));
    Load("S");
    Step();
    for (const char* name : {"More", "Rate", "Policy", "Odd"}) Comp<Button>(name)->Press();
    EXPECT_EQ(backend.OpenedUrls(), (std::vector<std::string>{
                                        "https://play.google.com/store/apps/developer?id=Petal%20Press%20Studio",
                                        "https://play.google.com/store/apps/details?id=org.petalpress.game",
                                        "https://www.petalpress.org/privacy.html"}));
    EXPECT_TRUE(backend.LogContains("Way out without a grown-up gate: this build has none"));
}

// With the gate built in, a screen that lacks it keeps its links shut rather than open them.
TEST_F(SmallComponents, WithoutAGateOnTheScreenNoLinkOpens) {
    AddScene("S", ManagerScene(R"({"name": "More", "components": [{"type": "Button"}, {"type": "GoToLink", "Select": 0}]},
        {"name": "Rate", "components": [{"type": "Button"}, {"type": "GoToLink", "Select": 1}]})"));
    Load("S");
    Step();
    for (const char* name : {"More", "Rate"}) Comp<Button>(name)->Press();
    EXPECT_TRUE(backend.OpenedUrls().empty());
    EXPECT_TRUE(backend.LogContains("No grown-up gate on this screen: the way out stays shut"));
}

TEST_F(SmallComponents, TheSplashMovesOnAboutTwoSecondsAfterItStartsAndNeverInTheSameFrame) {
    AddScene("Splash", R"({"objects": [{"name": "Go", "components": [{"type": "TranzitionOutNew", "SceneName": "Menu"}]}]})");
    AddScene("Menu", R"({"objects": [{"name": "Title"}]})");
    auto framesToMenu = [&](double dt) {
        Load("Splash");
        int frames = 0;  // counted from the frame in which the splash starts
        while (SceneManager::ActiveSceneName() == "Splash" && frames < 200) {
            Step(1, dt);
            ++frames;
        }
        return frames;
    };
    // Two seconds of frames, give or take the last frame's rounding.
    int frames = framesToMenu(1.0 / 24);
    EXPECT_GE(frames, 49);
    EXPECT_LE(frames, 50);
    // A frame longer than the whole wait: the load still waits for the next frame.
    EXPECT_EQ(framesToMenu(3.0), 2);
}

}  // namespace
}  // namespace pp::test
