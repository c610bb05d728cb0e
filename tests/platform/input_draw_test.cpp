// Input reaches the topmost element; the draw list shows what is visible, where and how.
#include <array>
#include <random>
#include <set>

#include "Probe.h"
#include "platform/Button.h"
#include "platform/DebugView.h"
#include "platform/Dropdown.h"
#include "platform/Image.h"
#include "platform/Slider.h"
#include "platform/RichText.h"
#include "platform/Text.h"
#include "platform/testing/RuntimeFixture.h"

namespace pp::test {
namespace {

// Every test here writes its own scene as JSON. Registering Probe lets that JSON name it as a
// component that records calls, and knowing every picture lets sprite names that exist nowhere be
// drawn.
class InputDraw : public RuntimeFixture {
protected:
    void SetUp() override {
        types = RegisterProbe;
        backend.assets().KnowEveryPicture(true);
    }
};

// Two overlapping buttons: Under at the canvas centre, Over a little to the right, drawn later.
const char* kButtons = R"({"objects": [{"name": "Canvas", "position": [540, 960], "size": [1080, 1920], "children": [
  {"name": "Under", "size": [300, 300], "components": [{"type": "Image", "sprite": "Sprites/u"}, {"type": "Button",
     "onClick": [{"target": "Canvas/Log", "component": "Probe", "method": "PokeWith", "int": 1}]}]},
  {"name": "Over", "position": [200, 0], "size": [300, 300], "components": [{"type": "Image", "sprite": "Sprites/o"}, {"type": "Button",
     "onClick": [{"target": "Canvas/Log", "component": "Probe", "method": "PokeWith", "int": 2}]}]},
  {"name": "Log", "components": [{"type": "Probe"}]}]}]})";

TEST_F(InputDraw, ATapClicksTheTopmostUsableButtonUnderThePoint) {
    AddScene("S", kButtons);
    Load("S");
    Step();
    auto* log = Comp<Probe>("Canvas/Log");
    struct Case {
        Vec2 at;
        int expectArg;
    };
    // Under covers x 390 to 690 and Over 590 to 890. So 440 hits Under alone, 700 Over alone, and
    // 640 both, where Over wins because it is drawn later. The last point hits neither and leaves
    // the 0 set before the tap.
    for (Case c : {Case{{440, 960}, 1}, Case{{700, 960}, 2}, Case{{640, 960}, 2}, Case{{100, 100}, 0}}) {
        log->lastArg = 0;
        Tap(c.at);
        EXPECT_EQ(log->lastArg, c.expectArg) << c.at.x << "," << c.at.y;
    }
    Comp<Button>("Canvas/Over")->interactable = false;
    log->lastArg = 0;
    Tap({640, 960});
    EXPECT_EQ(log->lastArg, 0) << "a non-interactable button on top takes the press and ignores it";
    // Over is still not interactable here, so this shows that disabling the component, not the
    // interactable flag, is what lets the press through to Under.
    Comp<Button>("Canvas/Over")->SetEnabled(false);
    Tap({640, 960});
    EXPECT_EQ(log->lastArg, 1) << "a disabled button takes no part";
    // Both switches go back on, so that the picture is the only thing off when the next tap lands.
    Comp<Button>("Canvas/Over")->SetEnabled(true);
    Comp<Button>("Canvas/Over")->interactable = true;
    Comp<Image>("Canvas/Over")->SetEnabled(false);
    log->lastArg = 0;
    Tap({640, 960});
    EXPECT_EQ(log->lastArg, 1) << "a button whose picture is switched off cannot be pressed";
}

TEST_F(InputDraw, PressAndReleaseMustBeInTheSameElement) {
    AddScene("S", kButtons);
    Load("S");
    Step();
    auto* log = Comp<Probe>("Canvas/Log");
    // The press lands on Under alone and the release on Over alone. Either button firing would
    // raise the one call count they share.
    Press({440, 960});
    Release({800, 960});
    Step();
    EXPECT_EQ(log->calls, 0);
}

