// A colour chosen on dress-up goes everywhere the outfit goes: into the photo, onto the cover,
// into the saved magazine, back out of the file and onto the archive's cover, on the game's own
// screens.
#include <nlohmann/json.hpp>

#include "StageFixture.h"
#include "platform/Button.h"
#include "platform/SceneLibrary.h"
#include "stage/LoadRevista.h"
#include "stage/LoadReviste.h"
#include "stage/PhotosLoad.h"
#include "stage/SavesFormat.h"
#include "stage/SerilizeElements.h"
#include "wardrobe/LoadCharacterDressup.h"
#include "wardrobe/OutfitLayers.h"
#include "wardrobe/Palettes.h"
#include "wardrobe/SelectMenuScript.h"

namespace pp::test {
namespace {

using L = OutfitLayers;
const std::string kWorn = "Sprites/ELEMENTE JOC/ELEMENTE_DRESSUP/";

class ColoursFlow : public StageFixture {
protected:
    ColoursFlow() { scenes = SceneLibrary::FromDirectory(PETALPRESS_SCENE_DIR); }

    struct Drawn {
        std::string sprite, details;
        Color color;
        friend bool operator==(const Drawn&, const Drawn&) = default;
    };
    Drawn LayerOf(const std::string& figure, int child) {
        const Image& i = L::Layer(*Object(figure), child);
        return {i.sprite.path, i.details.path, i.color};
    }
    static Drawn Tinted(const std::string& picture, const wardrobe::Paint& p) {
        return {
            picture + "-fabric", picture + "-details", {p.Red() / 255.0f, p.Green() / 255.0f, p.Blue() / 255.0f, 1}};
    }
    static Drawn Own(const std::string& picture) { return {picture, "", kWhite}; }
};

TEST_F(ColoursFlow, TheColourSurvivesThePhotoTheCoverTheSaveAReloadAndTheArchive) {
    Load("Start");
    Step(2);
    Load("DressUp");
    Step(2);
    auto& figure = *Comp<LoadCharacterDressup>("Canvas/Figure");
    auto wear = [&](int column, int item, int colour) {
        SelectMenuScript::CurrentMenu() = column;
        figure.LoadCloths(item);
        if (colour) figure.LoadColour(colour);
    };
    wear(L::kColDress, 6, 4);   // mint
    wear(L::kColShoes, 2, 0);   // in their own colours
    wear(L::kColHair, 3, 5);    // auburn
    wear(L::kColCrown, 1, 3);   // lemon
    wear(L::kColBlouse, 2, 8);  // takes the dress off...
    wear(L::kColDress, 6, 0);   // ...and the dress comes back over it, still mint

    const Drawn dress = Tinted(kWorn + "rochii/E-rochie6", wardrobe::kPotPaints[3]);
    const Drawn shoes = Own(kWorn + "pantofi/E-pantofi2");
    const Drawn hair = Tinted(kWorn + "coafuri/E-coafura3", wardrobe::kHairPaints[4]);
    const Drawn crown = Tinted(kWorn + "coronite/E-coronita1", wardrobe::kPotPaints[2]);
    auto expectDressed = [&](const std::string& where) {
        SCOPED_TRACE(where);
        EXPECT_EQ(LayerOf(where, L::kLower), dress);
        EXPECT_EQ(LayerOf(where, L::kShoes), shoes);
        EXPECT_EQ(LayerOf(where, L::kHair), hair);
        EXPECT_EQ(LayerOf(where, L::kCrown), crown);
    };
    expectDressed("Canvas/Figure");

    Load("Photo");
    Step(2);
    Comp<PhotosLoad>("Canvas/Shutter")->AddPhoto(false);
    Step();
    expectDressed("Canvas/Slot1/Figure");

    Load("Cover");
    Step(2);
    Comp<LoadRevista>("Canvas/Cover")->ChangePhotoRevista(1);
    Step();
    expectDressed("Canvas/Cover/Stage/Figure");
    Comp<Button>("Canvas/Save")->Press();

    const auto saved = nlohmann::json::parse(ReadSaves());
    EXPECT_EQ(saved["Poze"][0]["Colours"], nlohmann::json({{"hair", "auburn"}, {"dress", "mint"}, {"crown", "lemon"}}))
        << "by name, only what wears a colour";
    const auto disk = SerilizeElements::Inspect(SavesPath());
    ASSERT_TRUE(disk.set);
    EXPECT_EQ(disk.problem, "");
    TCharacter::Colours worn = CharacterInit::Current().Colour[1];
    worn[static_cast<size_t>(L::kColBlouse)] = 0;  // kept for the blouse, which the dress took off
    EXPECT_EQ(disk.set->Poze.at(0).Colours, worn);

    Load("Archive");
    Step(2);
    Comp<LoadReviste>("Canvas/Magazines")->Initialize();
    expectDressed("Canvas/ArchivePanel/Cover/Stage/Figure");
}

// The colours of a saved magazine as they are written and read back: optional, by name, and a
// pair the game cannot draw is left out on its own.
TEST_F(ColoursFlow, SavedColoursReadBackAndWhatCannotBeDrawnIsLeftOut) {
    const std::string vec = R"("Vec":[1,2,3,0,0,0,0,4,5,6,0,1,0,0,0,0,0,0,0,0,2])";
    struct Case {
        const char* what;
        std::string colours;                    // the entry's "Colours", as written in the file
        std::vector<std::pair<int, int>> want;  // column, colour
        size_t leftOut;
    };
    const Case cases[] = {
        {"none", "", {}, 0},
        {"one", R"("Colours":{"dress":"navy"})", {{L::kColDress, 8}}, 0},
        {"hair by its own palette",
         R"("Colours":{"hair":"black","tights":"pink"})",
         {{L::kColHair, 4}, {L::kColTights, 1}},
         0},
        {"a colour of the other palette",
         R"("Colours":{"hair":"navy","blouse":"auburn","shoes":"sky"})",
         {{L::kColShoes, 5}},
         2},
        {"an unknown category", R"("Colours":{"cape":"pink","bag":"white"})", {{L::kColBag, 7}}, 1},
        {"nothing of it worn", R"("Colours":{"skirt":"pink","necklace":"mint","crown":"sky"})", {{L::kColCrown, 5}}, 2},
        {"not a name", R"("Colours":{"dress":3,"skirt":null,"crown":["pink"]})", {}, 3},
        {"not an object", R"("Colours":["dress","pink"])", {}, 1},
        {"empty, which is not written back", R"("Colours":{})", {}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string text =
            R"({"Poze":[{)" + vec + (c.colours.empty() ? "" : "," + c.colours) + R"(},{"Vec":)" + VecOf(5, 1) + "}]}";
        size_t leftOut = 99;
        auto set = SavesFormat::Read(text, &leftOut);
        ASSERT_TRUE(set);
        ASSERT_EQ(set->Poze.size(), 2u) << "the entry itself is kept";
        TCharacter::Colours want{};
        for (auto [column, colour] : c.want) want[static_cast<size_t>(column)] = colour;
        EXPECT_EQ(set->Poze[0].Colours, want);
        EXPECT_EQ(set->Poze[1].Colours, TCharacter::Colours{});
        EXPECT_EQ(leftOut, c.leftOut);
        // Written back, it reads the same, whole; and without any colour it is the old form.
        ExpectWrittenBackAlike(*set);
        if (c.want.empty()) {
            EXPECT_EQ(SavesFormat::Write(*set).find("Colours"), std::string::npos);
        }
    }
}

}  // namespace
}  // namespace pp::test

namespace pp::test {
namespace {

// Faces: chosen on the photo screen before a photo, kept by the photo, shown by the cover, saved
// by name and drawn by the archive over body and eyes, where no blink runs.
TEST_F(ColoursFlow, TheChosenFaceGoesWithThePhotoOntoTheCoverIntoTheFileAndTheArchive) {
    Load("Start");
    Step(2);
    CharacterInit::CC() = 2;
    Load("Photo");
    Step(2);
    auto& photos = *Comp<PhotosLoad>("Canvas/Shutter");
    const std::string faces = kWorn + "pers3-face-";
    auto eyes = [&](const std::string& figure) {
        const Image& i = L::Layer(*Object(figure), L::kEyes);
        return i.Enabled() ? i.sprite.path : std::string("her own");
    };
    struct Shot {
        int tap;           // face button tapped before the photo; 0 none
        std::string live;  // what the live figure's face shows then
    };
    const Shot steps[] = {{3, faces + "wink"}, {0, faces + "wink"}, {3, "her own"}};
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        if (steps[k].tap) Comp<Button>("Canvas/Face" + std::to_string(steps[k].tap))->Press();
        EXPECT_EQ(eyes("Canvas/Stage/Figure"), steps[k].live);
        EXPECT_EQ(Object("Canvas/Face3/Ring")->ActiveSelf(), steps[k].live != "her own");
        photos.AddPhoto(false);
    }
    Comp<Button>("Canvas/Face5")->Press();  // kiss, for no photo
    EXPECT_EQ(eyes("Canvas/Slot1/Figure"), faces + "wink");
    EXPECT_EQ(eyes("Canvas/Slot2/Figure"), faces + "wink");
    EXPECT_EQ(eyes("Canvas/Slot3/Figure"), "her own");

