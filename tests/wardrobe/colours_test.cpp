// Wearing things in colours: each category takes a colour of its palette as its fabric tinted
// under its details, keeps it through the dressing rules, and gives its own picture back in its
// own colours.
#include "DressupScene.h"
#include "wardrobe/PaintPots.h"
#include "wardrobe/Palettes.h"

namespace pp::test {
namespace {

using L = OutfitLayers;
using wardrobe::Category;

Color ColourOf(const wardrobe::Paint& p) { return {p.Red() / 255.0f, p.Green() / 255.0f, p.Blue() / 255.0f, 1}; }

class Colours : public DressupFixture {
protected:
    void SetUp() override { LoadDressup(); }
    void Paint(int category, int colour) {
        SelectMenuScript::CurrentMenu() = category;
        Dressup().LoadColour(colour);
    }
    // What a layer draws: its picture, its colour and its details.
    struct Drawn {
        std::string sprite;
        Color color;
        std::string details;
    };
    Drawn Layer(int child) {
        Image* i = LayerImage(kFigure, child);
        return i ? Drawn{i->sprite.path, i->color, i->details.path} : Drawn{"<no layer>", {}, ""};
    }
    void ExpectTinted(int child, const std::string& picture, const wardrobe::Paint& paint) {
        Drawn d = Layer(child);
        EXPECT_EQ(d.sprite, picture + "-fabric");
        EXPECT_EQ(d.details, picture + "-details");
        EXPECT_EQ(d.color, ColourOf(paint)) << paint.name;
    }
    void ExpectOwn(int child, const std::string& picture) {
        Drawn d = Layer(child);
        EXPECT_EQ(d.sprite, picture);
        EXPECT_EQ(d.details, "");
        EXPECT_EQ(d.color, kWhite);
    }
};

TEST_F(Colours, EveryCategoryWearsEachColourOfItsPaletteAndTheSamePotAgainGivesItsOwnBack) {
    for (const Category& c : wardrobe::kCategories) {
        SCOPED_TRACE(std::string(c.name));
        const wardrobe::Paints paints = wardrobe::PaintsFor(c);
        EXPECT_GE(paints.size(), 8);
        CharacterInit::ResetChar(CharacterInit::CC());
        Dressup().LoadAll();
        Choose(c.column, 4);
        const std::string worn = wardrobe::WornPicture(c, 4);
        for (int k = 1; k <= paints.size(); ++k) {
            Paint(c.column, k);
            EXPECT_EQ(CharacterInit::Current().Colour[0][static_cast<size_t>(c.column)], k);
            ExpectTinted(c.layer, worn, paints[k - 1]);
        }
        Paint(c.column, paints.size());
        EXPECT_EQ(CharacterInit::Current().Colour[0][static_cast<size_t>(c.column)], 0);
        ExpectOwn(c.layer, worn);
        Paint(c.column, 2);
        Paint(c.column, 0);
        ExpectOwn(c.layer, worn);
    }
}

TEST_F(Colours, HairTakesItsOwnPaletteEvenWhenTheModelWearsHerOwnHair) {
    const Category& hair = wardrobe::Named("hair");
    Paint(hair.column, 4);
    ExpectTinted(L::kHair, kDressupBase + "coafuri/pers1-coafura0", wardrobe::kHairPaints[3]);
    Choose(hair.column, 2);
    ExpectTinted(L::kHair, kDressupBase + "coafuri/E-coafura2", wardrobe::kHairPaints[3]);
    Choose(hair.column, 2);  // off again: her own hair, still in the chosen colour
    ExpectTinted(L::kHair, kDressupBase + "coafuri/pers1-coafura0", wardrobe::kHairPaints[3]);
}

TEST_F(Colours, AColourStaysWithItsCategoryThroughTheDressingRules) {
    const int dress = L::kColDress, blouse = L::kColBlouse, skirt = L::kColSkirt;
    Paint(dress, 4);  // chosen before anything of it is worn: what goes on comes in it
    Choose(dress, 3);
    ExpectTinted(L::kLower, kDressupBase + "rochii/E-rochie3", wardrobe::kPotPaints[3]);
    Paint(skirt, 2);
    Choose(skirt, 5);  // takes the dress off; the layer they share shows the skirt in its colour
    ExpectTinted(L::kLower, kDressupBase + "fuste/E-fusta5", wardrobe::kPotPaints[1]);
    Paint(blouse, 8);
    Choose(blouse, 1);
    ExpectTinted(L::kBlouse, kDressupBase + "bluze/E-bluza1", wardrobe::kPotPaints[7]);
    Choose(dress, 3);  // takes blouse and skirt off and comes back in its own colour
    ExpectTinted(L::kLower, kDressupBase + "rochii/E-rochie3", wardrobe::kPotPaints[3]);
    EXPECT_FALSE(Shown(L::kBlouse));
    const auto& colours = CharacterInit::Current().Colour[0];
    EXPECT_EQ(colours[static_cast<size_t>(dress)], 4);
    EXPECT_EQ(colours[static_cast<size_t>(skirt)], 2);
    EXPECT_EQ(colours[static_cast<size_t>(blouse)], 8);
    // The drawing of the row afresh is the same as the taps made it.
    Drawn live = Layer(L::kLower);
    Dressup().LoadAll();
    EXPECT_EQ(Layer(L::kLower).sprite, live.sprite);
    EXPECT_EQ(Layer(L::kLower).color, live.color);
}

TEST_F(Colours, ImpossibleColoursChangeNothing) {
    Choose(L::kColShoes, 2);
    Paint(L::kColShoes, 3);
    for (int bad : {-1, 9, 1000}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(Paint(L::kColShoes, bad), std::runtime_error);
        EXPECT_EQ(CharacterInit::Current().Colour[0][static_cast<size_t>(L::kColShoes)], 3);
        ExpectTinted(L::kShoes, kDressupBase + "pantofi/E-pantofi2", wardrobe::kPotPaints[2]);
    }
    SelectMenuScript::CurrentMenu() = 13;  // a stage column: no category, no palette
    EXPECT_THROW(Dressup().LoadColour(1), std::runtime_error);
}

TEST_F(Colours, ARowDrawnWithColoursNoPaletteHasShowsItsOwnPictures) {
    TCharacter::Row row{};
    row[static_cast<size_t>(L::kColShoes)] = 2;
    TCharacter::Colours colours{};
    colours[static_cast<size_t>(L::kColShoes)] = 99;
    L::DrawRow(*Object(kFigure), row, colours, 1);
    ExpectOwn(L::kShoes, kDressupBase + "pantofi/E-pantofi2");
}

// The pots beside the items show the current category's palette and ring the worn colour.
TEST_F(Colours, ThePotsShowTheCategorysPaletteAndRingItsColour) {
    std::string pots;
    for (int k = 1; k <= 9; ++k)
        pots += std::string(k > 1 ? "," : "") + R"({"name": "Pot)" + std::to_string(k) +
                R"(", "components": [{"type": "Image"}], "children": [{"name": "Ring", "active": false}]})";
    AddScene("Pots",
             R"({"name": "Pots", "objects": [{"name": "Pots", "components": [{"type": "PaintPots"}], "children": [)" +
                 pots + "]}]}");
    struct Case {
        int category;
        int colour;  // chosen before the pots refresh; 0 none
        wardrobe::Paints paints;
    };
    const Case cases[] = {
        {L::kColHair, 0, wardrobe::kHairPaints},
        {L::kColHair, 5, wardrobe::kHairPaints},
        {L::kColDress, 8, wardrobe::kPotPaints},
        {L::kColCrown, 1, wardrobe::kPotPaints},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("category " + std::to_string(c.category) + " colour " + std::to_string(c.colour));
        CharacterInit::Current().Colour[0] = {};
        CharacterInit::Current().Colour[0][static_cast<size_t>(c.category)] = c.colour;
        SelectMenuScript::CurrentMenu() = c.category;
        Load("Pots");
        Step();
        for (int k = 1; k <= 9; ++k) {
            const std::string pot = "Pots/Pot" + std::to_string(k);
            if (k > c.paints.size()) {
                EXPECT_FALSE(Object(pot)->ActiveSelf()) << "more pots than colours";
                continue;
            }
            EXPECT_EQ(Comp<Image>(pot)->color, ColourOf(c.paints[k - 1])) << k;
            EXPECT_EQ(Object(pot + "/Ring")->ActiveSelf(), k == c.colour) << k;
        }
    }
}

}  // namespace
}  // namespace pp::test