// A scene loaded at the end of a frame starts in the next one, after that frame's input: a tap
// then would reach buttons that their scene's Start hooks have not set up yet.
TEST_F(InputDraw, APressInTheFirstFrameOfALoadedSceneReachesNothing) {
    AddScene("S", kButtons);
    AddScene("T", kButtons);
    Load("S");
    Step();
    // The two rounds run on one runtime, so the second replaces the scene that the first one
    // loaded.
    for (bool requested : {false, true}) {
        SCOPED_TRACE(requested ? "loaded at the end of a frame" : "loaded at once");
        if (requested) {
            rt().RequestLoad("T");
            Step();  // swaps at the end of this frame
        } else {
            Load("T");
        }
        // Looked up anew in each round, because the load has replaced the scene and its objects
        // with it.
        auto* log = Comp<Probe>("Canvas/Log");
        Tap({640, 960});
        EXPECT_EQ(log->calls, 0) << "neither the button on top nor the one under it";
        Tap({640, 960});
        EXPECT_EQ(log->lastArg, 2) << "the next frame's tap is a tap as ever";
    }
}

TEST_F(InputDraw, DrawListFollowsChildOrderMirroringAndVisibility) {
    AddScene("S", kButtons);
    Load("S");
    Step();
    auto& items = backend.Drawn().items;
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].sprite, "Sprites/u");
    EXPECT_EQ(items[1].sprite, "Sprites/o");
    // Scene positions give the centre and rects the top left corner: 540 - 150 is 390 and 960 -
    // 150 is 810.
    EXPECT_EQ(items[0].rect, (Rect{390, 810, 300, 300}));
    // A negative x scale on the parent flips its children's offsets as well as their pictures.
    // With Under switched off below, the one item left is Over, whose centre moves from 740 to
    // 340.
    Object("Canvas")->SetLocalScale({-1, 1});
    Comp<Image>("Canvas/Under")->SetEnabled(false);
    Step();
    ASSERT_EQ(backend.Drawn().items.size(), 1u);
    EXPECT_TRUE(backend.Drawn().items[0].flipX);
    EXPECT_EQ(backend.Drawn().items[0].rect.x, 540 - 200 - 150) << "mirroring moves children to the other side";
}

TEST_F(InputDraw, AMissingPictureLeavesTheImageWithoutOneAndNothingBreaks) {
    // Undoes the fixture's setting before the scene loads, so that this sprite name finds no
    // picture.
    backend.assets().KnowEveryPicture(false);
    AddScene("S", R"({"objects": [{"name": "I", "components": [{"type": "Image", "sprite": "Sprites/none"}]}]})");
    Load("S");
    Step();
    EXPECT_TRUE(Comp<Image>("I")->sprite.Empty());
    EXPECT_TRUE(backend.Drawn().items.empty());
}

TEST_F(InputDraw, MaskClipsDrawingAndPresses) {
    AddScene("S", R"({"objects": [{"name": "Win", "position": [540, 960], "size": [200, 200], "components": [{"type": "Mask"}], "children": [
      {"name": "B", "position": [150, 0], "size": [200, 200], "components": [{"type": "Image", "sprite": "Sprites/b"}, {"type": "Button",
        "onClick": [{"target": "Win/B", "component": "Probe", "method": "Poke"}]}, {"type": "Probe"}]}]}]})");
    Load("S");
    Step();
    ASSERT_EQ(backend.Drawn().items.size(), 1u);
    EXPECT_TRUE(backend.Drawn().items[0].clipped);
    EXPECT_EQ(backend.Drawn().items[0].clip, (Rect{440, 860, 200, 200}));
    // The mask window covers x 440 to 640 and the button 590 to 790, so only the strip from 590 to
    // 640 can be pressed. 700 is on the button but outside the window; 600 is inside both.
    Tap({700, 960});  // on the button, outside the window
    EXPECT_EQ(Comp<Probe>("Win/B")->calls, 0);
    Tap({600, 960});
    EXPECT_EQ(Comp<Probe>("Win/B")->calls, 1);
}