    Load("Cover");
    Step(2);
    Comp<LoadRevista>("Canvas/Cover")->ChangePhotoRevista(3);
    EXPECT_EQ(eyes("Canvas/Cover/Stage/Figure"), "her own");
    Comp<LoadRevista>("Canvas/Cover")->ChangePhotoRevista(2);
    EXPECT_EQ(eyes("Canvas/Cover/Stage/Figure"), faces + "wink");
    Comp<Button>("Canvas/Save")->Press();
    EXPECT_NE(ReadSaves().find(R"("Face":"wink")"), std::string::npos) << ReadSaves();

    Load("Archive");
    Step(2);
    EXPECT_EQ(eyes("Canvas/ArchivePanel/Cover/Stage/Figure"), faces + "wink");
    for (const char* figure : {"Canvas/ArchivePanel/Cover/Stage/Figure"})
        EXPECT_FALSE(Object(figure)->GetComponentByType("CharacterBlink")) << "nothing blinks over the face";
}

TEST_F(ColoursFlow, SavedFacesReadByNameAndAnythingElseIsLeftOut) {
    struct Case {
        std::string face;
        int want;
        size_t leftOut;
    };
    const Case cases[] = {{"", 0, 0},
                          {R"("Face":"bigsmile")", 2, 0},
                          {R"("Face":"kiss")", 5, 0},
                          {R"("Face":"smile")", 1, 0},
                          {R"("Face":"frown")", 0, 1},
                          {R"("Face":3)", 0, 1},
                          {R"("Face":null)", 0, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.face);
        size_t leftOut = 99;
        auto set = SavesFormat::Read(OneMagazineWith(c.face), &leftOut);
        ASSERT_TRUE(set);
        ASSERT_EQ(set->Poze.size(), 1u);
        EXPECT_EQ(set->Poze[0].Face, c.want);
        EXPECT_EQ(leftOut, c.leftOut);
        ExpectWrittenBackAlike(*set);
    }
}

}  // namespace
}  // namespace pp::test
