// Putting items on and taking them off: the outfit row, the figure's layers and the effects.
#include <algorithm>
#include <random>
#include <set>

#include "DressupScene.h"

namespace pp::test {
namespace {

using L = OutfitLayers;

// Loads the dress-up scene once per test, so a test can start tapping at once. Tests that run
// several cases in one scene have to clear the character and redraw the figure themselves between
// cases.
class Dressing : public DressupFixture {
protected:
    void SetUp() override { LoadDressup(); }
};

// Putting item 3 of each category on a model who wears nothing.
struct PutOnCase {
    // The category number is also the column of the outfit row that the tap writes.
    int category;
    int child;             // layer that gets the picture
    std::string picture;   // path after the dress-up folder
    // Index of the one emitter that has to play after the tap.
    int emitter;
};

// Runs every garment category through the same tap and checks its row, its layer and its effect.
// Dress, skirt, trousers and shorts all expect kLower, so these four differ only in picture and
// emitter.
TEST_F(Dressing, EachCategoryPutsItsPictureOnItsLayerAndPlaysItsEffect) {
    const PutOnCase cases[] = {
        {1, L::kHair, "coafuri/E-coafura3", 0},          {2, L::kLower, "rochii/E-rochie3", 2},
        {3, L::kBlouse, "bluze/E-bluza3", 1},            {4, L::kLower, "fuste/E-fusta3", 3},
        {5, L::kLower, "pantaloni/E-pantaloni3", 4},     {6, L::kLower, "pantalonasi/E-pantalonasi3", 3},
        {7, L::kTights, "colanti/E-colanti3", 4},        {8, L::kShoes, "pantofi/E-pantofi3", 5},
        {9, L::kBag, "posete/E-poseta3", 7},             {10, L::kNecklace, "coliere/E-colier3", 1},
        {11, L::kCrown, "coronite/E-coronita3", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("category " + std::to_string(c.category));
        // ResetChar empties the record, LoadAll brings the layers in line with it, and
        // QuietEmitters comes last so that only the effect of the coming tap can be found playing.
        CharacterInit::ResetChar(CharacterInit::CC());
        Dressup().LoadAll();
        QuietEmitters();
        Choose(c.category, 3);
        EXPECT_EQ(OutfitRow()[static_cast<size_t>(c.category)], 3);
        EXPECT_EQ(Sprite(c.child), kDressupBase + c.picture);
        EXPECT_TRUE(Shown(c.child));
        // Comparing the whole list also shows that no second emitter plays along with the expected
        // one.
        EXPECT_EQ(PlayingEmitters(), std::vector<int>{c.emitter});
    }
}

// A tap on the item already in the row writes 0 to its column. No reset is needed between
// categories, because each turn ends with its own column back at 0.
TEST_F(Dressing, TappingTheWornItemTakesItOffWithoutAnEffect) {
    for (int category = 1; category <= 11; ++category) {
        SCOPED_TRACE("category " + std::to_string(category));
        Choose(category, 2);
        // Silences the effect of putting the item on, which would otherwise be mistaken for an
        // effect of taking it off.
        QuietEmitters();
        Choose(category, 2);
        EXPECT_EQ(OutfitRow()[static_cast<size_t>(category)], 0);
        EXPECT_TRUE(PlayingEmitters().empty());
        const int child = L::ChildOfColumn(category);
        // Hair is the exception. Column 1 at 0 means the model's own hair, so the layer stays
        // visible and changes to the picture numbered 0 of that model, while the other layers are
        // switched off.
        if (category == 1) {
            EXPECT_TRUE(Shown(child));
            EXPECT_EQ(Sprite(child), kDressupBase + "coafuri/pers1-coafura0");
        } else {
            EXPECT_FALSE(Shown(child));
        }
    }
}

// Only the same item number counts as taking off. With 1 worn, a tap on 5 goes straight to 5
// without passing through an empty layer state that the player would have to tap again to fill.
TEST_F(Dressing, AnotherItemOfTheSameCategoryReplacesTheWornOneAndPlaysAgain) {
    Choose(4, 1);
    QuietEmitters();
    Choose(4, 5);
    EXPECT_EQ(OutfitRow()[4], 5);
    EXPECT_EQ(Sprite(L::kLower), kDressupBase + "fuste/E-fusta5");
    EXPECT_EQ(PlayingEmitters(), std::vector<int>{3});
}

// Checks both sides of the boundary: 10 still plays emitter 7 and 11 is the first to play emitter
// 6. The bags are tapped without a reset, which works because each number differs from the one
// before; a repeated number would take the bag off.
TEST_F(Dressing, BagsUpToTenAndFromElevenUseDifferentEffects) {
    for (auto [item, emitter] : {std::pair{1, 7}, {10, 7}, {11, 6}, {12, 6}}) {
        SCOPED_TRACE("bag " + std::to_string(item));
        QuietEmitters();
        Choose(9, item);
        EXPECT_EQ(PlayingEmitters(), std::vector<int>{emitter});
    }
}

// Each case is a series of taps and the state it has to end in. For "skirt, blouse, dress", the
// row first holds 1 in column 4, then also 2 in column 3, and the dress clears both and leaves 3
// in column 2.
TEST_F(Dressing, GarmentsRemoveWhatCannotBeWornWithThem) {
    struct Step {
        int category, item;
    };
    struct Case {
        const char* name;
        std::vector<Step> taps;
        // Column 0 holds the orientation, not a garment, so it has to stay 0 whatever is tapped.
        // Shoes and crown lie beyond column 6 and are not compared here.
        std::array<int, 7> columns;  // columns 0-6 of the outfit row afterwards
        bool lowerShown;
        std::string lower;  // picture of child 3 when shown
        bool blouseShown;
    };
    const Case cases[] = {
        {"dress then blouse", {{2, 1}, {3, 2}}, {0, 0, 0, 2, 0, 0, 0}, false, "", true},
        {"skirt, blouse, dress", {{4, 1}, {3, 2}, {2, 3}}, {0, 0, 3, 0, 0, 0, 0}, true, "rochii/E-rochie3", false},
        {"blouse then trousers", {{3, 2}, {5, 4}}, {0, 0, 0, 2, 0, 4, 0}, true, "pantaloni/E-pantaloni4", true},
        {"trousers over a dress", {{2, 1}, {5, 4}}, {0, 0, 0, 0, 0, 4, 0}, true, "pantaloni/E-pantaloni4", false},
        {"skirt over a dress", {{2, 1}, {4, 2}}, {0, 0, 0, 0, 2, 0, 0}, true, "fuste/E-fusta2", false},
        {"shorts over trousers", {{5, 1}, {6, 2}}, {0, 0, 0, 0, 0, 0, 2}, true, "pantalonasi/E-pantalonasi2", false},
        {"skirt over shorts keeps the blouse", {{3, 1}, {6, 2}, {4, 3}}, {0, 0, 0, 1, 3, 0, 0}, true, "fuste/E-fusta3", true},
        {"blouse with a skirt keeps the skirt", {{4, 3}, {3, 1}}, {0, 0, 0, 1, 3, 0, 0}, true, "fuste/E-fusta3", true},
        {"dress then hair, shoes, crown", {{2, 5}, {1, 2}, {8, 1}, {11, 1}}, {0, 2, 5, 0, 0, 0, 0}, true, "rochii/E-rochie5", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CharacterInit::ResetChar(CharacterInit::CC());
        Dressup().LoadAll();
        for (auto t : c.taps) Choose(t.category, t.item);
        for (size_t col = 0; col < c.columns.size(); ++col) EXPECT_EQ(OutfitRow()[col], c.columns[col]) << "column " << col;
        EXPECT_EQ(Shown(L::kLower), c.lowerShown);
        // The picture is compared only on a visible layer, because a hidden one keeps the picture
        // it had before.
        if (c.lowerShown) {
            EXPECT_EQ(Sprite(L::kLower), kDressupBase + c.lower);
        }
        EXPECT_EQ(Shown(L::kBlouse), c.blouseShown);
    }
}

// Each category put on over each other one: the first stays on unless the two cannot be worn
// together, and the figure shows what the row holds.
TEST_F(Dressing, EveryPairIsWornTogetherUnlessTheyExcludeEachOther) {
    // Dress, skirt, trousers and shorts exclude each other; a dress excludes the blouse.
    const std::set<std::pair<int, int>> apart = {{2, 3}, {2, 4}, {2, 5}, {2, 6}, {4, 5}, {4, 6}, {5, 6}};
    // Order matters, so both (2, 5) and (5, 2) are tried: 110 pairs in all. The items differ, 2
    // for the first and 3 for the second, so the row shows which tap a value came from.
    for (int first = 1; first <= 11; ++first)
        for (int second = 1; second <= 11; ++second) {
            if (first == second) continue;
            SCOPED_TRACE("category " + std::to_string(first) + ", then " + std::to_string(second));
            CharacterInit::ResetChar(CharacterInit::CC());
            Dressup().LoadAll();
            Choose(first, 2);
            Choose(second, 3);
            // The set holds each pair once with the smaller number first, so the two categories
            // are sorted before the lookup. Trousers then dress, (5, 2), is found as (2, 5).
            const bool together = !apart.count({std::min(first, second), std::max(first, second)});
            EXPECT_EQ(OutfitRow()[static_cast<size_t>(first)], together ? 2 : 0);
            EXPECT_EQ(OutfitRow()[static_cast<size_t>(second)], 3);
            const int firstLayer = L::ChildOfColumn(first);
            // When both categories draw on the same layer, it shows the second garment even though
            // the first was removed, so its visibility says nothing about the first.
            if (firstLayer != L::ChildOfColumn(second)) {
                EXPECT_EQ(Shown(firstLayer), together);
            }
        }
}

TEST_F(Dressing, OnlyTheLayersOfTheRuleChange) {
    Choose(3, 2);  // blouse
    Choose(2, 1);  // the dress hides the blouse layer, whose picture stays
    EXPECT_FALSE(Shown(L::kBlouse));
    EXPECT_EQ(Sprite(L::kBlouse), kDressupBase + "bluze/E-bluza2");
    Choose(5, 4);  // trousers leave the hidden blouse layer alone
    EXPECT_FALSE(Shown(L::kBlouse));
    // Trousers may be worn with a blouse, but they do not bring back the one the dress removed:
    // column 3 stays 0.
    EXPECT_EQ(OutfitRow()[3], 0);
}

// The choice is recorded and the layer switched on even when the picture cannot be found, so the
// row does not depend on which art exists.
TEST_F(Dressing, AMissingPictureStillChangesTheRow) {
    backend.assets().RemovePicture(kDressupBase + "pantofi/E-pantofi4");
    Choose(8, 4);
    EXPECT_EQ(OutfitRow()[8], 4);
    EXPECT_TRUE(Shown(L::kShoes));
    EXPECT_EQ(Sprite(L::kShoes), "");
}

// Category 13 has a column in the row but plays no effect, so the tap ends with the number stored.
TEST_F(Dressing, OtherCategoryNumbersOnlyWriteTheirColumn) {
    Choose(13, 5);
    EXPECT_EQ(OutfitRow()[13], 5);
    EXPECT_TRUE(PlayingEmitters().empty());
}

TEST_F(Dressing, ImpossibleChoicesChangeNothing) {
    Choose(2, 3);
    // This is a copy, not a reference to the live row; a reference would make the comparison below
    // always succeed.
    const auto before = OutfitRow();
    // A negative item, a category past the last column and a negative category all throw, and the
    // dress put on first has to survive all three.
    EXPECT_THROW(Choose(2, -1), std::runtime_error);
    EXPECT_THROW(Choose(16, 1), std::runtime_error);
    EXPECT_THROW(Choose(-1, 1), std::runtime_error);
    EXPECT_EQ(OutfitRow(), before);
    EXPECT_EQ(Sprite(L::kLower), kDressupBase + "rochii/E-rochie3");
}

// Random taps over every category never break the two exclusions, and what the taps drew is
// what drawing the row from scratch draws.
TEST_F(Dressing, RandomTapSequencesKeepTheInvariantsAndMatchAFreshDrawing) {
    // The fixed seed repeats the same taps on each run with the same standard library. The
    // engine's numbers are set by the standard, but the way the distributions use them is not.
    std::mt19937 rng(5150);
    std::uniform_int_distribution<int> category(1, 11), item(1, 12);
    for (int sequence = 0; sequence < 60; ++sequence) {
        CharacterInit::ResetChar(CharacterInit::CC());
        Dressup().LoadAll();
        for (int tap = 0; tap < 40; ++tap) {
            int c = category(rng);
            // Tap the worn item now and then, to take things off too.
            int k = (rng() % 4 == 0 && OutfitRow()[static_cast<size_t>(c)] != 0) ? OutfitRow()[static_cast<size_t>(c)] : item(rng);
            Choose(c, k);
            const auto& row = OutfitRow();
            // Counts the garments that share the lower layer; two at once would mean that one of
            // them is in the row but cannot be seen.
            int lower = (row[2] != 0) + (row[4] != 0) + (row[5] != 0) + (row[6] != 0);
            // ASSERT ends the test at the first broken tap, so the message names the tap that
            // caused it and not the ones that follow.
            ASSERT_LE(lower, 1) << "sequence " << sequence << " tap " << tap;
            ASSERT_FALSE(row[2] != 0 && row[3] != 0) << "sequence " << sequence << " tap " << tap;
        }
        // The figure has to be copied before LoadAll, which draws over the same layers.
        std::array<std::pair<bool, std::string>, 11> tapped;
        for (int child = 0; child < 11; ++child) tapped[static_cast<size_t>(child)] = {Shown(child), Sprite(child)};
        Dressup().LoadAll();
        for (int child = 0; child < 11; ++child) {
            if (child == L::kEyes || child == L::kUnused) continue;
            SCOPED_TRACE("sequence " + std::to_string(sequence) + " child " + std::to_string(child));
            EXPECT_EQ(Shown(child), tapped[static_cast<size_t>(child)].first);
            // A layer hidden both times may hold any old picture, so only visible ones have to
            // match.
            if (Shown(child)) {
                EXPECT_EQ(Sprite(child), tapped[static_cast<size_t>(child)].second);
            }
        }
    }
}

}  // namespace
}  // namespace pp::test