// One object's subtree drawn alone and moved onto another rectangle: scaled, its own masks kept,
// none of its ancestors' clip or opacity, nothing of what lies outside it.
TEST_F(InputDraw, ASubtreeIsDrawnAloneOntoATargetRectangle) {
    AddScene("S", R"({"objects": [{"name": "Win", "position": [540, 960], "size": [600, 600], "opacity": 0.5, "components": [{"type": "Mask"}], "children": [
      {"name": "Backdrop", "size": [600, 600], "components": [{"type": "Image", "sprite": "Sprites/back"}]},
      {"name": "Cover", "position": [100, 0], "size": [1080, 1440], "scale": [0.5, 0.5], "components": [{"type": "Image", "sprite": "Sprites/cover"}],
       "children": [
        {"name": "Layer", "size": [1080, 1440], "components": [{"type": "Image", "sprite": "Sprites/layer"}]},
        {"name": "Window", "position": [0, 600], "size": [400, 200], "components": [{"type": "Mask"}], "children": [
          {"name": "Title", "size": [800, 200], "components": [{"type": "Image", "sprite": "Sprites/title"}]}]},
        {"name": "Hidden", "active": false, "components": [{"type": "Image", "sprite": "Sprites/hidden"}]}]}]}]})");
    Load("S");
    Step();
    // On screen Cover is 1080x1440 at half scale, so 540x720, and filling the target doubles it
    // back to full size. Its children therefore land at their unscaled sizes.
    DrawList list = rt().SubtreeDrawList(Object("Win/Cover"), {0, 240, 1080, 1440});
    // Cover, Layer and Title. Backdrop is a sibling and so outside the subtree, Hidden is
    // inactive, and Window has a mask but no picture.
    ASSERT_EQ(list.items.size(), 3u);
    EXPECT_EQ(list.items[0].sprite, "Sprites/cover");
    EXPECT_EQ(list.items[0].rect, (Rect{0, 240, 1080, 1440}));
    EXPECT_EQ(list.items[0].color.a, 1) << "the ancestors' opacity stays behind";
    EXPECT_FALSE(list.items[0].clipped) << "so does their mask";
    EXPECT_EQ(list.items[1].rect, (Rect{0, 240, 1080, 1440}));
    EXPECT_EQ(list.items[2].sprite, "Sprites/title");
    // Scene y runs upwards and rect y downwards. The target's centre is 540,960, so an offset of
    // 600 up puts the centre of Window and Title at y 360 and their top at 260. Title is 800 wide
    // and starts at 540 - 400 = 140; the 400 wide window that clips it starts at 340.
    EXPECT_EQ(list.items[2].rect, (Rect{140, 260, 800, 200}));
    EXPECT_TRUE(list.items[2].clipped) << "its own mask is kept, moved with it";
    EXPECT_EQ(list.items[2].clip, (Rect{340, 260, 400, 200}));
    // rfind with position 0 matches only at the start, so this asks that each path begins with
    // Win/Cover.
    for (const DrawItem& item : list.items) EXPECT_EQ(item.objectPath.rfind("Win/Cover", 0), 0u) << item.objectPath;
    // Asking for an inactive object gives an empty list, even when it is itself the root of the
    // drawing.
    EXPECT_TRUE(rt().SubtreeDrawList(Object("Win/Cover/Hidden"), {0, 0, 100, 100}).items.empty());
}

TEST_F(InputDraw, SliderDragsAndDropdownChoosesFromItsOpenList) {
    AddScene("S", R"({"objects": [
      {"name": "Vol", "position": [540, 1500], "size": [600, 100], "components": [{"type": "Slider", "value": 0.25}]},
      {"name": "Month", "position": [540, 1000], "size": [600, 100], "components": [{"type": "Dropdown", "options": ["-", "Jan", "Feb", "Mar"]}]}]})");
    Load("S");
    Step();
    auto* slider = Comp<Slider>("Vol");
    std::vector<float> seen;
    slider->onValueChanged.AddListener("seen", [&](float v) { seen.push_back(v); });
    Press({290, 420});  // the left end of the track
    rt().Queue({InputEvent::Kind::PointerMove, {790, 420}});  // the right end
    Release({790, 420});
    Step();
    // Press, move and release make three events but two changes: the release comes where the move
    // already set 1, and an unchanged value is not reported.
    EXPECT_EQ(seen, (std::vector<float>{0.0f, 1.0f}));

    auto* month = Comp<Dropdown>("Month");
    int chosen = -1;
    month->onValueChanged.AddListener("chosen", [&](int v) { chosen = v; });
    Tap({540, 920});
    ASSERT_TRUE(month->Expanded());
    // Scene y 1000 is 920 on screen, so the box ends at 970 and rows of 100 follow. Two rows and a
    // half below that is the middle of entry 2, counted from 0.
    Tap({540, 970 + 100 * 2 + 50});  // the third entry below the box
    EXPECT_EQ(chosen, 2);
    EXPECT_EQ(month->Value(), 2);
    EXPECT_FALSE(month->Expanded());
    Tap({540, 920});
    Tap({100, 100});  // elsewhere: closes without a choice
    EXPECT_FALSE(month->Expanded());
    EXPECT_EQ(month->Value(), 2);
}

