// Surprise me, undo and redo on the stage and the cover, on the game's own screens: a roll always
// changes what is shown and is one change; undo and redo walk over taps and rolls, thirty deep.
#include "StageFixture.h"
#include "platform/Button.h"
#include "platform/SceneLibrary.h"
#include "stage/LoadPodium.h"
#include "stage/CoverLook.h"
#include "stage/LoadRevista.h"

namespace pp::test {
namespace {

// One of the two screens, as the steps of a case drive it.
struct Screen {
    // Names the scene to load, and also becomes the suffix of the test's name.
    const char* name;
    int elements;  // the values a step can change, in order
    int states;    // each from 0 to states - 1
};

// Runs the same cases on the stage and the cover by hiding where each keeps its values. Values
// reads the character's numbers, Shown reads the pictures on the screen, and Drawn works out the
// pictures those numbers should give. Shown and Drawn build the same strings, so comparing them
// shows whether the screen follows the data.
class StageUndo : public StageFixture, public ::testing::WithParamInterface<Screen> {
protected:
    StageUndo() { scenes = SceneLibrary::FromDirectory(PETALPRESS_SCENE_DIR); }
    // Compared as a std::string, since two char pointers would compare addresses and not text.
    bool Cover() const { return std::string(GetParam().name) == "Cover"; }

