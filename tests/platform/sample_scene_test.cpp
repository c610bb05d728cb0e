// A small scene of every kind of element, wired as the game's scenes are: a tap on the button runs
// a component's method with its argument and the screen changes.
#include "Probe.h"
#include "platform/Dropdown.h"
#include "platform/Image.h"
#include "platform/Slider.h"
#include "platform/testing/RuntimeFixture.h"

namespace pp::test {
namespace {

// Swaps the picture of a target image to "Sprites/pic" + n, and counts down in a routine.
class Swapper : public Component {
public:
    Ref<Image> target;
    int lastN = 0;
    int ticks = 0;
    void Show(int n) {
        lastN = n;
        target->SetSprite("Sprites/pic" + std::to_string(n));
    }
    void Start() override { StartCoroutine(Tick()); }
    Routine Tick() {
        for (;;) {
            co_await WaitForSeconds{0.5};
            ++ticks;
        }
    }
};

const char* kSample = R"({"name": "Sample", "objects": [{"name": "Canvas", "position": [540, 960], "size": [1080, 1920], "children": [
  {"name": "Picture", "size": [600, 600], "position": [0, 300], "components": [{"type": "Image", "sprite": "Sprites/pic1"}]},
  {"name": "Go", "position": [0, -300], "size": [300, 160],
   "components": [{"type": "Image", "sprite": "Sprites/UI/btn-next"},
                  {"type": "Button", "onClick": [{"target": "Canvas", "component": "Swapper", "method": "Show", "int": 3}]}]},
  {"name": "Volume", "position": [0, -500], "size": [600, 90], "components": [{"type": "Slider", "value": 0.5}]},
  {"name": "Month", "position": [0, -650], "size": [600, 110], "components": [{"type": "Dropdown", "options": ["Month", "January", "February"]}]}],
  "components": [{"type": "Swapper", "target": "Canvas/Picture"}]}]})";

class SampleScene : public RuntimeFixture {};

TEST_F(SampleScene, LoadsClicksAndRedraws) {
    auto& f = *this;
    f.rt().Types().Type<Swapper>("Swapper").Field("target", &Swapper::target).Method("Show", &Swapper::Show);
    f.backend.assets().KnowEveryPicture(true);
    f.AddScene("Sample", kSample);
    f.Load("Sample");
    f.Step();
    auto drawnPicture = [&] { return f.DrawnBy("Canvas/Picture").at(0).sprite; };
    EXPECT_EQ(drawnPicture(), "Sprites/pic1");
    EXPECT_EQ(f.Comp<Slider>("Canvas/Volume")->Value(), 0.5f);
    EXPECT_EQ(f.Comp<Dropdown>("Canvas/Month")->options.size(), 3u);

    f.Tap({540, 960 + 300});  // the centre of Go, in screen coordinates
    auto* swapper = f.Comp<Swapper>("Canvas");
    EXPECT_EQ(swapper->lastN, 3);
    EXPECT_EQ(drawnPicture(), "Sprites/pic3");

    f.StepSeconds(2.0);
    EXPECT_EQ(swapper->ticks, 4);
}

}  // namespace
}  // namespace pp::test