// A hundred years in a list of seven rows: a drag scrolls without choosing, a finger that wobbles
// a little still taps, and the thumb at the right edge reaches the far end in one move.
TEST_F(InputDraw, ALongDropdownScrollsWithoutChoosingAndItsThumbReachesTheEnd) {
    // The heading is entry 0 and the years run down from 2026 to 1927, which makes 101 entries.
    // The year at entry i is therefore 2027 - i.
    std::string options = "\"Year\"";
    for (int y = 2026; y > 1926; --y) options += ",\"" + std::to_string(y) + "\"";
    AddScene("S", R"({"objects": [{"name": "Year", "position": [540, 1500], "size": [600, 120],
      "components": [{"type": "Dropdown", "options": [)" + options + "]}]}]}");
    Load("S");
    Step();
    auto* year = Comp<Dropdown>("Year");
    ASSERT_EQ(year->options.size(), 101u);
    int changes = 0;
    year->onValueChanged.AddListener("changes", [&](int) { ++changes; });
    Tap({540, 420});  // the box: rows of 120 open below it, from y 480 to 1320
    ASSERT_TRUE(year->Expanded());
    ASSERT_TRUE(year->HasThumb());
    EXPECT_EQ(year->ThumbStrip(), (Rect{840 - Dropdown::kThumbWidth, 480, Dropdown::kThumbWidth, 840}));

    // The finger moves 300 px up, and the list follows it by the same 300 px.
    Press({500, 1000});
    rt().Queue({InputEvent::Kind::PointerMove, {500, 700}});
    Release({500, 700});
    Step();
    EXPECT_TRUE(year->Expanded()) << "a drag is not a choice";
    EXPECT_EQ(year->Scroll(), 300);
    EXPECT_EQ(changes, 0);

    // The release at y 740 is 260 px into the list; with the 300 px already scrolled that is 560,
    // and 560 / 120 falls in entry 4. The 10 px of travel each way is small enough to count as a
    // tap and leaves the choice where it was.
    Press({520, 490 + 120 * 2});  // a wobbling tap on the third row in view: 2026 - (2 + 2.5) rows
    rt().Queue({InputEvent::Kind::PointerMove, {530, 500 + 120 * 2}});
    Release({530, 500 + 120 * 2});
    Step();
    EXPECT_FALSE(year->Expanded());
    EXPECT_EQ(year->Value(), 4);  // 300 px scrolled is two and a half rows: the fifth entry, 2023
    EXPECT_EQ(year->options[4], "2023");

    Tap({540, 420});
    ASSERT_TRUE(year->Expanded());
    // The strip ends at y 1320, so a press 5 px above that takes the scroll straight to its limit:
    // 101 entries less the 7 in view, at 120 px each, is 11280.
    Press({800, 1315});  // the bottom of the thumb strip
    Release({800, 1315});
    Step();
    EXPECT_TRUE(year->Expanded()) << "the thumb chooses nothing";
    EXPECT_EQ(year->Scroll(), (101 - 7) * 120);
    // x 500 is clear of the thumb strip. The point is 780 px into the list, and 780 + 11280 is 100
    // and a half rows, so entry 100 is chosen.
    Tap({500, 1260});  // the last row in view is the last entry
    EXPECT_EQ(year->Value(), 100);
    EXPECT_EQ(year->options[100], "1927");
    // The two taps on rows. The drag and the thumb scrolled without reporting a change.
    EXPECT_EQ(changes, 2);
}