    void Open() {
        Load("Start");
        Step(2);
        Load(GetParam().name);
        Step(2);
        // The cover's dice and arrows are disabled until a photo is chosen.
        if (Cover()) Comp<LoadRevista>("Canvas/Cover")->ChangePhotoRevista(1);
    }
    // Returns a copy in element order: the cover's values lie in IDR from kFirstSlot on, the
    // stage's in IDP[0] from kFirstColumn on.
    std::vector<int> Values() {
        std::vector<int> v;
        TCharacter& me = CharacterInit::Current();
        for (int e = 0; e < GetParam().elements; ++e)
            v.push_back(Cover() ? me.IDR[static_cast<size_t>(LoadRevista::kFirstSlot + e)]
                                : me.IDP[0][static_cast<size_t>(LoadPodium::kFirstColumn + e)]);
        return v;
    }
    // What the screen shows of its elements: the picture of each, or nothing.
    std::vector<std::string> Shown() {
        std::vector<std::string> out;
        for (int e = 0; e < GetParam().elements; ++e) {
            // Cover children are found by name; stage children by index, so their order in the
            // scene must match the order of the values.
            const std::string path = Cover() ? std::string("Canvas/Cover/") + LoadRevista::ChildName(e)
                                             : "Canvas/Stage/" + Object("Canvas/Stage")->GetChild(e)->Name();
            const Image* i = Comp<Image>(path);
            // A colour grade is reported in place of the sprite, as the grade is what that element
            // shows.
            if (i->Enabled() && i->grade != ColourGrade::None) out.push_back("grade " + std::string(grade::Name(i->grade)));
            else out.push_back(i->Enabled() ? i->sprite.path : "-");
        }
        return out;
    }
    std::vector<std::string> Drawn(const std::vector<int>& values) {
        std::vector<std::string> out;
        for (int e = 0; e < GetParam().elements; ++e) {
            const int v = values[static_cast<size_t>(e)];
            // Only the cover's filter can hold a value that stands for a grade; its other values
            // name a picture like the rest.
            if (Cover() && e == LoadRevista::kFilter && CoverLook::GradeOf(v) != ColourGrade::None)
                out.push_back("grade " + std::string(grade::Name(CoverLook::GradeOf(v))));
            else if (Cover()) out.push_back(v ? LoadRevista::PicturePath(e, v) : "-");
            else out.push_back(v || !LoadPodium::HasOffState(e) ? LoadPodium::PicturePath(e, v) : "-");
        }
        return out;
    }
    void Do(const std::string& step) {
        // Each row follows the element order of Values, so "B2" presses the button that changes
        // value 2.
        const char* buttons[2][4] = {{"BPereti", "BPodea", "BLumini", "BConfetti"},
                                     {"BCoperta", "BTitlu", "BSubtitlu", "BFiltre"}};
        std::string button = step == "U" ? "Undo" : step == "R" ? "Redo" : step == "S" ? "Dice" : "";
        // An empty name means a tap step; the number after the "B" picks the button.
        if (button.empty()) button = buttons[Cover() ? 1 : 0][std::stoi(step.substr(1))];
        Comp<Button>("Canvas/" + button)->Press();
    }
};

TEST_P(StageUndo, EveryRollChangesWhatIsShownAndDrawsWhatItChose) {
    Open();
    // One roll could differ from the last by luck; sixty in a row make a dice that can repeat
    // itself likely to be caught.
    for (int roll = 0; roll < 60; ++roll) {
        const std::vector<int> before = Values();
        Do("S");
        const std::vector<int> after = Values();
        EXPECT_NE(after, before) << "roll " << roll;
        for (int e = 0; e < GetParam().elements; ++e) {
            const int v = after[static_cast<size_t>(e)];
            EXPECT_GE(v, 0);
            // The cover's dice picks one of the colour grades for its filter.
            if (Cover() && e == LoadRevista::kFilter) EXPECT_TRUE(CoverLook::GradeOf(v) != ColourGrade::None) << v;
            else EXPECT_LT(v, GetParam().states);
        }
        // Checked straight after the press, with no frame run in between, so the roll itself must
        // redraw the screen.
        EXPECT_EQ(Shown(), Drawn(after));
    }
}

// Steps: "B<e>" taps element e's button, "S" rolls, "U" undoes, "R" redoes; `want` is the step
// whose values show at the end (0: as the screen opened).
TEST_P(StageUndo, UndoAndRedoWalkOverTapsAndRolls) {
    struct Case {
        const char* what;
        std::vector<std::string> steps;
        // An index into the recorded values: 0 is the state at opening, and n the state after step
        // n.
        int want;
    };
    // In "a tap forgets what redo had", the undo leaves B3 to be redone, but B1 is a new change
    // and drops it, so the last R does nothing and step 4 still shows. "two taps of one button"
    // ends at step 1 because taps are not merged.
    const Case cases[] = {
        {"nothing to undo", {"U", "R"}, 0},
        {"a tap", {"B0", "U"}, 0},
        {"a tap back again", {"B0", "U", "R"}, 1},
        {"two taps of one button", {"B1", "B1", "U"}, 1},
        {"a roll is one change", {"B2", "S", "U"}, 1},
        {"a roll back again", {"S", "S", "U", "R"}, 2},
        {"a tap forgets what redo had", {"B0", "B3", "U", "B1", "R"}, 4},
        {"undo past the first", {"S", "U", "U"}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The character outlives a scene load, so without the reset one case's values would carry
        // into the next.
        CharacterInit::ResetChar(CharacterInit::CC());
        CharacterInit::Current().IDP[1][0] = 1;  // a photo to put on the cover
        Open();
        // The opening state goes in first, which keeps the index of each entry equal to its step
        // number.
        std::vector<std::vector<int>> after{Values()};
        for (const std::string& s : c.steps) {
            Do(s);
            after.push_back(Values());
        }
        EXPECT_EQ(after.back(), after[static_cast<size_t>(c.want)]);
        EXPECT_EQ(Shown(), Drawn(after.back()));
    }
}

TEST_P(StageUndo, ThirtyChangesAreTakenBackAndLeavingTheScreenForgetsThem) {
    Open();
    std::vector<std::vector<int>> seen{Values()};
    // Four more changes than are remembered, spread over the buttons in turn.
    for (int k = 0; k < 34; ++k) {
        Do("B" + std::to_string(k % GetParam().elements));
        seen.push_back(Values());
    }
    // More undos than there is history, so the extra ones must be harmless.
    for (int k = 0; k < 40; ++k) Do("U");
    // With 34 changes and thirty remembered, the oldest four cannot be taken back, and the walk
    // ends at the values after change 4.
    EXPECT_EQ(Values(), seen[34 - 30]);
    EXPECT_FALSE(Comp<Button>("Canvas/Undo")->interactable);
    EXPECT_EQ(Comp<Image>("Canvas/Undo")->sprite.path, "Sprites/UI/btn-undo-off");
    EXPECT_TRUE(Comp<Button>("Canvas/Redo")->interactable);
    // Thirty of these bring back the newest values; the other ten must do nothing.
    for (int k = 0; k < 40; ++k) Do("R");
    EXPECT_EQ(Values(), seen.back());
    // Leaves a change to undo before the screen is loaded again; otherwise the disabled Undo below
    // would prove nothing about the new visit.
    Do("B0");
    Load(GetParam().name);
    Step(2);
    EXPECT_FALSE(Comp<Button>("Canvas/Undo")->interactable) << "a new visit starts afresh";
    EXPECT_FALSE(Comp<Button>("Canvas/Redo")->interactable);
}

INSTANTIATE_TEST_SUITE_P(Screens, StageUndo,
                         ::testing::Values(Screen{"Stage", 4, LoadPodium::kStates},
                                           Screen{"Cover", 4, LoadRevista::kStates}),
                         [](const auto& info) { return std::string(info.param.name); });

class CoverDice : public StageFixture {
protected:
    CoverDice() { scenes = SceneLibrary::FromDirectory(PETALPRESS_SCENE_DIR); }
};

// Loads the cover without choosing a photo, which the Open of the other fixture would do.
TEST_F(CoverDice, TheCoversDiceAndArrowsWaitForAPhoto) {
    Load("Start");
    Step(2);
    Load("Cover");
    Step(2);
    for (const char* b : {"Canvas/Dice", "Canvas/Undo", "Canvas/Redo"})
        EXPECT_FALSE(Comp<Button>(b)->interactable) << b;
    // Called directly, past the disabled button, to show that the method itself refuses to roll
    // without a photo.
    Comp<LoadRevista>("Canvas/Cover")->Surprise();
    EXPECT_EQ(CharacterInit::Current().IDR[LoadRevista::kFirstSlot], 0) << "nothing rolled without a photo";
    Comp<LoadRevista>("Canvas/Cover")->ChangePhotoRevista(2);
    EXPECT_TRUE(Comp<Button>("Canvas/Dice")->interactable);
}

}  // namespace
}  // namespace pp::test
