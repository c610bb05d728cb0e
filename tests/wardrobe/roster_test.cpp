// The roster of five models and their records.
#include "DressupScene.h"

namespace pp::test {
namespace {

class Roster : public WardrobeFixture {};

bool IsFresh(const TCharacter& c) {
    for (const auto& row : c.IDP)
        for (int v : row)
            if (v != 0) return false;
    for (int v : c.IDR)
        if (v != 0) return false;
    return c.charSelected == 0 && !c.Initiated;
}

// Puts nonzero values in both arrays, so a record that passes IsFresh afterwards has really been
// cleared and was not just untouched.
void Scribble(TCharacter& c) {
    for (auto& row : c.IDP) row.fill(3);
    c.IDR.fill(4);
}

TEST_F(Roster, AFreshRecordIsAllZeroAndAFreshRosterIsEmpty) {
    TCharacter c;
    EXPECT_EQ(c.IDP.size(), 4u);
    EXPECT_EQ(c.IDP[0].size(), 16u);
    EXPECT_EQ(c.IDR.size(), 21u);
    EXPECT_TRUE(IsFresh(c));
    TCharacters roster;
    for (const auto& entry : roster.Caracter) EXPECT_EQ(entry, nullptr);
    EXPECT_EQ(roster.Caracter.size(), 5u);
}

TEST_F(Roster, StartingACharacterInitClearsAllFiveButKeepsTheCurrentCharacter) {
    for (int i = 0; i < 5; ++i) Scribble(CharacterInit::At(i));
    // A nonzero index is chosen because a reset to 0 would otherwise go unnoticed in the last
    // check.
    CharacterInit::CC() = 3;
    AddScene("Init", R"({"objects": [{"name": "Init", "components": [{"type": "CharacterInit"}]}]})");
    Load("Init");
    Step();
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(IsFresh(CharacterInit::At(i))) << "character " << i;
    EXPECT_EQ(CharacterInit::CC(), 3);
}

TEST_F(Roster, ResetCharClearsOneWholeRecordOnly) {
    for (int i = 0; i < 5; ++i) Scribble(CharacterInit::At(i));
    CharacterInit::ResetChar(2);
    // The comparison with i == 2 tests both sides at once: record 2 must be fresh, and the other
    // four must still hold the scribbled values.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(IsFresh(CharacterInit::At(i)), i == 2) << "character " << i;
    // 5 and -1 lie just outside the valid indexes 0 to 4.
    EXPECT_THROW(CharacterInit::ResetChar(5), std::runtime_error);
    EXPECT_THROW(CharacterInit::ResetChar(-1), std::runtime_error);
}

TEST_F(Roster, AnEntryNotYetCreatedIsGivenAFreshRecordWhenRead) {
    // The array is read directly here because At() would create the record. The order matters:
    // null first, then At(4), then the slot is filled.
    EXPECT_EQ(CharacterInit::Personaje().Caracter[4], nullptr);
    EXPECT_TRUE(IsFresh(CharacterInit::At(4)));
    EXPECT_NE(CharacterInit::Personaje().Caracter[4], nullptr);
    EXPECT_THROW(CharacterInit::At(5), std::runtime_error);
}

}  // namespace
}  // namespace pp::test
