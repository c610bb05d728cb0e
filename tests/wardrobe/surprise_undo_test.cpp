// Surprise me and undo on dress-up: every random outfit keeps the dressing rules and differs from
// the last; undo and redo walk back and forth over taps, colours and surprises, thirty deep.
#include <set>

#include "DressupScene.h"
#include "wardrobe/Palettes.h"
#include "wardrobe/SurpriseOutfit.h"

namespace pp::test {
namespace {

using L = OutfitLayers;
using wardrobe::Category;

class Surprise : public DressupFixture {
protected:
    void SetUp() override { LoadDressup(); }
};

TEST_F(Surprise, EveryRollOverManySeedsIsACompleteOutfitByTheRulesAndDiffersFromTheLast) {
    // Collects the item and colour numbers that came up, one set per category. The sets are
    // indexed by IndexOf(), while the rows are indexed by the category's column.
    std::vector<std::set<int>> items(wardrobe::kCategoryCount), colours(wardrobe::kCategoryCount);
    for (uint32_t seed = 1; seed <= 400; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        Random::Seed(seed);
        // Declared inside the seed loop but outside the roll loop: the first roll starts from an
        // empty outfit, and the next two start from the roll before, which is what they must
        // differ from.
        TCharacter::Row row{};
        TCharacter::Colours paint{};
        row[0] = 2;  // the way she faces and her stage are not the outfit's
        row[13] = 5;
        for (int roll = 0; roll < 3; ++roll) {
            const TCharacter::Row lastRow = row;
            const TCharacter::Colours lastPaint = paint;
            SurpriseOutfit::Roll(row, paint);
            EXPECT_EQ(SurpriseOutfit::Problem(row, paint), "");
            // A change in either the items or the colours is enough, so the same clothes in other
            // colours count as a new outfit.
            EXPECT_TRUE(row != lastRow || paint != lastPaint) << "a roll like the last";
            EXPECT_EQ(row[0], 2);
            EXPECT_EQ(row[13], 5);
            for (const Category& c : wardrobe::kCategories) {
                items[static_cast<size_t>(wardrobe::IndexOf(c))].insert(row[static_cast<size_t>(c.column)]);
                colours[static_cast<size_t>(wardrobe::IndexOf(c))].insert(paint[static_cast<size_t>(c.column)]);
            }
        }
    }
    // Nothing is left out of the dice: every item and every colour of every category comes up.
    for (const Category& c : wardrobe::kCategories) {
        SCOPED_TRACE(std::string(c.name));
        const auto& came = items[static_cast<size_t>(wardrobe::IndexOf(c))];
        for (int item = 1; item <= c.items; ++item) EXPECT_TRUE(came.count(item)) << item;
        EXPECT_EQ(came.count(0), c.name != "shoes") << "shoes go with every outfit, the rest may stay off";
        // One more than the number of paints, because 0, the value of a column with no colour set,
        // is collected too.
        EXPECT_EQ(colours[static_cast<size_t>(wardrobe::IndexOf(c))].size(),
                  static_cast<size_t>(wardrobe::PaintsFor(c).size()) + 1);
    }
}

TEST_F(Surprise, TheProblemsOfAnOutfitAreNamed) {
    struct Case {
        const char* what;
        // Only the worn columns are listed; the others stay 0, meaning nothing is worn there.
        std::vector<std::pair<int, int>> worn;  // column, item
        std::string problem;
    };
    const Case cases[] = {
        {"a dress and shoes", {{L::kColDress, 1}, {L::kColShoes, 2}}, ""},
        {"a skirt without a blouse", {{L::kColSkirt, 1}, {L::kColShoes, 2}}, "no blouse"},
        {"no shoes", {{L::kColTrousers, 1}, {L::kColBlouse, 2}}, "no shoes"},
        {"nothing below", {{L::kColBlouse, 1}, {L::kColShoes, 2}}, "nothing on the lower layer"},
        {"a dress with a blouse",
         {{L::kColDress, 1}, {L::kColBlouse, 2}, {L::kColShoes, 2}},
         "dress is worn with blouse"},
        {"an item that is not", {{L::kColDress, 13}, {L::kColShoes, 2}}, "dress 13 does not exist"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TCharacter::Row row{};
        for (auto [column, item] : c.worn) row[static_cast<size_t>(column)] = item;
        // An empty string means the outfit keeps the rules. The default colours passed here are
        // all 0, so only the items can cause a problem.
        EXPECT_EQ(SurpriseOutfit::Problem(row, {}), c.problem);
    }
    TCharacter::Row row{};
    row[static_cast<size_t>(L::kColDress)] = 1;
    row[static_cast<size_t>(L::kColShoes)] = 1;
    TCharacter::Colours paint{};
    // Dress 1 with shoes 1 is a valid outfit, so the colour is the only thing left to complain
    // about.
    paint[static_cast<size_t>(L::kColShoes)] = 9;
    EXPECT_EQ(SurpriseOutfit::Problem(row, paint), "shoes in colour 9, which its palette lacks");
}

TEST_F(Surprise, TheDiceDressesTheFigureAsItsRowSays) {
    Random::Seed(11);
    Dressup().Surprise();
    const TCharacter& me = CharacterInit::Current();
    EXPECT_EQ(SurpriseOutfit::Problem(me.IDP[0], me.Colour[0]), "");
    // A bare figure serves as the reference. DrawRow paints the stored row on it from nothing, so
    // the figure on screen must match what the record says and not merely what the surprise
    // happened to draw.
    GameObject fresh("fresh");
    // DrawRow and Layer() find a layer by child index, so the children only need an Image and the
    // right order; their names play no part.
    for (int child = 0; child < L::kLayerCount; ++child) fresh.CreateChild("L").AddComponent<Image>();
    // The model number counts from 1, the current index from 0.
    L::DrawRow(fresh, me.IDP[0], me.Colour[0], CharacterInit::CC() + 1);
    for (int child = 0; child < L::kLayerCount; ++child) {
        if (child == L::kEyes || child == L::kUnused) continue;
        SCOPED_TRACE(child);
        EXPECT_EQ(Shown(child), L::Layer(fresh, child).Enabled());
        // What a hidden layer still holds as sprite or colour does not matter, so only visible
        // layers are compared further.
        if (!Shown(child)) continue;
        EXPECT_EQ(Sprite(child), L::Layer(fresh, child).sprite.path);
        EXPECT_EQ(LayerImage(kFigure, child)->color, L::Layer(fresh, child).color);
    }
    EXPECT_FALSE(PlayingEmitters().empty()) << "it sparkles";
}

// Undo and redo over the changes of a visit. Steps: "T<c>:<i>" taps item i of category c,
// "C<c>:<k>" colour k, "S" surprise me, "U" undo, "R" redo. `want` names the step whose outfit
// shows at the end (0: the one the screen opened with).
TEST_F(Surprise, UndoAndRedoWalkBackAndForthOverTapsColoursAndSurprises) {
    struct Case {
        const char* what;
        std::vector<std::string> steps;
        int want;
        bool canUndo, canRedo;
    };
    // In "a change forgets what redo had", the undo leaves a change to redo, but the colour tap in
    // step 4 discards it. The final R then does nothing and the outfit stays that of step 4.
    const Case cases[] = {
        {"nothing to undo", {"U", "R"}, 0, false, false},
        {"a tap", {"T2:3", "U"}, 0, false, true},
        {"a tap and back", {"T2:3", "U", "R"}, 1, true, false},
        {"two taps, one back", {"T2:3", "T3:1", "U"}, 1, true, true},
        {"the tap that takes the dress off", {"T2:3", "T2:3", "U"}, 1, true, true},
        {"a colour", {"T2:3", "C2:4", "U"}, 1, true, true},
        {"a colour and again", {"C1:2", "C1:5", "U", "U", "R"}, 1, true, true},
        {"surprise is one change", {"T8:2", "S", "U"}, 1, true, true},
        {"surprise back again", {"S", "S", "U", "R"}, 2, true, false},
        {"a change forgets what redo had", {"T2:3", "T3:1", "U", "C3:2", "R"}, 4, true, false},
        {"undo past the first", {"T2:3", "U", "U", "U"}, 0, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The record outlives the screen, so it is cleared before loading; otherwise a case would
        // open in the clothes of the one before. Seeding again makes the surprises of a case
        // independent of its place in the table.
        CharacterInit::ResetChar(CharacterInit::CC());
        LoadDressup();  // a fresh visit
        Random::Seed(5);
        // Entry 0 is the outfit on opening, and entry n the outfit after step n. Undo and redo
        // steps add an entry too, which keeps the index equal to the step number.
        std::vector<std::pair<TCharacter::Row, TCharacter::Colours>> after{
            {OutfitRow(), CharacterInit::Current().Colour[0]}};
        for (const std::string& s : c.steps) {
            if (s == "U") Dressup().Undo();
            else if (s == "R") Dressup().Redo();
            else if (s == "S") Dressup().Surprise();
            else {
                // std::stoi stops at the colon, so "T2:3" gives category 2 from the text after the
                // letter and value 3 from the text after the colon.
                const int category = std::stoi(s.substr(1)), value = std::stoi(s.substr(s.find(':') + 1));
                // LoadCloths and LoadColour take only a value and apply it to the open category,
                // so that has to be set first.
                SelectMenuScript::CurrentMenu() = category;
                if (s[0] == 'T') Dressup().LoadCloths(value);
                else Dressup().LoadColour(value);
            }
            after.emplace_back(OutfitRow(), CharacterInit::Current().Colour[0]);
        }
        // The pairs hold items and colours, so an undo that restored only one of the two would
        // fail here.
        EXPECT_EQ(after.back(), after[static_cast<size_t>(c.want)]);
    }
}

TEST_F(Surprise, UndoGoesThirtyChangesBackAndTheArrowsSaySo) {
    std::string undo = R"({"name": "Undo", "components": [{"type": "Image"}, {"type": "Button"}]})";
    std::string redo = R"({"name": "Redo", "components": [{"type": "Image"}, {"type": "Button"}]})";
    std::string scene = DressupSceneJson();
    const std::string figure = R"({"type": "LoadCharacterDressup", )";
    // Adds the paths of the two arrows to the figure's component, right after its type. If the
    // scene text no longer contains this exact piece, find() returns npos and replace() throws.
    scene.replace(scene.find(figure), figure.size(),
                  figure + R"("UndoBut": "Canvas/Undo", "RedoBut": "Canvas/Redo", )");
    // The last closing brackets are swapped for the two buttons followed by the same brackets,
    // which makes them the last children of the canvas and gives them the paths used above.
    scene.replace(scene.rfind("]}]}"), 4, "," + undo + "," + redo + "]}]}");
    AddScene("Arrows", scene);
    Load("Arrows");
    Step();
    using Arrows = std::pair<std::string, std::string>;
    // Joins the picture and the clickable state of an arrow in one string, so a mismatch between
    // what it shows and what it does cannot slip through.
    auto arrows = [&] {
        return Arrows{
            Comp<Image>("Canvas/Undo")->sprite.path + (Comp<Button>("Canvas/Undo")->interactable ? " on" : " off"),
            Comp<Image>("Canvas/Redo")->sprite.path + (Comp<Button>("Canvas/Redo")->interactable ? " on" : " off")};
    };
    EXPECT_EQ(arrows(), Arrows("Sprites/UI/btn-undo-off off", "Sprites/UI/btn-redo-off off"));
    std::vector<TCharacter::Row> rows{OutfitRow()};
    for (int k = 0; k < 35; ++k) {
        // Categories run 1 to 11 and items 1 to 12. The two cycles meet again only after 132 taps,
        // so no pair repeats within these 35 and no tap lands on an item already worn, which would
        // take it off.
        Choose(1 + k % 11, 1 + k % 12);
        rows.push_back(OutfitRow());
    }
    EXPECT_EQ(arrows(), Arrows("Sprites/UI/btn-undo on", "Sprites/UI/btn-redo-off off"));
    // More calls than the history holds: 30 take effect, from rows[35] back to rows[5], and the
    // last 10 must change nothing.
    for (int k = 0; k < 40; ++k) Dressup().Undo();
    EXPECT_EQ(OutfitRow(), rows[35 - 30]) << "thirty back, no further";
    EXPECT_EQ(arrows(), Arrows("Sprites/UI/btn-undo-off off", "Sprites/UI/btn-redo on"));
    // The 30 undone changes come back, and the 10 calls beyond them must do nothing.
    for (int k = 0; k < 40; ++k) Dressup().Redo();
    EXPECT_EQ(OutfitRow(), rows.back());
    // Leaving the screen forgets: the next visit has nothing to undo.
    Load("Arrows");
    Step();
    Choose(2, 4);
    Dressup().Undo();
    // Taken after the only change of this visit is undone. If changes from the earlier visit had
    // survived, the second undo would alter it.
    const TCharacter::Row opened = OutfitRow();
    Dressup().Undo();
    EXPECT_EQ(OutfitRow(), opened);
    EXPECT_EQ(arrows(), Arrows("Sprites/UI/btn-undo-off off", "Sprites/UI/btn-redo on"));
}

}  // namespace
}  // namespace pp::test