// Where the elements put their parts, in reference pixels: today's numbers unless scene data sets
// others.
TEST_F(InputDraw, TheElementsLayoutNumbersAreFieldsSceneDataMaySet) {
    // What is measured from the drawn items, not read back from the components' fields. The
    // comparison is exact, so every expected number must be one a float reaches without rounding
    // error.
    struct Layout {
        float track, boxText, listText, thumbWidth, thumbInset, rim, underlineDrop, underline;
        bool operator==(const Layout&) const = default;
    };
    struct Case {
        // Extra JSON pasted behind a component's last field, hence the leading comma in each. An
        // empty string leaves the defaults in force.
        const char* slider;
        const char* dropdown;
        const char* richText;
        Layout expected;
    };
    // In the second row a share of 0.1 of the 100 px high slider would give a track of 10, so the
    // minimum of 30 takes over. The one textInset moves the text in both the box and the list.
    // underlineAt 1 puts the line a whole 50 px text line below the top.
    const Case cases[] = {
        {"", "", "", {40, 30, 30, Dropdown::kThumbWidth, 12, 5, 45, 2.5f}},
        {R"(, "trackShare": 0.1, "minTrackHeight": 30)",
         R"(, "textInset": 50, "thumbWidth": 100, "thumbInset": [20, 10], "rimWidth": 8)",
         R"(, "underlineAt": 1, "underlineShare": 0.25, "minUnderlineHeight": 12)",
         {30, 50, 50, 100, 20, 8, 50, 12}},
    };
    int n = 0;
    for (const Case& c : cases) {
        std::string name = "S" + std::to_string(n++);
        // Two visible rows for four options make the list scroll, so there is a thumb strip to
        // measure.
        AddScene(name, std::string(R"({"objects": [
          {"name": "Vol", "position": [540, 1500], "size": [600, 100], "components": [{"type": "Slider", "value": 0.5)") +
                           c.slider + R"(}]},
          {"name": "Month", "position": [540, 1000], "size": [600, 100], "components": [{"type": "Dropdown",
             "options": ["-", "Jan", "Feb", "Mar"], "visibleRows": 2)" + c.dropdown + R"(}]},
          {"name": "T", "position": [540, 300], "size": [1000, 200], "components": [{"type": "RichText", "fontSize": 40,
             "alignment": 0, "text": "<link=\"https://example.org\">policy</link>")" + c.richText + "}]}]}");
        Load(name);
        Step();
        // The list's parts are drawn under "Month#list" once it is open, so the tap must come
        // before anything is collected.
        Tap({540, 920});
        ASSERT_TRUE(Comp<Dropdown>("Month")->Expanded());
        Layout got{};
        for (const DrawItem& it : DrawnBy("Vol"))
            if (it.sprite == "Sprites/UI/slider-track") got.track = it.rect.h;
        std::vector<DrawItem> box = DrawnBy("Month"), list = DrawnBy("Month#list"), text = DrawnBy("T");
        ASSERT_GE(box.size(), 2u);
        got.boxText = box[1].rect.x - box[0].rect.x;
        const Rect listRect = list.at(0).rect;
        for (const DrawItem& it : list) {
            // Zero stands for not found yet, so the inset is taken from the first row's text and
            // later rows do not overwrite it.
            if (it.kind == DrawItem::Kind::Text && got.listText == 0) got.listText = it.rect.x - listRect.x;
            // The strip has no sprite to know it by. It is picked out as the solid that is
            // narrower than the list and ends exactly at the list's right edge.
            if (it.kind == DrawItem::Kind::Solid && it.rect.w < listRect.w && it.rect.x + it.rect.w == listRect.x + listRect.w)
                got.thumbWidth = it.rect.w;
            // The inset is measured from the strip's left edge, so this relies on the strip being
            // drawn before the thumb, with its width already found above.
            if (it.sprite == "Sprites/UI/scroll-thumb") got.thumbInset = it.rect.x - (listRect.x + listRect.w - got.thumbWidth);
        }
        // Found by its place, third from the end, so drawing anything more after the list would
        // shift it. With fewer than three items the index wraps round and at() throws instead of
        // reading out of bounds.
        got.rim = list.at(list.size() - 3).rect.h;  // the rim below the list
        // The link's words come first and their underline second, and the two measurements below
        // depend on that order.
        ASSERT_EQ(text.size(), 2u);
        got.underlineDrop = text[1].rect.y - text[0].rect.y;
        got.underline = text[1].rect.h;
        EXPECT_EQ(got, c.expected) << name << ": track " << got.track << ", box text " << got.boxText << ", list text "
                                   << got.listText << ", thumb " << got.thumbWidth << " inset " << got.thumbInset
                                   << ", rim " << got.rim << ", underline at " << got.underlineDrop << " height "
                                   << got.underline;
    }
}

TEST_F(InputDraw, RichTextFindsTheLinkUnderAPoint) {
    AddScene("S", R"({"objects": [{"name": "T", "position": [540, 960], "size": [1000, 400],
      "components": [{"type": "RichText", "fontSize": 40, "alignment": 0, "text": "Read <link=\"https://example.org/p\">our policy</link> <b>now</b>."}]}]})");
    Load("S");
    Step();
    auto* text = Comp<RichText>("T");
    // Fixed-width test font: 20 px per character, 50 px per line; the area starts at x 40, y 760.
    EXPECT_EQ(text->FindLinkAt({40 + 20 * 6, 780}), "https://example.org/p");
    // Tags take no room, so the line reads "Read our policy now." and the link starts at character
    // 5. Character 6 is inside it and character 1 is not; y 900 is 140 px down, well below the
    // single 50 px line.
    EXPECT_EQ(text->FindLinkAt({40 + 20 * 1, 780}), std::nullopt);
    EXPECT_EQ(text->FindLinkAt({40 + 20 * 6, 900}), std::nullopt);
    bool drewBold = false;
    for (auto& it : backend.Drawn().items) drewBold |= it.bold && it.text == "now";
    EXPECT_TRUE(drewBold);
}

