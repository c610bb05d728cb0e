// The category bar, the item slots and the way on from the dress-up screen.
#include "DressupScene.h"
#include "wardrobe/ElementeMenu.h"

namespace pp::test {
namespace {

// Builds a scene with eleven category buttons, a list of item slots and a hidden Next button.
// Category 1 starts with its "On" picture, all slot frames start disabled and the icons start
// without a picture, so whatever the tests find there was put there by the menu.
std::string MenuSceneJson(int slots, int idFunction = 1, bool withChenar = true) {
    std::string cats, items, names;
    for (int i = 1; i <= 11; ++i) {
        // The picture names have to be the entry in NumeButoane plus one of the two endings, such
        // as "cat4" and "Off", because the menu is given only these parts. The comma goes before
        // each entry but the first, which keeps the JSON valid.
        cats += std::string(i > 1 ? "," : "") + R"({"name": "Cat)" + std::to_string(i) +
                R"(", "components": [{"type": "Image", "sprite": "cat)" + std::to_string(i) + (i == 1 ? "On" : "Off") + R"("}]})";
        names += std::string(i > 1 ? "," : "") + R"("cat)" + std::to_string(i) + R"(")";
    }
    // A slot's own image is its frame and the image of its child is the item's icon. FramedSlots
    // and Icon rely on this nesting.
    for (int k = 1; k <= slots; ++k)
        items += std::string(k > 1 ? "," : "") + R"({"name": "Slot)" + std::to_string(k) +
                 R"(", "components": [{"type": "Image", "enabled": false}], "children": [{"name": "Icon", "components": [{"type": "Image"}]}]})";
    // Leaves out only the reference. The Chenar object stays in the scene, so a test can still
    // look at its slots and see that they were not touched.
    std::string chenar = withChenar ? R"(, "Chenar": "Canvas/List/Chenar")" : "";
    return R"({"objects": [{"name": "Init", "components": [{"type": "CharacterInit"}]},
      {"name": "Canvas", "position": [540, 960], "size": [1080, 1920], "children": [
        {"name": "Bar", "components": [{"type": "SelectMenuScript", "NumeButoane": [)" + names +
           R"(], "TerminatieOn": "On", "TerminatieOff": "Off", "IdFunction": )" + std::to_string(idFunction) + chenar +
           R"(, "ButtonNext": "Canvas/Next"}], "children": [)" + cats + R"(]},
        {"name": "List", "position": [0, -500], "children": [{"name": "Chenar", "position": [0, 0], "children": [)" + items + R"(]}]},
        {"name": "Next", "active": false, "components": [{"type": "Image"}]}]}]})";
}

class Menu : public WardrobeFixture {
protected:
    // The Step after loading runs the menu's start, which sets the counters and fills the slots.
    void LoadMenu(int slots = 12, int idFunction = 1, bool withChenar = true) {
        AddScene("Menu", MenuSceneJson(slots, idFunction, withChenar));
        Load("Menu");
        Step();
    }
    SelectMenuScript& Bar() { return *Comp<SelectMenuScript>("Canvas/Bar"); }
    bool NextShown() { return Object("Canvas/Next")->ActiveSelf(); }
    // Categories count from 1 and children from 0.
    std::string CategoryPicture(int category) {
        return Object("Canvas/Bar")->GetChild(category - 1)->GetComponent<Image>()->sprite.path;
    }
    GameObject* Chenar() { return Object("Canvas/List/Chenar"); }
    // Gives the numbers of the framed slots, counted from 1 like the items, so the result can be
    // compared directly with a value from the outfit row.
    std::vector<int> FramedSlots() {
        std::vector<int> out;
        for (int k = 0; k < Chenar()->ChildCount(); ++k)
            if (Chenar()->GetChild(k)->GetComponent<Image>()->Enabled()) out.push_back(k + 1);
        return out;
    }
    std::string Icon(int slot) { return Chenar()->GetChild(slot - 1)->GetChild(0)->GetComponent<Image>()->sprite.path; }
};

