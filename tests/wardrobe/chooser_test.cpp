// Stepping through the five models, and resetting one.
#include "WardrobeFixture.h"
#include "wardrobe/CharacterSelect.h"

namespace pp::test {
namespace {

using L = OutfitLayers;

class Chooser : public WardrobeFixture {
protected:
    // The base class makes the runtime first. The scene is only registered here, so a test can
    // change the roster before Open loads it.
    void SetUp() override {
        WardrobeFixture::SetUp();
        AddScene("Chooser", R"({"objects": [{"name": "Canvas", "position": [540, 960], "size": [1080, 1920], "children": [)" +
                                FigureJson("Figure", R"({"type": "CharacterSelect", "Name": "Canvas/Plate"})") +
                                R"(, {"name": "Plate", "components": [{"type": "Image"}]}]}]})");
    }
    void Open() {
        Load("Chooser");
        Step();
    }
    CharacterSelect& Select() { return *Comp<CharacterSelect>("Canvas/Figure"); }
    std::string Plate() { return Comp<Image>("Canvas/Plate")->sprite.path; }
    std::string Sprite(int child) { return LayerSprite("Canvas/Figure", child); }
};

TEST_F(Chooser, ArrowsWrapAroundTheFiveModels) {
    const char* plates[] = {"AmeliaLS", "ElleLS", "LydiaLS", "MiaLS", "VioletLS"};
    Open();
    EXPECT_EQ(Plate(), "Sprites/butoane&co/AmeliaLS");
    // From model 0 a step back wraps to 4. The loop below then starts with a step forward from 4,
    // which wraps to 0, and goes once round to 0 again.
    Select().PrevCharacter();
    EXPECT_EQ(CharacterInit::CC(), 4);
    EXPECT_EQ(Plate(), "Sprites/butoane&co/VioletLS");
    EXPECT_EQ(Sprite(L::kBody), kDressupBase + "pers5");
    for (int expected : {0, 1, 2, 3, 4, 0}) {
        Select().NextCharacter();
        EXPECT_EQ(CharacterInit::CC(), expected);
        EXPECT_EQ(Plate(), std::string("Sprites/butoane&co/") + plates[expected]);
        // Picture numbers are one higher than the model's index: index 4 wears "pers5".
        EXPECT_EQ(Sprite(L::kBody), kDressupBase + "pers" + std::to_string(expected + 1));
        EXPECT_EQ(Sprite(L::kHair), kDressupBase + "coafuri/pers" + std::to_string(expected + 1) + "-coafura0");
    }
}

TEST_F(Chooser, EachModelKeepsHerOutfit) {
    CharacterInit::CC() = 2;
    // Column 2 is the dress, so item 4 there shows as "E-rochie4" on the lower layer.
    CharacterInit::At(2).IDP[0][2] = 4;
    Open();
    EXPECT_EQ(Sprite(L::kLower), kDressupBase + "rochii/E-rochie4");
    Select().NextCharacter();
    // Model 3 has an empty row in the fresh roster, so the dress must not carry over from model 2.
    EXPECT_FALSE(LayerShown("Canvas/Figure", L::kLower));
    Select().PrevCharacter();
    EXPECT_EQ(CharacterInit::CC(), 2);
    EXPECT_TRUE(LayerShown("Canvas/Figure", L::kLower));
    EXPECT_EQ(Sprite(L::kLower), kDressupBase + "rochii/E-rochie4");
}

TEST_F(Chooser, ResetForgetsOutfitStagePhotosAndMagazineOfTheShownModelOnly) {
    CharacterInit::CC() = 1;
    auto& mine = CharacterInit::At(1);
    // Fills the outfit row, a later row and the whole of IDR, so a reset that cleared only the
    // first row would fail.
    mine.IDP[0] = {1, 3, 0, 2, 4, 0, 0, 1, 2, 3, 4, 5, 6, 6, 6, 6};
    mine.IDP[2][0] = 2;
    mine.IDR.fill(7);
    // A mark on another model, which the reset must leave alone.
    CharacterInit::At(3).IDP[0][8] = 9;
    Open();
    Select().CharacterReset();
    for (const auto& row : CharacterInit::At(1).IDP)
        for (int v : row) EXPECT_EQ(v, 0);
    for (int v : CharacterInit::At(1).IDR) EXPECT_EQ(v, 0);
    EXPECT_EQ(CharacterInit::At(3).IDP[0][8], 9);
    EXPECT_EQ(CharacterInit::CC(), 1);
    // Hair is the exception among the cleared layers: it goes back to the model's own picture,
    // while the layers listed below are hidden.
    EXPECT_EQ(Sprite(L::kHair), kDressupBase + "coafuri/pers2-coafura0");
    for (int child : {L::kTights, L::kLower, L::kShoes, L::kBlouse, L::kBag, L::kNecklace, L::kCrown})
        EXPECT_FALSE(LayerShown("Canvas/Figure", child)) << "child " << child;
    EXPECT_EQ(Plate(), "Sprites/butoane&co/ElleLS");
}

TEST_F(Chooser, TheChooserNeverMirrors) {
    Open();
    // A scale other than 1 shows up a flipped sign as well as a scale set back to its default.
    Object("Canvas/Figure")->SetLocalScale({0.9f, 0.9f});
    CharacterInit::Current().IDP[0][0] = 2;
    Select().NextCharacter();
    // The step forward made another model current, so her row needs the value too before LoadAll
    // draws it. Both ways of redrawing, by a step and by LoadAll, are covered.
    CharacterInit::Current().IDP[0][0] = 2;
    Select().LoadAll();
    EXPECT_EQ(Object("Canvas/Figure")->LocalScale(), (Vec2{0.9f, 0.9f}));
}

}  // namespace
}  // namespace pp::test
