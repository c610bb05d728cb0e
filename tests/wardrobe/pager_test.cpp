// Paging a panel with arrows, and stepping a scrollbar with arrows.
#include "WardrobeFixture.h"
#include "platform/Button.h"
#include "platform/Scrollbar.h"
#include "platform/Slider.h"
#include "wardrobe/MenuControls.h"
#include "wardrobe/ScrollButtons.h"

namespace pp::test {
namespace {

// The panel starts away from zero on both axes, so a step or a reset that mixed up the axes would
// show. The numbers go through text with six decimals, which is enough for the 7387.15f used below
// to be read back as the same float.
std::string PagerJson(bool vertical, float procRect, int maxPosition) {
    return R"({"objects": [{"name": "Canvas", "position": [540, 960], "size": [1080, 1920], "children": [
        {"name": "Pager", "components": [{"type": "MenuControls", "MaxPosition": )" + std::to_string(maxPosition) +
           R"(, "procRect": )" + std::to_string(procRect) + R"(, "Vertical": )" + (vertical ? "true" : "false") +
           R"(, "NextBut": "Canvas/Next", "PrevBut": "Canvas/Prev", "Rect": "Canvas/Panel"}]},
        {"name": "Panel", "position": [100, -400]},
        {"name": "Next", "components": [{"type": "Button"}]},
        {"name": "Prev", "components": [{"type": "Button"}]}]}]})";
}

class Pager : public WardrobeFixture {
protected:
    // MenuControls takes the panel's starting position and sets the arrows when it starts, so the
    // Step has to run before a test presses anything.
    void LoadPager(bool vertical, float procRect = 1000, int maxPosition = 3) {
        AddScene("Pager", PagerJson(vertical, procRect, maxPosition));
        Load("Pager");
        Step();
    }
    MenuControls& Controls() { return *Comp<MenuControls>("Canvas/Pager"); }
    Button& Next() { return *Comp<Button>("Canvas/Next"); }
    Button& Prev() { return *Comp<Button>("Canvas/Prev"); }
    Vec2 PanelAt() { return Object("Canvas/Panel")->Position(); }
};

// The step is procRect ten-thousandths of a length taken from the screen height. At height 1920
// and procRect 1000, a vertical step is 192; a horizontal one uses 1920 * 0.4864865, about 934,
// and comes to about 93.4. The screen's real width plays no part.
TEST_F(Pager, StepsAreAShareOfTheScreenHeightInSinglePrecision) {
    struct Case {
        bool vertical;
        float screenHeight;
        float procRect;
    };
    const Case cases[] = {{false, 1920, 1000}, {true, 1920, 1000}, {false, 1334, 7387.15f}, {true, 2400, 250}};
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.vertical ? "vertical " : "horizontal ") + std::to_string(c.screenHeight));
        backend.SetScreenSize({c.screenHeight * 9 / 16, c.screenHeight});
        const std::string name = "Pager" + std::to_string(++n);
        AddScene(name, PagerJson(c.vertical, c.procRect, 3));
        Load(name);
        Step();
        const Vec2 start = PanelAt();
        EXPECT_EQ(Controls().InitialPozitionX, start.x);
        EXPECT_EQ(Controls().InitialPozitionY, start.y);
        Next().Press();
        const float h = c.screenHeight;
        // Written in floats and in this order, so that the expected value rounds like a
        // single-precision calculation.
        const float step = c.vertical ? c.procRect * h / 10000.0f : c.procRect * (h * 0.4864865f) / 10000.0f;
        // Next moves the panel up on a vertical pager and to the left on a horizontal one; the
        // other coordinate may not change at all.
        if (c.vertical) {
            EXPECT_FLOAT_EQ(PanelAt().y, start.y + step);
            EXPECT_EQ(PanelAt().x, start.x);
        } else {
            EXPECT_FLOAT_EQ(PanelAt().x, start.x - step);
            EXPECT_EQ(PanelAt().y, start.y);
        }
    }
}

// Positions count from 1 to MaxPosition, so with 2 there is one step between the ends, and each
// press turns one arrow off and the other on.
TEST_F(Pager, TheArrowsDisableThemselvesAtEachEnd) {
    LoadPager(false, 1000, 2);
    EXPECT_FALSE(Prev().interactable);
    EXPECT_TRUE(Next().interactable);
    EXPECT_EQ(Controls().CurrentPozition, 1);
    Next().Press();
    EXPECT_EQ(Controls().CurrentPozition, 2);
    EXPECT_FALSE(Next().interactable);
    EXPECT_TRUE(Prev().interactable);
    Next().Press();  // disabled: nothing moves
    EXPECT_EQ(Controls().CurrentPozition, 2);
    Prev().Press();
    EXPECT_EQ(Controls().CurrentPozition, 1);
    EXPECT_FALSE(Prev().interactable);
    EXPECT_TRUE(Next().interactable);
}

TEST_F(Pager, TheStepFollowsTheScreenHeightAtEachPressAndResetReturnsExactly) {
    LoadPager(false, 1000, 3);
    const Vec2 start = PanelAt();
    Next().Press();
    backend.SetScreenSize({720, 1280});
    Prev().Press();
    EXPECT_NE(PanelAt().x, start.x) << "a smaller screen takes a smaller step back";
    Next().Press();
    Next().Press();
    // The shift of 77 on the other axis has to survive the reset, which restores only the axis the
    // pager moves along.
    Object("Canvas/Panel")->SetPosition({PanelAt().x, PanelAt().y + 77});  // moved along the other axis by other means
    Controls().ResetPosition();
    EXPECT_EQ(PanelAt().x, start.x);
    EXPECT_EQ(PanelAt().y, start.y + 77);
    EXPECT_EQ(Controls().CurrentPozition, 1);
    EXPECT_FALSE(Prev().interactable);
    EXPECT_TRUE(Next().interactable);
}

