// The oops cloud: every mishap of what a child asked to keep shows it and says so, on whatever
// screen is up; it takes no taps and goes again by itself.
#include "ShellFixture.h"
#include "platform/Button.h"
#include "platform/Mishaps.h"
#include "platform/Voice.h"
#include "shell/OopsCloud.h"

namespace pp::test {
namespace {

class Oops : public ShellFixture {
protected:
    void Launch() {
        backend.assets().AddClip("Sounds/voice/en/voice.oops", 3.0f);
        AddScene("Start", ManagerScene(R"(
            {"name": "Under", "size": [1080, 1920], "components": [{"type": "Image"}, {"type": "Button"}]},
            {"name": "Oops", "components": [{"type": "OopsCloud", "Cloud": "Oops/Cloud"}], "children": [
              {"name": "Cloud", "active": false, "size": [480, 320], "components": [{"type": "Image"},
               {"type": "Animator", "states": {"Pop": {"duration": 2.0, "active": [[2.0, false]]}}}]}]})"));
        Load("Start");
        Step();
    }
    bool Shown() { return Object("Oops/Cloud")->ActiveSelf(); }
    int OopsPlaying() {
        int n = 0;
        for (const auto& [id, v] : backend.audio().Voices()) n += v.clip == "Sounds/voice/en/voice.oops" && v.playing;
        return n;
    }
    // Said since the launch: the sound output outlives each launch of a test.
    bool Said() { return OopsPlaying() > saidBefore_; }
    int saidBefore_ = 0;
};

TEST_F(Oops, EveryMishapOfWhatAChildKeepsShowsTheCloudAndSaysSo) {
    const struct {
        Mishap::Kind kind;
        bool shown;
    } cases[] = {{Mishap::Kind::Save, true},
                 {Mishap::Kind::Delete, true},
                 {Mishap::Kind::Picture, true},
                 {Mishap::Kind::Export, true},
                 {Mishap::Kind::Settings, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(Mishap::Name(c.kind));
        runtime.reset();
        Launch();
        saidBefore_ = OopsPlaying();
        Mishaps::Report(c.kind, "the disk is full");
        Step();
        EXPECT_EQ(Shown(), c.shown);
        EXPECT_EQ(Said(), c.shown);
    }
}

TEST_F(Oops, TheCloudTakesNoTapsAndGoesByItself) {
    Launch();
    Mishaps::Report(Mishap::Kind::Save, "the disk is full");
    Step();
    ASSERT_TRUE(Shown());
    Rect r = Object("Oops/Cloud")->ScreenRect();
    EXPECT_EQ(rt().HitTest({r.x + r.w / 2, r.y + r.h / 2}), Comp<Button>("Under")) << "the button under it stays ready";
    StepSeconds(2.5);
    EXPECT_FALSE(Shown());
    Mishaps::Report(Mishap::Kind::Delete, "read-only");  // and comes again for the next one
    Step();
    EXPECT_TRUE(Shown());
}

}  // namespace
}  // namespace pp::test