// The count and the current category are static and outlive a scene, so the start has to set them
// back: 7 becomes 0 and 5 becomes 1. The three switches then count 1, 2, 3, and Next appears at 3
// even though two of them chose the same category.
TEST_F(Menu, AnUndressedModelGoesOnAtTheThirdSwitchOfTheVisit) {
    SelectMenuScript::Nr() = 7;  // a count left from an earlier visit does not carry over
    SelectMenuScript::CurrentMenu() = 5;
    LoadMenu();
    EXPECT_EQ(SelectMenuScript::CurrentMenu(), 1);
    EXPECT_EQ(SelectMenuScript::Nr(), 0);
    EXPECT_FALSE(NextShown());
    Bar().ChangeSelected(2);
    Bar().ChangeSelected(2);
    EXPECT_FALSE(NextShown());
    Bar().ChangeSelected(7);
    EXPECT_TRUE(NextShown());
    EXPECT_EQ(SelectMenuScript::Nr(), 3);
}

// Each column from 1 to 15 is tried alone, including those past the eleven garment categories. A
// single nonzero value makes the count start at 4, already past the three switches that an
// undressed model needs.
TEST_F(Menu, AModelWhoWearsOrDecoratesAnythingGoesOnAtOnce) {
    for (int column = 1; column <= 15; ++column) {
        SCOPED_TRACE("column " + std::to_string(column));
        // The scene's own CharacterInit clears the roster first; the menu starts after it.
        AddScene("Menu" + std::to_string(column), MenuSceneJson(12));
        Load("Menu" + std::to_string(column));
        // The row is filled between Load and Step, because the menu reads it when it starts during
        // Step. The reset first removes the column set in the turn before, so that only one column
        // is tested.
        CharacterInit::ResetChar(0);
        CharacterInit::At(0).IDP[0][static_cast<size_t>(column)] = 1;
        auto* init = Comp<CharacterInit>("Init");
        init->SetEnabled(false);  // keep the row just set
        Step();
        EXPECT_EQ(SelectMenuScript::Nr(), 4);
        EXPECT_TRUE(NextShown());
    }
}

TEST_F(Menu, SwitchingSwapsTheButtonPicturesAndCountsEvenTheSameCategory) {
    LoadMenu();
    EXPECT_EQ(CategoryPicture(1), "cat1On") << "the start leaves the pictures as the scene has them";
    Bar().ChangeSelected(4);
    EXPECT_EQ(CategoryPicture(1), "cat1Off");
    EXPECT_EQ(CategoryPicture(4), "cat4On");
    EXPECT_EQ(SelectMenuScript::CurrentMenu(), 4);
    // Choosing the open category again has to leave its button on. Turning the new button on
    // before turning the old one off would end with "cat4Off" here.
    Bar().ChangeSelected(4);
    EXPECT_EQ(CategoryPicture(4), "cat4On");
    EXPECT_EQ(SelectMenuScript::Nr(), 2);
}

// The number of slots alone decides how many icons are set: a list with one slot gets icon 1, a
// list with twelve gets 1 to 12, each slot showing the item of its own number.
TEST_F(Menu, SwitchingShowsIconsOneToNWhateverTheCategoryHolds) {
    for (int slots : {1, 4, 12}) {
        SCOPED_TRACE(std::to_string(slots) + " slots");
        AddScene("Menu" + std::to_string(slots), MenuSceneJson(slots));
        Load("Menu" + std::to_string(slots));
        Step();
        Bar().ChangeSelected(9);
        for (int k = 1; k <= slots; ++k) EXPECT_EQ(Icon(k), "Sprites/PREZENTARE ELEMENTE/B-poseta" + std::to_string(k));
    }
}

