// Drawing a figure from a row of a character's record.
#include "DressupScene.h"

namespace pp::test {
namespace {

using L = OutfitLayers;

// Unlike the dressing tests, these load the scene themselves, because some need their own scene or
// a record filled in before the figure starts.
class Layers : public DressupFixture {};

// Writes item 12 straight into one column at a time, without a tap, and checks that LoadAll alone
// finds the right layer and picture.
TEST_F(Layers, EachColumnDrawsOnItsLayerWithItsPicture) {
    struct Case {
        int column, child;
        std::string picture;
    };
    const Case cases[] = {
        {7, L::kTights, "colanti/E-colanti"},   {8, L::kShoes, "pantofi/E-pantofi"},   {3, L::kBlouse, "bluze/E-bluza"},
        {9, L::kBag, "posete/E-poseta"},        {10, L::kNecklace, "coliere/E-colier"}, {1, L::kHair, "coafuri/E-coafura"},
        {11, L::kCrown, "coronite/E-coronita"}, {2, L::kLower, "rochii/E-rochie"},     {4, L::kLower, "fuste/E-fusta"},
        {5, L::kLower, "pantaloni/E-pantaloni"}, {6, L::kLower, "pantalonasi/E-pantalonasi"},
    };
    LoadDressup();
    // Character indexes start at 0 and picture numbers at 1, so character 3 has the body "pers4".
    CharacterInit::CC() = 3;
    for (const auto& c : cases) {
        SCOPED_TRACE("column " + std::to_string(c.column));
        // Clears the column of the case before. A dress left in column 2 would otherwise hide the
        // skirt case, since the dress is looked at first.
        CharacterInit::ResetChar(3);
        OutfitRow()[static_cast<size_t>(c.column)] = 12;
        Dressup().LoadAll();
        EXPECT_EQ(Sprite(c.child), kDressupBase + c.picture + "12");
        EXPECT_TRUE(Shown(c.child));
        EXPECT_EQ(Sprite(L::kBody), kDressupBase + "pers4");
        // Body and hair are left out of this list because they are visible on every figure, even
        // an undressed one.
        for (int other : {L::kTights, L::kLower, L::kShoes, L::kBlouse, L::kBag, L::kNecklace, L::kCrown})
            if (other != c.child) {
                EXPECT_FALSE(Shown(other)) << "child " << other;
            }
    }
}

// With all columns at 0 the figure still has a body and the model's own hair, both numbered one
// above the character index: 4 gives "pers5".
TEST_F(Layers, AFreshRecordShowsBodyAndOwnHairOnly) {
    LoadDressup();
    CharacterInit::CC() = 4;
    Dressup().LoadAll();
    EXPECT_EQ(Sprite(L::kBody), kDressupBase + "pers5");
    EXPECT_TRUE(Shown(L::kBody));
    EXPECT_EQ(Sprite(L::kHair), kDressupBase + "coafuri/pers5-coafura0");
    EXPECT_TRUE(Shown(L::kHair));
    for (int child : {L::kTights, L::kLower, L::kShoes, L::kBlouse, L::kBag, L::kNecklace, L::kCrown})
        EXPECT_FALSE(Shown(child)) << "child " << child;
    EXPECT_FALSE(Object("Canvas/Figure")->GetChild(L::kUnused)->ActiveSelf());
}

// Taps never leave two of these columns filled, but a row written directly can. LoadAll then draws
// the first nonzero one in the order 2, 4, 5, 6: a row with skirt 2, trousers 3 and shorts 4 shows
// skirt 2.
TEST_F(Layers, TheLowerGarmentTakesDressThenSkirtThenTrousersThenShorts) {
    struct Case {
        int dress, skirt, trousers, shorts;
        std::string picture;
    };
    const Case cases[] = {
        {1, 2, 3, 4, "rochii/E-rochie1"},      {0, 2, 3, 4, "fuste/E-fusta2"},
        {0, 0, 3, 4, "pantaloni/E-pantaloni3"}, {0, 0, 0, 4, "pantalonasi/E-pantalonasi4"},
        {5, 0, 0, 6, "rochii/E-rochie5"},
    };
    LoadDressup();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.picture);
        auto& row = OutfitRow();
        row[2] = c.dress, row[4] = c.skirt, row[5] = c.trousers, row[6] = c.shorts;
        Dressup().LoadAll();
        EXPECT_TRUE(Shown(L::kLower));
        EXPECT_EQ(Sprite(L::kLower), kDressupBase + c.picture);
    }
}

// Setting a column to 0 only switches the layer off. Code that reads the picture therefore has to
// check first whether the layer is shown.
TEST_F(Layers, AHiddenLayerKeepsItsOldPicture) {
    LoadDressup();
    OutfitRow()[10] = 6;
    Dressup().LoadAll();
    OutfitRow()[10] = 0;
    Dressup().LoadAll();
    EXPECT_FALSE(Shown(L::kNecklace));
    EXPECT_EQ(Sprite(L::kNecklace), kDressupBase + "coliere/E-colier6");
}