TEST_F(InputDraw, OnlyWebLinksAreOpened) {
    rt();
    struct Case {
        std::string url;
        bool opened;
    };
    // The scheme is matched in either case, and a space refuses even an https address.
    for (const Case& c : {Case{"https://example.org/a?id=1", true}, Case{"HTTP://example.org", true}, Case{"file:///etc/passwd", false},
                          Case{"javascript:alert(1)", false}, Case{"https://example.org/a b", false}, Case{"market://details?id=x", false}}) {
        EXPECT_EQ(Application::OpenURL(c.url), c.opened) << c.url;
    }
    // Counts what reached the backend, so a refused address must not be passed on either.
    EXPECT_EQ(backend.OpenedUrls().size(), 2u);
}

// The dump says what each control holds, so a script can be checked against it.
TEST_F(InputDraw, TheTreeDumpShowsTextsChoicesSwitchesAndSliders) {
    AddScene("S", R"({"objects": [
      {"name": "Label", "components": [{"type": "Text", "text": "Select a year\nand a day"}]},
      {"name": "Month", "components": [{"type": "Dropdown", "options": ["Month", "January", "February"], "value": 2}]},
      {"name": "Yes", "components": [{"type": "Toggle", "isOn": true, "interactable": false}]},
      {"name": "Music", "components": [{"type": "Slider", "value": 0.25}]}]})");
    Load("S");
    Step();
    std::string tree = DebugView::DumpTree(rt().Roots());
    // A line break in a text is shown as a space, which keeps each object on one line. The entry
    // number counts from 0 while the total counts all, so the last of three reads "entry 2 of 3".
    for (const char* part : {"[Text \"Select a year and a day\"]", "[Dropdown \"February\" (entry 2 of 3)]",
                             "[Toggle on (not interactable)]", "[Slider 0.25]"})
        EXPECT_NE(tree.find(part), std::string::npos) << part << "\n" << tree;
}

TEST_F(InputDraw, RandomRangesIncludeBothEnds) {
    rt();
    Random::Seed(7);
    std::set<int> ints;
    // Both start on the wrong side of the range, so the first draw replaces them. For floats the
    // test asks only that no draw falls outside 5 to 8; reaching the ends exactly is asked of the
    // integers alone.
    float lo = 10, hi = -10;
    for (int i = 0; i < 2000; ++i) {
        ints.insert(Random::Range(2, 4));
        float f = Random::Range(5.0f, 8.0f);
        lo = std::min(lo, f);
        hi = std::max(hi, f);
    }
    EXPECT_EQ(ints, (std::set<int>{2, 3, 4}));
    EXPECT_GE(lo, 5.0f);
    EXPECT_LE(hi, 8.0f);
}

