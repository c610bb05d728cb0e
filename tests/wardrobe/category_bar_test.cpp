// The category bar's buttons, built from the wardrobe table when the scene loads.
#include "WardrobeFixture.h"
#include "platform/Button.h"
#include "wardrobe/MenuControls.h"

namespace pp::test {
namespace {

// A bar of chips three to a page; each chip's click also shows Canvas/Chosen.
std::string BarScene(const std::string& prefab = "Chip", bool withMenu = true) {
    // The text carries its own trailing comma, so the component list stays valid JSON with or
    // without the menu.
    const std::string menu =
        withMenu ? R"({"type": "SelectMenuScript", "TerminatieOn": "On", "TerminatieOff": "Off"},)" : "";
    return R"({"objects": [{"name": "Canvas", "position": [540, 960], "size": [1080, 1920], "children": [
        {"name": "Pager", "components": [{"type": "MenuControls", "NextBut": "Canvas/Next", "PrevBut": "Canvas/Prev",
                                          "Rect": "Canvas/Bar", "procRect": 100}]},
        {"name": "Bar", "components": [)" +
           menu + R"({"type": "CategoryButtons", "Prefab": ")" + prefab +
           R"(", "First": [-300, 10], "Step": [200, -5], "Size": [150, 120], "PerPage": 3, "Pager": "Canvas/Pager",
             "onChoose": [{"target": "Canvas/Chosen", "component": "GameObject", "method": "SetActive", "bool": true}]}]},
        {"name": "Next", "components": [{"type": "Button"}]},
        {"name": "Prev", "components": [{"type": "Button"}]},
        {"name": "Chosen", "active": false}]}]})";
}

class CategoryBar : public WardrobeFixture {
protected:
    // Chip has the picture and the button a category needs. Plain lacks the button, for the case
    // that must fail.
    CategoryBar() {
        AddPrefab("Chip",
                  R"({"name": "Chip", "size": [100, 100], "components": [{"type": "Image"}, {"type": "Button"}]})");
        AddPrefab("Plain", R"({"name": "Plain", "components": [{"type": "Image"}]})");
    }
    // A test that opens several bars gives each scene a name of its own.
    void Open(const std::string& scene, const std::string& name = "Bar") {
        AddScene(name, scene);
        Load(name);
        Step();
    }
    GameObject* Bar() { return Object("Canvas/Bar"); }
    // The place counts from 0, while the buttons' names and the categories count from 1.
    std::string Picture(int place) { return Bar()->GetChild(place)->GetComponent<Image>()->sprite.path; }
};

TEST_F(CategoryBar, OneButtonPerCategoryInItsPlaceWithItsPictureAndWiring) {
    Open(BarScene());
    const char* pictures[] = {"Coafuri", "Rochii",  "Bluze",  "Fuste",   "Pantaloni", "Pantalonasi",
                              "Colanti", "Pantofi", "Posete", "Coliere", "Coronite"};
    // Stops the test here on a wrong count, because the loop below uses each child without a null
    // check.
    ASSERT_EQ(Bar()->ChildCount(), 11);
    for (int place = 0; place < 11; ++place) {
        SCOPED_TRACE("place " + std::to_string(place));
        GameObject* button = Bar()->GetChild(place);
        // Place 2 should sit at (-300 + 400, 10 - 10) = (100, 0). The size comes from the bar's
        // Size and replaces the prefab's 100 by 100.
        const float k = static_cast<float>(place);
        EXPECT_EQ(button->Name(), "Cat" + std::to_string(place + 1));
        EXPECT_EQ(button->LocalPosition(), (Vec2{-300 + 200 * k, 10 - 5 * k}));
        EXPECT_EQ(button->Size(), (Vec2{150, 120}));
        // Only the first category is lit after a fresh launch.
        EXPECT_EQ(Picture(place),
                  std::string("Sprites/butoane&co/cat") + pictures[place] + (place == 0 ? "On" : "Off"));
        const auto& calls = button->GetComponent<Button>()->onClick.Listeners();
        // The button's own call comes first, with the category counted from 1, then the one listed
        // in the scene's onChoose.
        ASSERT_EQ(calls.size(), 2u);
        EXPECT_EQ(calls[0].method, "ChangeSelected");
        EXPECT_EQ(std::get<int>(calls[0].arg), place + 1);
        EXPECT_EQ(calls[1].method, "SetActive");
    }
    // Three full pages hold nine buttons, and the last two need a fourth page.
    EXPECT_EQ(Comp<MenuControls>("Canvas/Pager")->MaxPosition, 4) << "eleven buttons, three a page";
    EXPECT_FALSE(backend.LogContains("Exception"));

    // Cat3 is the child at place 2. The press must move the light from the first picture to the
    // third, and also run the scene's own call, which shows the object that started inactive.
    Comp<Button>("Canvas/Bar/Cat3")->Press();
    EXPECT_EQ(SelectMenuScript::CurrentMenu(), 3);
    EXPECT_EQ(Picture(0), "Sprites/butoane&co/catCoafuriOff");
    EXPECT_EQ(Picture(2), "Sprites/butoane&co/catBluzeOn");
    EXPECT_TRUE(Object("Canvas/Chosen")->ActiveSelf());
}

TEST_F(CategoryBar, ABarThatCannotBeBuiltIsReportedAndLeftEmpty) {
    struct Case {
        const char* what;
        std::string scene;
    };
    // Each case breaks one thing the bar needs and keeps the rest as in the working scene.
    const Case cases[] = {
        {"a prefab that does not exist", BarScene("NoSuchPrefab")},
        {"a prefab without a button", BarScene("Plain")},
        {"no menu on the bar", BarScene("Chip", false)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Without this, the exception logged by an earlier case would satisfy the check for a
        // later one.
        backend.ClearLog();
        Open(c.scene, c.what);
        EXPECT_TRUE(backend.LogContains("Exception in CategoryButtons.Awake"));
        // No button may remain from a failed build.
        EXPECT_EQ(Bar()->ChildCount(), 0);
    }
}

}  // namespace
}  // namespace pp::test
