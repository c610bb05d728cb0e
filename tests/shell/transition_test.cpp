// Changes of screen: the countdown, the interstitial rule and the overlay, at a fixed frame time.
#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "../ads/AdsFixture.h"
#include "platform/Button.h"
#include "platform/SceneLibrary.h"
#include "platform/SceneLoader.h"
#include "platform/SimulatedAds.h"
#include "shell/Tranzition.h"

namespace pp::test {
namespace {

// 1/8 s a frame is exact in binary, so the countdowns below land on whole frames.
constexpr double kStep = 0.125;

class Transition : public AdsFixture {
protected:
    // The start-up objects, a curtain with its transition, and a button that calls it; scenes 1
    // to 3 are plain screens.
    void Open(bool playAdd) {
        AddScene(0, "Start", ManagerScene("", R"({"name": "Canvas", "position": [540, 960], "size": [1080, 1920], "children": [
            {"name": "Go", "position": [0, -500], "size": [200, 200], "components": [{"type": "Image", "sprite": "Sprites/b"},
               {"type": "Button", "onClick": [{"target": "Canvas/Curtain", "component": "Tranzition", "method": "LoadNextScene", "int": 2}]}]},
            {"name": "Other", "position": [300, -500], "size": [200, 200], "components": [{"type": "Image", "sprite": "Sprites/b"},
               {"type": "Button", "onClick": [{"target": "Canvas/Curtain", "component": "Tranzition", "method": "LoadNextScene", "int": 3}]}]},
            {"name": "Curtain", "active": false, "components": [{"type": "Tranzition", "PlayAdd": )" +
                                                   std::string(playAdd ? "true" : "false") + R"(}], "children": [
               {"name": "Loading", "size": [400, 40], "components": [{"type": "LoadingBar"}], "children": [
                  {"name": "Track", "active": false, "size": [400, 40]}, {"name": "Fill", "active": false, "size": [0, 20]}]}]}]})"));
        for (int n : {1, 2, 3}) AddScene(n, "Screen" + std::to_string(n), R"({"objects": [{"name": "Here"}]})");
        Load("Start");
        Step(1, kStep);
    }
    void TapGo(double dt = kStep) {
        rt().Queue({InputEvent::Kind::PointerDown, {540, 1460}});
        rt().Queue({InputEvent::Kind::PointerUp, {540, 1460}});
        Step(1, dt);
    }
    // Frames after the tap's frame until another scene is on; -1 when none came in `limit` frames.
    int FramesToLoad(int limit = 60, double dt = kStep) {
        for (int frames = 1; frames <= limit; ++frames) {
            Step(1, dt);
            if (SceneManager::ActiveSceneName() != "Start") return frames;
        }
        return -1;
    }
};

TEST_F(Transition, TheCountdownAndTheInterstitialRule) {
    enum class Ads { Off, NothingLoaded, Loaded };
    struct Case {
        const char* name;
        bool playAdd;
        int clicks;
        Ads ads;
        int framesToLoad;  // the decision frame asks for the load; the next frame swaps
        bool adShown;
    };
    const Case cases[] = {
        // 0.3 s: the tap's frame and two more use it up; the third decides, the fourth swaps.
        {"short, many clicks", false, 9, Ads::Loaded, 4, false},
        // 2.0 s: the tap's frame and fifteen more use it up exactly; the sixteenth decides.
        {"long, four clicks", true, 4, Ads::Loaded, 17, false},
        {"long, five clicks, ads off", true, 5, Ads::Off, 17, false},
        {"long, five clicks, nothing loaded", true, 5, Ads::NothingLoaded, 17, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        runtime.reset();
        scenes = SceneLibrary{};
        fake = &backend.UseAds(std::make_unique<FakeAds>());
        Open(c.playAdd);
        if (c.ads != Ads::Off) Manager().Initialize();
        if (c.ads == Ads::Loaded) {
            fake->FinishLoad(fake->Last(AdFormat::Interstitial));
            Step(1, kStep);
        }
        SoundManager::NrClickuri() = c.clicks;
        TapGo();
        EXPECT_TRUE(Object("Canvas/Curtain")->ActiveSelf()) << "the curtain shows at once";
        EXPECT_EQ(FramesToLoad(), c.framesToLoad);
        EXPECT_EQ(SceneManager::ActiveSceneNumber(), 2);
        int shows = fake->Count(AdFormat::Interstitial) ? fake->Last(AdFormat::Interstitial).shows : 0;
        EXPECT_EQ(shows, c.adShown ? 1 : 0);
        EXPECT_FALSE(Tranzition::AdIsPlayng());
    }
}

TEST_F(Transition, ALongTransitionWithEnoughClicksWaitsForTheAdToBeClosedByATap) {
    UseSimulated(SimulatedAds::Fill::Fill, 0.25);
    Open(true);
    Manager().Initialize();
    Step(4, kStep);  // the simulated network answers
    SoundManager::NrClickuri() = 7;
    TapGo();
    EXPECT_EQ(FramesToLoad(30), -1) << "the scene loaded under the ad";
    EXPECT_TRUE(Tranzition::AdIsPlayng());
    EXPECT_EQ(SoundManager::NrClickuri(), 0);
    EXPECT_EQ(Tranzition::Nrs(), 2);
    Rect close = SimulatedAds::CloseButtonRect();
    rt().Queue({InputEvent::Kind::PointerDown, {close.x + close.w / 2, close.y + close.h / 2}});
    rt().Queue({InputEvent::Kind::PointerUp, {close.x + close.w / 2, close.y + close.h / 2}});
    Step(1, kStep);
    // The closed ad's routine waits two frames and asks for the next ad; then the scene loads.
    EXPECT_EQ(FramesToLoad(), 3);
    EXPECT_EQ(SceneManager::ActiveSceneNumber(), 2);
    EXPECT_FALSE(Tranzition::AdIsPlayng());
}

TEST_F(Transition, AFrameLongerThanTheWaitStillLeavesAFrameBeforeTheLoad) {
    Open(false);
    TapGo(1.0);
    EXPECT_EQ(FramesToLoad(10, 1.0), 2);
}

TEST_F(Transition, TwoOverlappingTransitionsBothEndInTheNewerTarget) {
    Open(false);
    TapGo();
    Step(1, kStep);
    rt().Queue({InputEvent::Kind::PointerDown, {840, 1460}});  // Other, scene 3
    rt().Queue({InputEvent::Kind::PointerUp, {840, 1460}});
    Step(1, kStep);
    // The first countdown decides first, one frame later, with the newer target.
    EXPECT_EQ(FramesToLoad(), 2);
    EXPECT_EQ(SceneManager::ActiveSceneNumber(), 3);
}

// A screen whose files are still coming (a browser fetches them screen by screen): the old screen
// stays under the closed curtain with the bar showing how far they have come, and the new one
// loads in the frame after they are all there. A change to a screen that is all there shows no bar.
TEST_F(Transition, TheCurtainStaysClosedWithTheBarUntilTheScreensFilesHaveArrived) {
    Open(false);
    backend.arrived["Screen2"] = 0.25f;
    TapGo();
    EXPECT_EQ(FramesToLoad(20), -1);
    EXPECT_TRUE(Object("Canvas/Curtain")->ActiveSelf());
    ASSERT_TRUE(rt().WaitingForScreen().has_value());
    EXPECT_FLOAT_EQ(*rt().WaitingForScreen(), 0.25f);
    EXPECT_EQ(rt().NextFrameDueIn(), 0) << "the frames go on, to see the files arrive";
    GameObject* fill = Object("Canvas/Curtain/Loading/Fill");
    EXPECT_TRUE(Object("Canvas/Curtain/Loading/Track")->ActiveSelf());
    EXPECT_TRUE(fill->ActiveSelf());
    EXPECT_FLOAT_EQ(fill->Size().x, 100);
    EXPECT_FLOAT_EQ(fill->LocalPosition().x, -150) << "grown from the track's left end";
    backend.arrived["Screen2"] = 0.75f;
    Step(2, kStep);  // the frame's load asks, the next frame's bar shows it
    EXPECT_FLOAT_EQ(fill->Size().x, 300);
    backend.arrived["Screen2"] = 1;
    EXPECT_EQ(FramesToLoad(3), 1);
    EXPECT_EQ(SceneManager::ActiveSceneNumber(), 2);
    EXPECT_FALSE(rt().WaitingForScreen().has_value());

    runtime.reset();
    scenes = SceneLibrary{};
    Open(false);
    TapGo();
    Step(2, kStep);
    EXPECT_FALSE(Object("Canvas/Curtain/Loading/Track")->ActiveSelf()) << "a bar with nothing to wait for";
    EXPECT_EQ(FramesToLoad(), 2);
}

// Every "button: the screen it changes to" of the game's own scenes, with the screens numbered
// as `numbers` says.
std::vector<std::string> WaysBetweenScreens(const Registry& types, const SceneLibrary& game, const std::map<std::string, int>& numbers) {
    auto number = [&](const std::string& name) -> std::optional<int> {
        auto it = numbers.find(name);
        return it == numbers.end() ? std::nullopt : std::optional<int>(it->second);
    };
    auto name = [&](int n) {
        for (const auto& [screen, at] : numbers)
            if (at == n) return screen;
        return std::string("(none)");
    };
    std::vector<std::string> ways;
    for (const auto& e : game.Entries()) {
        auto scene = LoadSceneFromJson(game.Text(e), game.Label(e), types, [&](const std::string& p) { return game.PrefabText(p); }, number);
        std::vector<GameObject*> stack;
        for (auto& r : scene->roots) stack.push_back(r.get());
        while (!stack.empty()) {
            GameObject* go = stack.back();
            stack.pop_back();
            for (int i = 0; i < go->ChildCount(); ++i) stack.push_back(go->GetChild(i));
            if (auto* b = go->GetComponent<Button>())
                for (const auto& l : b->onClick.Listeners())
                    if (l.method == "LoadNextScene") ways.push_back(e.name + ": " + go->Path() + " -> " + name(std::get<int>(l.arg)));
        }
    }
    return ways;
}

TEST_F(Transition, TheScreensLeadWhereTheyLedHoweverTheScreenListNumbersThem) {
    SceneLibrary game = SceneLibrary::FromDirectory(PETALPRESS_SCENE_DIR);
    std::map<std::string, int> shipped, renumbered;
    for (const auto& e : game.Entries()) {
        shipped[e.name] = e.number;
        renumbered[e.name] = 40 - 3 * e.number;
    }
    std::vector<std::string> ways = WaysBetweenScreens(rt().Types(), game, shipped);
    EXPECT_EQ(WaysBetweenScreens(rt().Types(), game, renumbered), ways);
    // The way on from dress-up, as one of them.
    EXPECT_NE(std::find(ways.begin(), ways.end(), "DressUp: Canvas/ButtonNext -> Stage"), ways.end());
    std::set<std::string> leaving;
    for (const std::string& way : ways) leaving.insert(way.substr(0, way.find(':')));
    EXPECT_EQ(leaving, (std::set<std::string>{"Menu", "Chooser", "DressUp", "Stage", "Photo", "Cover", "Archive"}));
}

}  // namespace
}  // namespace pp::test