// The draws the parental gate makes: every value as likely, and from a seed the values the
// standard engine itself gives (its numbers are fixed by the standard, a distribution's are not),
// so that the browser build asks what the desktop asks.
TEST_F(InputDraw, RandomBelowIsEvenAndFollowsTheEngineOnEveryLibrary) {
    rt();
    Random::Seed(7);
    std::mt19937 engine(7);
    // Each call must take exactly one number from the engine. Taking a second one would put all
    // the later draws out of step with the engine beside it, whatever the count.
    for (int count : {10, 9, 3, 10, 7, 10}) EXPECT_EQ(Random::Below(count), static_cast<int>(engine() % count)) << count;
    std::array<int, 10> seen{};
    for (int i = 0; i < 10000; ++i) ++seen[static_cast<size_t>(Random::Below(10))];
    // An even draw gives about 1000 of each value with a standard deviation of 30, so the bounds
    // lie five deviations out. The seed is fixed, so the counts are the same on every run.
    for (int n : seen) {
        EXPECT_GT(n, 850);
        EXPECT_LT(n, 1150);
    }
    EXPECT_EQ(Random::Below(1), 0);
    EXPECT_EQ(Random::Below(0), 0) << "nothing to choose from";
}

}  // namespace
}  // namespace pp::test

namespace pp::test {
namespace {

// What a script writer sees: the tree with its wiring, and outlines only where presses land.
TEST_F(InputDraw, TheTreeDumpAndTheHitOutlinesShowWhatAPressCanReach) {
    AddScene("S", R"({"objects": [{"name": "Canvas", "position": [540, 960], "size": [1080, 1920], "children": [
      {"name": "Strip", "position": [0, 0], "size": [200, 200], "components": [{"type": "Mask"}], "children": [
        {"name": "Inside", "size": [100, 100], "components": [{"type": "Button",
           "onClick": [{"target": "Canvas/Log", "component": "Probe", "method": "PokeWith", "int": 7}]}]},
        {"name": "Outside", "position": [400, 0], "size": [100, 100], "components": [{"type": "Button"}]}]},
      {"name": "Hidden", "active": false, "components": [{"type": "Button"}]},
      {"name": "Log", "components": [{"type": "Image", "sprite": "Sprites/log"}, {"type": "Probe"}]}]}]})");
    Load("S");
    Step();
    std::string tree = DebugView::DumpTree(rt().Roots());
    // Inside is centred at 540,960 and 100 px wide and high, so its corner is printed as 490,910.
    // A wired button also names the method and argument it calls, and an object without wiring
    // lists just its components.
    for (const char* line : {"Canvas/Strip/Inside  active  at 490,910 100x100  [Button -> PokeWith(7)]",
                             "Canvas/Hidden  inactive", "[Image Sprites/log]  [Probe]"})
        EXPECT_NE(tree.find(line), std::string::npos) << line << "\n" << tree;

    DrawList list;
    DebugView::AppendHitRects(rt().Roots(), backend.Fonts(), list);
    std::vector<std::string> labelled;
    for (const DrawItem& it : list.items) {
        // Texts with a slash are passed over, which leaves the labels that hold a bare object
        // name. Log has a picture but no button, so it must not turn up among them.
        if (it.kind != DrawItem::Kind::Text || it.text.find('/') != std::string::npos) continue;
        labelled.push_back(it.text);  // the last step of each path
        EXPECT_TRUE(it.clipped);
    }
    // The outside button is drawn (clipped away by the mask) but the hidden one is not at all.
    EXPECT_EQ(labelled, (std::vector<std::string>{"Inside", "Outside"}));
    for (const DrawItem& it : list.items) {
        if (it.text != "Outside") continue;
        // The mask ends at x 640 and Outside starts at 890, so their overlap is empty. A width or
        // height of zero or less both count as nothing shown.
        EXPECT_TRUE(it.clip.w <= 0 || it.clip.h <= 0) << "an outline outside its mask shows";
    }
}

}  // namespace
}  // namespace pp::test