// The hair is previewed on the chosen model's own face and skin where the art has drawn it, on
// the shared face where it has not; the other categories look alike on every model.
TEST_F(Menu, HairPreviewsShowTheChosenModel) {
    const std::string root = "Sprites/PREZENTARE ELEMENTE/";
    struct Case {
        int model;         // CharacterInit::CC()
        bool drawn;        // whether her own previews exist
        int category;      // shown after opening on the hair
        const char* icon;  // slot 12's picture, after the root
    };
    const Case cases[] = {
        {0, true, 1, "pers1/B-coafura12"},
        {2, true, 1, "pers3/B-coafura12"},
        {4, true, 1, "pers5/B-coafura12"},
        {3, false, 1, "B-coafura12"},
        {2, true, 9, "B-poseta12"},
    };
    // From here on only pictures added by the test exist. Otherwise each model would seem to have
    // previews of her own and the fallback could not be seen.
    backend.assets().KnowEveryPicture(false);
    // The shared pictures exist in all cases, so there is always something to fall back on.
    for (int k = 1; k <= 12; ++k)
        for (const char* icon : {"B-coafura", "B-poseta"}) backend.assets().AddPicture(root + icon + std::to_string(k));
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.model) + (c.drawn ? " drawn" : " not drawn") + ", category " + std::to_string(c.category));
        const std::string own = root + "pers" + std::to_string(c.model + 1) + "/";
        // The bag icons are added to the model's folder as well. The bag case therefore shows that
        // the shared picture is taken even when one of her own exists. Removing them again undoes
        // what an earlier case may have added.
        for (int k = 1; k <= 12; ++k)
            for (const char* icon : {"B-coafura", "B-poseta"}) {
                if (c.drawn) backend.assets().AddPicture(own + icon + std::to_string(k));
                else backend.assets().RemovePicture(own + icon + std::to_string(k));
            }
        // The model has to be chosen before the menu starts, because the start already fills the
        // slots with hair. Model 2 looks in "pers3/" and gets "pers3/B-coafura12"; model 3 finds
        // nothing in "pers4/" and gets "B-coafura12".
        CharacterInit::CC() = c.model;
        LoadMenu();
        if (c.category != 1) Bar().ChangeSelected(c.category);
        EXPECT_EQ(Icon(12), root + c.icon);
        // Goes to any other category and back, so the icons set by a switch are checked as well as
        // those set by the start.
        Bar().ChangeSelected(c.category == 1 ? 2 : 1);
        Bar().ChangeSelected(c.category);
        EXPECT_EQ(Icon(12), root + c.icon) << "after switching away and back";
    }
}

TEST_F(Menu, TheWornItemOfTheCurrentCategoryIsFramed) {
    LoadMenu();
    auto& row = OutfitRow();
    row[3] = 5;
    row[1] = 0;
    // The menu does not watch the row. After a direct write the frames are stale until
    // ReloadHeighlights or a switch of category reads it again.
    Bar().ReloadHeighlights();
    EXPECT_TRUE(FramedSlots().empty()) << "own hair frames nothing";
    Bar().ChangeSelected(3);
    EXPECT_EQ(FramedSlots(), std::vector<int>{5});
    row[3] = 12;
    Bar().ReloadHeighlights();
    EXPECT_EQ(FramedSlots(), std::vector<int>{12});
    // Nothing is worn in category 8, so the frame on slot 12 has to go away and not stay from the
    // category before.
    Bar().ChangeSelected(8);
    EXPECT_TRUE(FramedSlots().empty());
}

// The vertical offsets of both objects go back to 0 while the horizontal ones, 30 and -690, stay.
// The x of Chenar is the page, so a player on a later page remains there.
TEST_F(Menu, SwitchingScrollsTheListBackToItsTopButKeepsItsPage) {
    LoadMenu();
    GameObject* list = Object("Canvas/List");
    list->SetLocalPosition({30, 250});
    Chenar()->SetLocalPosition({-690, 40});
    Bar().ChangeSelected(2);
    EXPECT_EQ(list->LocalPosition(), (Vec2{30, 0}));
    EXPECT_EQ(Chenar()->LocalPosition(), (Vec2{-690, 0}));
}

// Filling the slots needs both IdFunction 1 and a container. Each case takes away one of them, and
// the first icon has to stay as the scene made it while the buttons still change.
TEST_F(Menu, OtherFunctionsOrNoContainerOnlySwapTheButtons) {
    for (auto [idFunction, withChenar] : {std::pair{2, true}, {1, false}}) {
        SCOPED_TRACE(idFunction);
        AddScene("Menu" + std::to_string(idFunction) + std::to_string(withChenar), MenuSceneJson(4, idFunction, withChenar));
        Load("Menu" + std::to_string(idFunction) + std::to_string(withChenar));
        Step();
        Bar().ChangeSelected(6);
        EXPECT_EQ(CategoryPicture(6), "cat6On");
        EXPECT_EQ(Icon(1), "");
        EXPECT_FALSE(backend.LogContains("Exception"));
    }
}

// 12 is one past the last button. The number has to be checked before anything is written, or the
// count, the current category and the old button's picture would already have changed when the
// exception is thrown.
TEST_F(Menu, AnUnknownCategoryChangesNothing) {
    LoadMenu();
    EXPECT_THROW(Bar().ChangeSelected(12), std::runtime_error);
    EXPECT_EQ(SelectMenuScript::CurrentMenu(), 1);
    EXPECT_EQ(SelectMenuScript::Nr(), 0);
    EXPECT_EQ(CategoryPicture(1), "cat1On");
}

}  // namespace
}  // namespace pp::test