// The same rule the other way round: a vertical pager restores y exactly and keeps the 40 added to
// x.
TEST_F(Pager, VerticalResetRestoresOnlyY) {
    LoadPager(true, 500, 3);
    const Vec2 start = PanelAt();
    Next().Press();
    Object("Canvas/Panel")->SetPosition({start.x + 40, PanelAt().y});
    Controls().ResetPosition();
    EXPECT_EQ(PanelAt().y, start.y);
    EXPECT_EQ(PanelAt().x, start.x + 40);
}

// A pager makes the main melody current when it starts. If it is playing already, the number of
// voices has to stay the same; after the podium song the source has to be back on the main clip.
TEST_F(Pager, CreatingAPagerLeavesTheMainMelodyAlone) {
    AddScene("Music", R"({"objects": [{"name": "Manager", "components": [{"type": "SoundManager"},
        {"type": "AudioSource", "clip": "Sounds/melodie-principala", "loop": true, "playOnAwake": true}]}]})");
    Load("Music");
    Step();
    const size_t voices = backend.audio().Voices().size();
    AddScene("Pager", PagerJson(false, 1000, 3));
    Load("Pager");
    Step();
    EXPECT_EQ(backend.audio().Voices().size(), voices) << "the melody was not restarted";
    SoundManager::PlayPodiumSong();
    Load("Pager");
    Step();
    ASSERT_TRUE(SoundManager::musicSource());
    EXPECT_EQ(SoundManager::musicSource()->clip.path, "Sounds/melodie-principala");
    EXPECT_FALSE(SoundManager::PodiumSongIsCurrent());
}

// Without wiring, only the Up arrow loses its scrollbar and partner. Down stays wired, so Up fails
// because of its own fields and not because the objects are absent.
std::string ScrollJson(bool wired) {
    std::string fields = wired ? R"(, "Target": "Canvas/Bar", "TheOtherButton": "Canvas/Down")" : "";
    return R"({"objects": [{"name": "Canvas", "position": [540, 960], "size": [1080, 1920], "children": [
        {"name": "Bar", "components": [{"type": "Scrollbar"}]},
        {"name": "Up", "components": [{"type": "Button"}, {"type": "ScrollButtons")" + fields + R"(}]},
        {"name": "Down", "components": [{"type": "Button"}, {"type": "ScrollButtons", "Target": "Canvas/Bar", "TheOtherButton": "Canvas/Up"}]}]}]})";
}

class Scroll : public WardrobeFixture {
protected:
    void LoadScroll(bool wired = true) {
        AddScene("Scroll", ScrollJson(wired));
        Load("Scroll");
        Step();
    }
    Scrollbar& Bar() { return *Comp<Scrollbar>("Canvas/Bar"); }
    ScrollButtons& Up() { return *Comp<ScrollButtons>("Canvas/Up"); }
    ScrollButtons& Down() { return *Comp<ScrollButtons>("Canvas/Down"); }
    Button& UpButton() { return *Comp<Button>("Canvas/Up"); }
    Button& DownButton() { return *Comp<Button>("Canvas/Down"); }
};

// Adding 0.1f ten times in single precision gives 1.0000001, so the exact comparisons also show
// that the value is held to the range from 0 to 1.
TEST_F(Scroll, TenDefaultStepsGoExactlyFromZeroToOneAndBack) {
    LoadScroll();
    for (int i = 0; i < 10; ++i) {
        // Checked before each of the ten steps, so the arrow may switch off only with the step
        // that reaches the end.
        EXPECT_TRUE(UpButton().interactable) << i;
        Up().Increment();
    }
    EXPECT_EQ(Bar().Value(), 1.0f);
    EXPECT_FALSE(UpButton().interactable);
    EXPECT_TRUE(DownButton().interactable);
    for (int i = 0; i < 10; ++i) Down().Decrement();
    EXPECT_EQ(Bar().Value(), 0.0f);
    EXPECT_FALSE(DownButton().interactable);
    EXPECT_TRUE(UpButton().interactable);
}

// A step that would overshoot stops at the end: 0.95 would become 1.05 and gives 1, and 0.04 would
// fall below 0 and gives 0. The arrow is disabled then too, as after a full step.
TEST_F(Scroll, AValueNearTheEndIsClampedOntoIt) {
    LoadScroll();
    Bar().SetValue(0.95f);
    Up().Increment();
    EXPECT_EQ(Bar().Value(), 1.0f);
    EXPECT_FALSE(UpButton().interactable);
    Bar().SetValue(0.04f);
    Down().Decrement();
    EXPECT_EQ(Bar().Value(), 0.0f);
    EXPECT_FALSE(DownButton().interactable);
}

TEST_F(Scroll, AnArrowWithoutItsScrollbarOrPartnerReportsAndDoesNothing) {
    LoadScroll(false);
    Bar().SetValue(0.5f);
    // A working Increment enables the other arrow, so Down is disabled first to make any such
    // change visible.
    DownButton().interactable = false;
    // The same mistake shows in two ways. Through the button the exception is caught and its text
    // logged, while the direct call to Decrement below lets it reach the test.
    UpButton().onClick.AddListener("Increment", [this] { Up().Increment(); });
    UpButton().Press();
    EXPECT_TRUE(backend.LogContains("Setup ScrollbarIncrementer first!"));
    EXPECT_EQ(Bar().Value(), 0.5f);
    EXPECT_FALSE(DownButton().interactable);
    EXPECT_THROW(Up().Decrement(), std::runtime_error);
}

}  // namespace
}  // namespace pp::test
