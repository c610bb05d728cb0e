// The cover's marks of a real magazine, its bigger masthead, the stickers surprise me places and
// two fingers resizing a sticker, on the game's own cover editor and archive; and the saved
// fields that keep them.
#include "StageFixture.h"
#include "platform/Button.h"
#include "platform/Language.h"
#include "platform/SceneLibrary.h"
#include "platform/testing/MoWriter.h"
#include "stage/CoverLook.h"
#include "stage/CoverMarks.h"
#include "stage/LoadRevista.h"
#include "stage/SavesFile.h"
#include "stage/SavesFormat.h"
#include "stage/StickerBoard.h"

namespace pp::test {
namespace {

// Runs the real Cover and Archive scenes through their buttons, with some direct calls to the
// editor, and compares the live record, the drawn cover and the saved file. A test fixes the
// clock, the locale or the saves first, then OpenCover brings up a cover with a photo on it.
// Changes go into CharacterInit::Current(), which Undo and Redo step through, and Save turns that
// record into one more entry of the file. The plain TEST cases need no scene and check numbering,
// barcode widths and field parsing directly.
class CoverMarksFlow : public StageFixture {
protected:
    CoverMarksFlow() { scenes = SceneLibrary::FromDirectory(PETALPRESS_SCENE_DIR); }
    // The photo's value goes in after Start has run and before Cover loads, so the editor finds it
    // when it opens. Photo 1 is chosen at the end because the Save and cover element buttons are
    // usable only on a cover that has one.
    void OpenCover() {
        Load("Start");
        Step(2);
        CharacterInit::Current().IDP[1][0] = 1;
        Load("Cover");
        Step(2);
        StepSeconds(0.5);
        Editor().ChangePhotoRevista(1);
        Step();
    }
    LoadRevista& Editor() { return *Comp<LoadRevista>("Canvas/Cover"); }
    const IssueMarks& MarksOn(const std::string& cover) { return Comp<CoverMarks>(cover + "/Marks")->Shown(); }
    // The words and bars the marks of a cover draw.
    std::vector<std::string> Words(const std::string& cover) {
        // Only items of kind Text are kept, in draw order, so the expected lists hold the words
        // and the numbers and nothing else that is drawn.
        std::vector<std::string> out;
        for (const DrawItem& it : rt().SubtreeDrawList(Object(cover + "/Marks"), {0, 0, 1080, 1920}).items)
            if (it.kind == DrawItem::Kind::Text) out.push_back(it.text);
        return out;
    }
    // A reference to the live record, not a copy: a test can assign to it, then has to call
    // Refresh on the board, and must copy it to remember an earlier state.
    std::vector<CoverSticker>& OnCover() { return CharacterInit::Current().CoverStickers; }
};

TEST_F(CoverMarksFlow, EachMagazineIsNumberedInOrderAndDatedWithTheMonthItWasMade) {
    backend.SetNow({2026, 3, 15, 10, 30, 0, 0});
    // Two magazines saved before covers had marks: the first one made now is the third.
    WriteSaves(SavesOf({{1, 0}, {2, 0}}));
    // The clock and the saves file are set before this, since the marks come from both. Two
    // entries without marks still count, so the next number is 2 + 1 = 3.
    OpenCover();
    EXPECT_EQ(MarksOn("Canvas/Cover"), (IssueMarks{3, 2026, 3}));
    EXPECT_EQ(Words("Canvas/Cover"), (std::vector<std::string>{"No.", "3", "March", "2026"}));
    Comp<Button>("Canvas/Save")->Press();
    Step();
    EXPECT_EQ(MarksOn("Canvas/Cover").number, 3) << "the cover saved shows the number it got";
    // A change after saving makes the cover a new, unsaved magazine, so it shows the number after
    // the one just kept. Undo returns to the saved state and with it to number 3.
    Editor().ChangeCoperta();
    EXPECT_EQ(MarksOn("Canvas/Cover").number, 4) << "changed, it would be the next issue";
    Comp<Button>("Canvas/Undo")->Press();
    EXPECT_EQ(MarksOn("Canvas/Cover").number, 3) << "back as it was saved";
    // Redo brings the changed frame back, which makes the cover differ from the saved one again,
    // so this Save adds a second magazine with number 4.
    Comp<Button>("Canvas/Redo")->Press();
    Comp<Button>("Canvas/Save")->Press();
    Step();
    auto set = SavesFormat::Read(ReadSaves());
    ASSERT_TRUE(set);
    // Two older entries and two saves. A save appends, so indexes 2 and 3 are the new ones and the
    // older ones keep their places.
    ASSERT_EQ(set->Poze.size(), 4u);
    EXPECT_FALSE(set->Poze[0].Issue.Present()) << "an older magazine stays as it was";
    EXPECT_EQ(set->Poze[2].Issue, (IssueMarks{3, 2026, 3}));
    EXPECT_EQ(set->Poze[3].Issue, (IssueMarks{4, 2026, 3}));

    // The archive shows each magazine's own marks, and none on the old ones.
    Load("Archive");
    Step(2);
    EXPECT_EQ(MarksOn("Canvas/ArchivePanel/Cover"), (IssueMarks{4, 2026, 3}));
    // The archive opens on the newest entry, index 3. Three steps back go through 2 and 1 to index
    // 0, one of the two saved without marks.
    Comp<Button>("Canvas/ArchivePanel/Prev")->Press();
    Comp<Button>("Canvas/ArchivePanel/Prev")->Press();
    Comp<Button>("Canvas/ArchivePanel/Prev")->Press();
    EXPECT_FALSE(MarksOn("Canvas/ArchivePanel/Cover").Present());
    EXPECT_TRUE(Words("Canvas/ArchivePanel/Cover").empty());
}

TEST_F(CoverMarksFlow, TheMarksSpeakTheLanguageSpoken) {
    std::map<std::string, std::string> romanian = {{"cover.issue-number", "Nr. %d"}};
    const char* names[] = {"ianuarie", "februarie", "martie",    "aprilie",   "mai",       "iunie",
                           "iulie",    "august",    "septembrie", "octombrie", "noiembrie", "decembrie"};
    // The keys count months from 1 and the array from 0, so month.11 gets names[10], "noiembrie".
    for (int m = 1; m <= 12; ++m) romanian["month." + std::to_string(m)] = names[m - 1];
    backend.assets().AddFile("Locale/languages.txt", "en\nro\n");
    backend.assets().AddFile("Locale/ro.mo", MoFileBytes(romanian));
    // The C library's names are not the game's: a locale may not be installed.
    backend.SetMonthNames({"janvier", "février", "mars", "avril", "mai", "juin", "juillet", "août", "septembre",
                           "octobre", "novembre", "décembre"});
    backend.SetNow({2027, 11, 2, 9, 0, 0, 0});
    rt();
    // The locale files must be added before the language is chosen. The assert stops the test here
    // if "ro" can't be used, as the words compared below would then be in another language.
    ASSERT_TRUE(Language::Use("ro"));
    OpenCover();
    // The translated "Nr. %d" is drawn as two texts, the word and the number. The number is 1
    // because this test writes no saves.
    EXPECT_EQ(Words("Canvas/Cover"), (std::vector<std::string>{"Nr.", "1", "noiembrie", "2027"}));
}

TEST(IssueMarks, NumbersFollowTheHighestKeptAndEveryMagazineKept) {
    auto set = [](std::initializer_list<int> numbers) {
        Serilizer s;
        for (int n : numbers) {
            Serilizer2 e;
            // A zero leaves Issue at its default, which stands for an older magazine without
            // marks. Year and month are the same throughout, since only the number matters here.
            if (n) e.Issue = {n, 2026, 1};
            s.Poze.push_back(e);
        }
        return s;
    };
    const struct {
        const char* what;
        Serilizer kept;
        int next;
    } cases[] = {
        {"none kept", set({}), 1},
        {"three older ones", set({0, 0, 0}), 4},
        {"after the highest", set({2, 7, 3}), 8},
        {"the newest deleted", set({1, 2}), 3},
        {"old ones count too", set({0, 0, 0, 0, 1}), 6},
        {"never past the largest", set({IssueMarks::kLargestNumber}), IssueMarks::kLargestNumber},
    };
    // The next number is one more than the larger of the highest number kept and the count of
    // magazines, up to kLargestNumber. For {2, 7, 3} that is 7 + 1 = 8. For {0, 0, 0, 0, 1} the
    // count of 5 outweighs the highest number 1, which gives 6.
    for (const auto& c : cases) EXPECT_EQ(SavesFile::NextIssue(c.kept), c.next) << c.what;
}

TEST(IssueMarks, TheBarcodeFollowsTheIssueAndStaysTheSameLength) {
    // a and b differ only in the number, a and c only in the date, so each part has to change the
    // bars by itself.
    const IssueMarks a{3, 2026, 12}, b{4, 2026, 12}, c{3, 2027, 1};
    EXPECT_EQ(a.Bars(), a.Bars());
    EXPECT_NE(a.Bars(), b.Bars());
    EXPECT_NE(a.Bars(), c.Bars());
    // Bars() gives the widths of bars and gaps in turn, and their sum is the width of the whole
    // code. It has to be equal for a one-digit number and a six-digit one, or the code would
    // change size from issue to issue.
    auto modules = [](const std::vector<int>& w) { return std::accumulate(w.begin(), w.end(), 0); };
    EXPECT_EQ(modules(a.Bars()), modules(IssueMarks{999999, 9999, 12}.Bars()));
    EXPECT_EQ(a.Bars().size() % 2, 1u) << "it starts and ends with a bar";
}

TEST_F(CoverMarksFlow, TheBigMastheadComesAfterTheEightAndIsOneChangeToUndo) {
    OpenCover();
    // Presses one to eight go through the mastheads at normal size. The ninth starts them again in
    // the big size.
    for (int k = 0; k < 9; ++k) Editor().ChangeTitlu();
    EXPECT_TRUE(CharacterInit::Current().CoverBigTitle);
    EXPECT_EQ(Object("Canvas/Cover/Title")->LocalScale().x, CoverLook::kBigTitle);
    // Its top edge stays at the cover's top.
    const Rect title = Object("Canvas/Cover/Title")->ScreenRect(), cover = Object("Canvas/Cover")->ScreenRect();
    EXPECT_NEAR(title.y, cover.y, 0.01);
    // One Undo goes from the ninth state to the eighth, so the scale and the flag have to go back
    // together in a single step.
    Comp<Button>("Canvas/Undo")->Press();
    EXPECT_FALSE(CharacterInit::Current().CoverBigTitle);
    EXPECT_EQ(Object("Canvas/Cover/Title")->LocalScale().x, 1.0f);
    // The big masthead has to be back before Save, because the file and the archive are checked
    // for it below.
    Comp<Button>("Canvas/Redo")->Press();
    Comp<Button>("Canvas/Save")->Press();
    Step();
    auto set = SavesFormat::Read(ReadSaves());
    ASSERT_TRUE(set);
    EXPECT_TRUE(set->Poze.at(0).BigTitle);
    Load("Archive");
    Step(2);
    EXPECT_EQ(Object("Canvas/ArchivePanel/Cover/Title")->LocalScale().x, CoverLook::kBigTitle);
}

// Surprise me over many rolls: two to four different stickers a cover can draw, each clear of
// the model's face, the masthead and the issue marks, and the whole roll one change.
TEST_F(CoverMarksFlow, SurpriseStickersStayClearOfTheFaceAndAreOneChange) {
    OpenCover();
    // The model's face on the cover, in its own pixels: her head over the middle, under the masthead.
    const Rect face{-170, 290, 340, 350};
    // The issue marks' label in the lower right corner.
    const Rect label{152, -666, 270, 196};
    for (int roll = 0; roll < 200; ++roll) {
        // Both states are copied, because OnCover() refers to the live vector that the dice
        // changes. Each roll starts from the stickers of the roll before.
        const std::vector<CoverSticker> before = OnCover();
        Comp<Button>("Canvas/Dice")->Press();
        const std::vector<CoverSticker> after = OnCover();
        ASSERT_GE(after.size(), 2u) << roll;
        ASSERT_LE(after.size(), 4u) << roll;
        for (size_t i = 0; i < after.size(); ++i) {
            const CoverSticker& s = after[i];
            EXPECT_TRUE(s.Drawable()) << roll;
            // A sticker's x and y are its centre and size is its full side, so it reaches half of
            // that each way. Touching an edge counts as clear: at x 270 with size 200 its left
            // side is at 170, just beside the face.
            const float half = static_cast<float>(s.size) / 2;
            const bool clear = s.x + half <= face.x || s.x - half >= face.x + face.w || s.y + half <= face.y ||
                               s.y - half >= face.y + face.h;
            EXPECT_TRUE(clear) << roll << ": sticker " << s.sticker << " at " << s.x << "," << s.y << " size "
                               << s.size;
            const bool offLabel = s.x + half <= label.x || s.x - half >= label.x + label.w || s.y + half <= label.y ||
                                  s.y - half >= label.y + label.h;
            EXPECT_TRUE(offLabel) << roll << ": sticker " << s.sticker << " over the issue marks";
            // The cover is 1440 high, so its top is at 720. The masthead takes 150 of that, which
            // leaves 570 as the highest a sticker may reach.
            EXPECT_LE(s.y + half, 720 - 150) << roll << ": under the masthead";
            for (size_t k = 0; k < i; ++k) {
                EXPECT_NE(after[k].sticker, s.sticker) << roll;
                EXPECT_FALSE(after[k].x == s.x && after[k].y == s.y) << roll << ": a spot of its own";
            }
        }
        // Checked on rolls 0, 40, 80, 120 and 160. Redo puts the rolled stickers back, so the next
        // roll goes on from the same state as without the check.
        if (roll % 40 == 0) {
            Comp<Button>("Canvas/Undo")->Press();
            EXPECT_EQ(OnCover(), before) << roll;
            Comp<Button>("Canvas/Redo")->Press();
            EXPECT_EQ(OnCover(), after) << roll;
        }
    }
}

// The child's own stickers stay through every roll; the dice only changes the ones it put on,
// and never past eight on a cover.
TEST_F(CoverMarksFlow, SurpriseKeepsTheChildsOwnStickers) {
    OpenCover();
    StickerBoard& board = *Comp<StickerBoard>("Canvas/Cover/Stickers");
    // A roll adds two to four, so one own sticker gives 3 to 5. With seven there is room for one
    // more under the limit of eight, and with eight for none.
    const struct {
        const char* what;
        std::vector<CoverSticker> own;
        size_t fewest, most;  // stickers after a roll
    } cases[] = {
        {"one of her own", {{7, 0, -500, 200}}, 3, 5},
        {"seven of her own", std::vector<CoverSticker>(7, CoverSticker{7, 0, -500, 200}), 8, 8},
        {"a full cover", std::vector<CoverSticker>(8, CoverSticker{7, 0, -500, 200}), 8, 8},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        OnCover() = c.own;
        board.Refresh();
        // The stickers are not reset between rolls, so this also shows that a roll replaces the
        // last one's stickers. If they piled up, one own sticker would become at least five after
        // two rolls and seven after three.
        for (int roll = 0; roll < 20; ++roll) {
            Comp<Button>("Canvas/Dice")->Press();
            ASSERT_GE(OnCover().size(), c.fewest) << roll;
            ASSERT_LE(OnCover().size(), c.most) << roll;
            // The child's stickers must stay at the front, unchanged and in their order. The
            // dice's own come after them.
            EXPECT_EQ(std::vector<CoverSticker>(OnCover().begin(),
                                                OnCover().begin() + static_cast<std::ptrdiff_t>(c.own.size())),
                      c.own)
                << roll;
        }
    }
}

// Two fingers over a sticker: spread, it grows up to the largest; pinched, it shrinks to the
// smallest; with or without the first finger's press, each gesture one change to undo.
TEST_F(CoverMarksFlow, TwoFingersResizeTheStickerUnderThem) {
    OpenCover();
    OnCover() = {{3, 0, -200, 300}, {5, 300, 300, 200}};
    Comp<StickerBoard>("Canvas/Cover/Stickers")->Refresh();
    StickerBoard& board = *Comp<StickerBoard>("Canvas/Cover/Stickers");
    // Sends one pinch event per frame, each multiplying the size by factor, and PinchEnd closes
    // the gesture. With pressFirst a finger is already down 40 to the left of the middle, still on
    // the sticker, and is lifted only after the pinch has ended.
    auto pinch = [&](Vec2 at, float factor, int steps, bool pressFirst) {
        const Vec2 first{at.x - 40, at.y};
        if (pressFirst) {
            Press(first);
            Step();
        }
        for (int k = 0; k < steps; ++k) {
            InputEvent e{InputEvent::Kind::Pinch, at};
            e.factor = factor;
            rt().Queue(e);
            Step();
        }
        rt().Queue({InputEvent::Kind::PinchEnd, at});
        if (pressFirst) Release(first);
        Step();
    };
    const Vec2 star = board.ToScreen({0, -200});
    struct Case {
        const char* what;
        Vec2 at;
        float factor;
        int steps;
        bool pressFirst;
        int sticker, size;  // which sticker ends at what size
    };
    // The sizes follow from the factors: 300 x 1.1 x 1.1 x 1.1 is 399.3, kept as 399, and 300 x
    // 0.8 x 0.8 x 0.8 is 153.6, kept as 154. The other sticker goes from 200 to 288 in two steps
    // of 1.2. Past either limit the size stops at the limit.
    const Case cases[] = {
        {"spread a little", star, 1.1f, 3, false, 0, 399},
        {"spread past the largest", star, 1.5f, 6, false, 0, CoverSticker::kLargest},
        {"pinched with the first finger down", star, 0.8f, 3, true, 0, 154},
        {"pinched past the smallest", star, 0.5f, 5, true, 0, CoverSticker::kSmallest},
        {"over the other sticker", board.ToScreen({300, 300}), 1.2f, 2, false, 1, 288},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        OnCover() = {{3, 0, -200, 300}, {5, 300, 300, 200}};
        board.Refresh();
        const std::vector<CoverSticker> before = OnCover();
        pinch(c.at, c.factor, c.steps, c.pressFirst);
        ASSERT_EQ(OnCover().size(), 2u);
        const CoverSticker& s = OnCover()[static_cast<size_t>(c.sticker)];
        EXPECT_EQ(s.size, c.size);
        EXPECT_EQ(s.x, before[static_cast<size_t>(c.sticker)].x) << "it stays where it was";
        EXPECT_EQ(s.y, before[static_cast<size_t>(c.sticker)].y);
        // One Undo has to take back the whole gesture, however many pinch events it had and
        // whether or not a press came first.
        Comp<Button>("Canvas/Undo")->Press();
        EXPECT_EQ(OnCover(), before) << "one change";
    }
    // Between the stickers nothing is resized.
    OnCover() = {{3, 0, -200, 300}};
    board.Refresh();
    // The sticker covers -150 to 150 across and -350 to -50 up, so the point (-400, 500) is well
    // outside it.
    pinch(board.ToScreen({-400, 500}), 1.5f, 3, false);
    EXPECT_EQ(OnCover()[0].size, 300);
}

TEST(CoverFields, MastheadAndIssueMarksReadBackAndWhatCannotBeShownIsLeftOut) {
    struct Case {
        const char* what;
        std::string fields;
        bool big;
        IssueMarks issue;
        size_t leftOut;
    };
    // Issue is taken whole or not at all: exactly number, year and month, in any order, each a
    // whole number in range. One bad part drops the field and counts once in leftOut, while the
    // magazine stays. The huge number doesn't fit in 32 bits and must be dropped, not cut down to
    // some other number.
    const Case cases[] = {
        {"none", "", false, {}, 0},
        {"both", R"("Masthead":"big","Issue":{"number":3,"year":2026,"month":12})", true, {3, 2026, 12}, 0},
        {"in another order", R"("Issue":{"month":1,"year":2030,"number":1},"Masthead":"big")", true, {1, 2030, 1}, 0},
        {"another masthead", R"("Masthead":"huge")", false, {}, 1},
        {"a masthead that is no word", R"("Masthead":true)", false, {}, 1},
        {"no month", R"("Issue":{"number":3,"year":2026})", false, {}, 1},
        {"a thirteenth month", R"("Issue":{"number":3,"year":2026,"month":13})", false, {}, 1},
        {"issue zero", R"("Issue":{"number":0,"year":2026,"month":1})", false, {}, 1},
        {"a year before the game", R"("Issue":{"number":1,"year":1999,"month":1})", false, {}, 1},
        {"a number as text", R"("Issue":{"number":"3","year":2026,"month":1})", false, {}, 1},
        {"a fraction", R"("Issue":{"number":3.5,"year":2026,"month":1})", false, {}, 1},
        {"a huge number", R"("Issue":{"number":99999999999,"year":2026,"month":1})", false, {}, 1},
        {"another key inside", R"("Issue":{"number":3,"year":2026,"month":1,"day":2})", false, {}, 1},
        {"a list", R"("Issue":[3,2026,1])", false, {}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string text = OneMagazineWith(c.fields);
        // Starts at a value no case expects, so Read has to set it even when nothing is left out.
        size_t leftOut = 99;
        auto set = SavesFormat::Read(text, &leftOut);
        ASSERT_TRUE(set);
        ASSERT_EQ(set->Poze.size(), 1u) << "the magazine itself is kept";
        EXPECT_EQ(set->Poze[0].BigTitle, c.big);
        EXPECT_EQ(set->Poze[0].Issue, c.issue);
        EXPECT_EQ(leftOut, c.leftOut);
        ExpectWrittenBackAlike(*set);
        // A damaged file gives the entry back with the same fields.
        EXPECT_EQ(SavesFormat::Salvage(SavesFormat::Write(*set) + "garbage"), set->Poze);
        // Salvaging the original text has to drop the same bad fields as Read does, not only cope
        // with text that Write made.
        EXPECT_EQ(SavesFormat::Salvage(text + "garbage"), set->Poze);
    }
}

}  // namespace
}  // namespace pp::test
