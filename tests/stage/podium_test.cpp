// Stage decoration: the four elements cycle 0..6 in the live row, walls and floor always show a
// picture, lights and confetti vanish at 0, and the buttons show "On" only off 0.
#include "SceneJson.h"
#include "StageFixture.h"
#include "stage/LoadPodium.h"

namespace pp::test {
namespace {

// Begins with a comma because it is spliced in behind other fields of a JSON object. Each value is
// the scene path of one button.
const std::string kFields = R"(, "BPereti": "Canvas/BPereti", "BPodea": "Canvas/BPodea", "BLumini": "Canvas/BLumini", "BConfetti": "Canvas/BConfetti")";

// The stage draws itself from the current character's row 0 as the scene starts, so a test sets
// CC() and the row before it calls Open().
class Podium : public StageFixture {
protected:
    // With `buttons` false the four button objects are still in the scene; only the component's
    // references to them are left out. A test can then check that they stay untouched.
    void Open(bool buttons = true) {
        AddScene("Stage", SceneOf("Stage", StageObj("Stage", true, buttons ? kFields : "") + "," + Btn("BPereti") + "," +
                                               Btn("BPodea") + "," + Btn("BLumini") + "," + Btn("BConfetti")));
        Load("Stage");
        Step();
    }
    Image* Layer(const char* name) { return Comp<Image>(std::string("Canvas/Stage/") + name); }
    std::string Sprite(const std::string& path) { return Comp<Image>(path)->sprite.path; }
};

// Fourteen presses are two full rounds, so the step from 6 back to 0 is met twice, at presses 7
// and 14.
TEST_F(Podium, EachElementCyclesThroughSevenStates) {
    struct Element {
        const char* method;
        const char* layer;
        const char* button;
        int column;
        std::string prefix;
        bool hiddenAtZero;
        std::string on, off;
    };
    // `column` is the element's index in the 16-value row: 12 to 15, in the order walls, floor,
    // lights, confetti.
    const Element elements[] = {
        {"ChangePereti", "Walls", "BPereti", 12, "Sprites/decorat/pereti/pereti", false,
         "Sprites/butoane&co/btnPeretiOn", "Sprites/butoane&co/btnPeretiOff"},
        {"ChangePodea", "Floor", "BPodea", 13, "Sprites/decorat/podele/podea", false, "Sprites/butoane&co/btnPodeleOn",
         "Sprites/butoane&co/btnPodeleOff"},
        {"ChangeLumini", "Lights", "BLumini", 14, "Sprites/decorat/lumini/lumini", true, "Sprites/butoane&co/btnLuminiOn",
         "Sprites/butoane&co/btnLuminiOff"},
        {"ChangeConfetti", "Confetti", "BConfetti", 15, "Sprites/decorat/confetti/confetti", true,
         "Sprites/butoane&co/btnConfettiOn", "Sprites/butoane&co/btnConfettiOff"},
    };
    // A character other than 0, so that a change written to the wrong roster entry shows up in the
    // check of Char(0) below.
    CharacterInit::CC() = 2;
    Open();
    auto* podium = Comp<LoadPodium>("Canvas/Stage");
    const auto* type = rt().Types().Find("LoadPodium");
    // The elements share one scene and are not reset between turns. Each still starts at 0 because
    // a press changes only its own column.
    for (const auto& e : elements) {
        SCOPED_TRACE(e.method);
        Image* layer = Layer(e.layer);
        const std::string button = std::string("Canvas/") + e.button;
        // The start state of a fresh character.
        EXPECT_EQ(Sprite(button), e.off);
        EXPECT_EQ(layer->Enabled(), !e.hiddenAtZero);
        if (!e.hiddenAtZero) {
            EXPECT_EQ(layer->sprite.path, e.prefix + "0");
        }
        for (int press = 1; press <= 14; ++press) {
            // Called by name through the type registry, so a method missing there fails the test
            // as well: at() throws.
            type->methods.at(e.method).invoke(*podium, {});
            const int value = press % 7;
            EXPECT_EQ(Char(2).IDP[0][static_cast<size_t>(e.column)], value) << press;
            EXPECT_EQ(Sprite(button), value ? e.on : e.off) << press;
            if (value != 0 || !e.hiddenAtZero) {
                EXPECT_TRUE(layer->Enabled()) << press;
                EXPECT_EQ(layer->sprite.path, e.prefix + std::to_string(value)) << press;
            } else {
                EXPECT_FALSE(layer->Enabled()) << press;
                // Press 7 gives 7 % 7 = 0: the layer is switched off, but its sprite is still the
                // one set by press 6.
                EXPECT_EQ(layer->sprite.path, e.prefix + "6") << "the hidden layer keeps its picture";
            }
        }
        EXPECT_EQ(Char(0).IDP[0][static_cast<size_t>(e.column)], 0) << "only the current character changes";
    }
}

TEST_F(Podium, ButtonsAreWiredAndTheStageRedrawsTheLiveRowOnCreation) {
    auto& row = Char(1).IDP[0];
    // Values chosen to mix both cases without any press: walls, floor and confetti are off 0,
    // lights are at 0 and so hidden with an "Off" button.
    row[12] = 3, row[13] = 6, row[14] = 0, row[15] = 2;
    CharacterInit::CC() = 1;
    Open();
    EXPECT_EQ(Layer("Walls")->sprite.path, "Sprites/decorat/pereti/pereti3");
    EXPECT_EQ(Layer("Floor")->sprite.path, "Sprites/decorat/podele/podea6");
    EXPECT_FALSE(Layer("Lights")->Enabled());
    EXPECT_TRUE(Layer("Confetti")->Enabled());
    EXPECT_EQ(Layer("Confetti")->sprite.path, "Sprites/decorat/confetti/confetti2");
    EXPECT_EQ(Sprite("Canvas/BPereti"), "Sprites/butoane&co/btnPeretiOn");
    EXPECT_EQ(Sprite("Canvas/BLumini"), "Sprites/butoane&co/btnLuminiOff");
    EXPECT_EQ(Sprite("Canvas/BConfetti"), "Sprites/butoane&co/btnConfettiOn");
}

TEST_F(Podium, AStageWithoutButtonsDrawsAndAdvancesQuietly) {
    // 6 is the last state, so the single ChangeLumini() below wraps to 0 and must hide the layer.
    Char(0).IDP[0][14] = 6;
    Open(/*buttons=*/false);
    auto* podium = Comp<LoadPodium>("Canvas/Stage");
    EXPECT_TRUE(Layer("Lights")->Enabled());
    podium->ChangeLumini();
    EXPECT_EQ(Char(0).IDP[0][14], 0);
    EXPECT_FALSE(Layer("Lights")->Enabled());
    EXPECT_TRUE(Sprite("Canvas/BLumini").empty()) << "an unset button is not touched";
    // Searches the log too, since an exception caught and logged on the way would not fail the
    // test by itself.
    for (const auto& line : backend.Log()) EXPECT_EQ(line.find("Exception"), std::string::npos) << line;
}

TEST_F(Podium, DrawsAnyCharactersPhotoRowWhileAnotherIsCurrent) {
    CharacterInit::CC() = 0;
    // Every element of the live row is at 1, so all layers are shown and all buttons are "On"
    // before the photo is drawn.
    Char(0).IDP[0] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1};
    Open();
    // Set after Open(), so the layers can show 5, 0, 4, 0 only through the explicit LoadPodiumS
    // call.
    Char(3).IDP[2] = {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 5, 0, 4, 0};
    auto before = Char(3).IDP;
    // The row comes first, then the character: row 2 of character 3.
    Comp<LoadPodium>("Canvas/Stage")->LoadPodiumS(2, 3);
    EXPECT_EQ(Layer("Walls")->sprite.path, "Sprites/decorat/pereti/pereti5");
    EXPECT_EQ(Layer("Floor")->sprite.path, "Sprites/decorat/podele/podea0");
    EXPECT_TRUE(Layer("Lights")->Enabled());
    EXPECT_EQ(Layer("Lights")->sprite.path, "Sprites/decorat/lumini/lumini4");
    EXPECT_FALSE(Layer("Confetti")->Enabled());
    EXPECT_EQ(Sprite("Canvas/BPereti"), "Sprites/butoane&co/btnPeretiOn") << "drawing a photo leaves the buttons";
    EXPECT_EQ(Char(3).IDP, before) << "drawing never changes the roster";
    // Each call has one bad argument: row 4 here, character 5 in the next. Both must throw.
    EXPECT_THROW(Comp<LoadPodium>("Canvas/Stage")->LoadPodiumS(4, 3), std::runtime_error);
    EXPECT_THROW(Comp<LoadPodium>("Canvas/Stage")->LoadPodiumS(1, 5), std::runtime_error);
}

TEST_F(Podium, EachCharacterKeepsHerOwnStage) {
    Char(0).IDP[0][12] = 2;
    Char(4).IDP[0][12] = 5;
    CharacterInit::CC() = 4;
    Open();
    EXPECT_EQ(Layer("Walls")->sprite.path, "Sprites/decorat/pereti/pereti5");
    // The lambda looks the component up at press time instead of holding a pointer, which a reload
    // of the scene could leave stale.
    Comp<Button>("Canvas/BPereti")->onClick.AddListener("ChangePereti", [this] { Comp<LoadPodium>("Canvas/Stage")->ChangePereti(); });
    Comp<Button>("Canvas/BPereti")->Press();
    EXPECT_EQ(Char(4).IDP[0][12], 6);
    // Must change before the reload, because the new stage picks its row from CC() when it starts.
    // Walls then go from character 4's 6 to character 0's 2.
    CharacterInit::CC() = 0;
    Load("Stage");
    Step();
    EXPECT_EQ(Layer("Walls")->sprite.path, "Sprites/decorat/pereti/pereti2");
    EXPECT_EQ(Char(4).IDP[0][12], 6);
}

}  // namespace
}  // namespace pp::test