// The horizontal scale is set to 1 or -1 outright, so the 0.8 given here is lost on x and kept on
// y.
TEST_F(Layers, OnlyOrientationTwoMirrorsAndLoadAllKeepsIt) {
    LoadDressup();
    GameObject* figure = Object("Canvas/Figure");
    figure->SetLocalScale({0.8f, 0.8f});
    // Orientation 2 comes twice with 3 in between, which shows that the scale follows the value
    // and is not flipped on each call. It also comes last, so the figure is mirrored when LoadAll
    // is tested.
    for (auto [orientation, x] : {std::pair{0, 1.0f}, {1, 1.0f}, {2, -1.0f}, {3, 1.0f}, {2, -1.0f}}) {
        SCOPED_TRACE("orientation " + std::to_string(orientation));
        CharacterInit::Current().IDP[2][0] = orientation;
        Dressup().LoadAllSelected(2, CharacterInit::CC());
        EXPECT_EQ(figure->LocalScale().x, x);
        EXPECT_EQ(figure->LocalScale().y, 0.8f) << "the vertical scale stays";
    }
    // The orientation was written to row 2 only, and LoadAll leaves the mirroring from the last
    // LoadAllSelected as it is.
    Dressup().LoadAll();
    EXPECT_EQ(figure->LocalScale().x, -1.0f);
}

// The first argument is the row and the second the character. The live outfit gets a dress, which
// would win the lower layer if the wrong row were drawn; trousers 2 show that row 3 was used.
TEST_F(Layers, LoadAllSelectedDrawsThatRowOfThatCharacter) {
    LoadDressup();
    CharacterInit::CC() = 1;
    auto& photo = CharacterInit::At(1).IDP[3];
    photo[0] = 1, photo[1] = 7, photo[5] = 2;
    OutfitRow()[2] = 9;  // the live outfit is not what a photo shows
    Dressup().LoadAllSelected(3, 1);
    EXPECT_EQ(Sprite(L::kBody), kDressupBase + "pers2");
    EXPECT_EQ(Sprite(L::kHair), kDressupBase + "coafuri/E-coafura7");
    EXPECT_EQ(Sprite(L::kLower), kDressupBase + "pantaloni/E-pantaloni2");
}

// The objects have to be active for an effect to play later, so silence at the start comes from
// switching off emission, not the objects.
TEST_F(Layers, StartSwitchesTheEffectsOnAsObjectsButOffAsEmitters) {
    LoadDressup();
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(Emitter(i).gameObject()->ActiveSelf());
        EXPECT_FALSE(Emitter(i).EmissionEnabled());
        EXPECT_FALSE(Emitter(i).IsPlaying());
    }
}

// Nothing here calls LoadAll: the outfit is written before loading, and the component's own start
// draws it. The log is checked because an exception in Start is reported there and does not reach
// the test.
TEST_F(Layers, AFigureWithoutEffectsStillDrawsItsOutfitAtStart) {
    CharacterInit::CC() = 2;
    AddScene("Photo", R"({"objects": [{"name": "Canvas", "position": [540, 960], "size": [1080, 1920], "children": [)" +
                          FigureJson("Figure", R"({"type": "LoadCharacterDressup"})") + "]}]}");
    CharacterInit::At(2).IDP[0][8] = 3;
    Load("Photo");
    Step();
    EXPECT_EQ(Sprite(L::kBody), kDressupBase + "pers3");
    EXPECT_EQ(Sprite(L::kShoes), kDressupBase + "pantofi/E-pantofi3");
    EXPECT_TRUE(Shown(L::kShoes));
    EXPECT_FALSE(backend.LogContains("Exception"));
}

// The layer counts as shown although nothing is drawn for it, so Shown alone does not prove that
// the player sees a bag.
TEST_F(Layers, AMissingPictureLeavesTheLayerShownWithoutAPicture) {
    LoadDressup();
    backend.assets().RemovePicture(kDressupBase + "posete/E-poseta2");
    OutfitRow()[9] = 2;
    Dressup().LoadAll();
    Step();
    EXPECT_TRUE(Shown(L::kBag));
    EXPECT_EQ(Sprite(L::kBag), "");
    EXPECT_TRUE(DrawnBy("Canvas/Figure/Bag").empty());
}

// The figure has a single child where the component expects a full set of layers. Start fails, and
// the failure is caught and logged under the component's name, so Step returns normally.
TEST_F(Layers, AFigureShortOfLayersIsReportedNotDrawn) {
    AddScene("Broken", R"({"objects": [{"name": "Figure", "components": [{"type": "LoadCharacterDressup"}],
                          "children": [{"name": "Body", "components": [{"type": "Image"}]}]}]})");
    Load("Broken");
    Step();
    EXPECT_TRUE(backend.LogContains("Exception in LoadCharacterDressup.Start"));
}

}  // namespace
}  // namespace pp::test
