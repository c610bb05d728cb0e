// When the next frame has something to do, as a window asks between frames before it sleeps: a
// routine's wait, an ads answer, a countdown, or at once for input, a scene change, a start or
// anything that animates; never while nothing but input can change the screen.
#include <cmath>
#include <functional>

#include "platform/Ads.h"
#include "platform/ParticleSystem.h"
#include "platform/Registry.h"
#include "platform/testing/RuntimeFixture.h"

namespace pp::test {
namespace {

constexpr double kNever = Component::kNotDue;

// An Update that says nothing of when it is due: it may poll, so it runs every frame.
class Poller : public Component {
public:
    void Update() override { ++ticks; }
    int ticks = 0;
};

// An Update with a countdown that says when it ends.
class Countdown : public Component {
public:
    float left = 2;
    void Update() override { left -= Time::DeltaTime(); }
    double UpdateDueIn() const override { return left > 0 ? left : kNotDue; }
};

// Routines of each kind, started by a test.
class Waiter : public Component {
public:
    Routine Seconds(double s) { co_await WaitForSeconds{s}; }
    Routine Frame() { co_await NextFrame{}; }
    Routine End() { co_await EndOfFrame{}; }
};

class FrameDue : public RuntimeFixture {
protected:
    FrameDue() {
        types = [](Registry& r) {
            r.Type<Poller>("Poller");
            r.Type<Countdown>("Countdown");
            r.Type<Waiter>("Waiter");
        };
        AddScene("Still", R"({"objects": [{"name": "Canvas", "position": [540, 960], "size": [1080, 1920], "children": [
            {"name": "Pic", "size": [200, 200], "components": [{"type": "Image", "sprite": "Sprites/x"}, {"type": "Waiter"}]}]}]})");
        AddScene("Other",
                 R"({"objects": [{"name": "Pic", "components": [{"type": "Image", "sprite": "Sprites/x"}]}]})");
        backend.assets().AddPicture("Sprites/x");
    }
    GameObject* Pic() { return Object("Canvas/Pic"); }
    std::unique_ptr<BannerView> banner;
};

TEST_F(FrameDue, EachSourceOfWorkSaysWhenItIsDue) {
    struct Case {
        const char* what;
        std::function<void()> arrange;  // after the scene has settled
        double due;                     // seconds after the frame's time
    } cases[] = {
        {"a still scene", [] {}, kNever},
        {"a routine waiting 0.5 s",
         [this] { Pic()->GetComponent<Waiter>()->StartCoroutine(Pic()->GetComponent<Waiter>()->Seconds(0.5)); }, 0.5},
        {"a routine waiting for the next frame",
         [this] { Pic()->GetComponent<Waiter>()->StartCoroutine(Pic()->GetComponent<Waiter>()->Frame()); }, 0},
        {"a routine waiting for the end of a frame",
         [this] { Pic()->GetComponent<Waiter>()->StartCoroutine(Pic()->GetComponent<Waiter>()->End()); }, 0},
        {"a component that has not started", [this] { Pic()->AddComponent<Countdown>(); }, 0},
        {"a countdown of 2 s",
         [this] {
             Pic()->AddComponent<Countdown>();
             Step();
         },
         2 - kDt},
        {"an Update that says nothing",
         [this] {
             Pic()->AddComponent<Poller>();
             Step();
         },
         0},
        {"an Update on a disabled component",
         [this] {
             Pic()->AddComponent<Poller>().SetEnabled(false);
             Step();
         },
         kNever},
        {"an Update on an inactive object",
         [this] {
             Pic()->AddComponent<Poller>();
             Step();
             Pic()->SetActive(false);
         },
         kNever},
        {"a press waiting",
         [this] {
             Press({540, 960});
         },
         0},
        {"a scene to load", [this] { rt().RequestLoad("Other"); }, 0},
        {"particles playing",
         [this] {
             Pic()->AddComponent<ParticleSystem>().Play();
             Step();
         },
         0},
        {"particles all gone",
         [this] {
             Pic()->AddComponent<ParticleSystem>().Play();
             StepSeconds(2);
         },
         kNever},
        {"an ad loading",
         [this] {
             banner = MobileAds::CreateBannerView("ca-app-pub-1/2", AdSize::Banner(), AdPosition::Bottom);
             banner->LoadAd(AdRequest::Builder().Build());
             Step();
         },
         0.5 - kDt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        banner.reset();
        runtime.reset();
        Load("Still");
        Step(2);
        c.arrange();
        double due = rt().NextFrameDueIn();
        if (std::isinf(c.due)) EXPECT_TRUE(std::isinf(due)) << due;
        else EXPECT_NEAR(due, c.due, 1e-5);
    }
}

TEST_F(FrameDue, ACountdownIsDueWhenItEnds) {
    Load("Still");
    Step(2);
    auto& countdown = Pic()->AddComponent<Countdown>();
    Step();
    double due = rt().NextFrameDueIn();
    Step(1, due);  // the one frame a window runs, however long it slept
    EXPECT_LE(countdown.left, 0);
    EXPECT_TRUE(std::isinf(rt().NextFrameDueIn()));
}

}  // namespace
}  // namespace pp::test
