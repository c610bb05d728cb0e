// Stickers on the cover, on the game's own cover editor: dragged out of the tray, moved, made
// bigger and smaller with the corner handle, dragged back to the tray to take them off, eight at
// most; undone as one change each; saved with the magazine and drawn by the archive alike.
#include "StageFixture.h"
#include "platform/Button.h"
#include "platform/SceneLibrary.h"
#include "stage/LoadRevista.h"
#include "stage/LoadReviste.h"
#include "stage/SavesFormat.h"
#include "stage/SerilizeElements.h"
#include "stage/StickerBoard.h"
#include "stage/StickerTray.h"
#include "wardrobe/OutfitLayers.h"

namespace pp::test {
namespace {

// Drives the cover screen with queued pointer events and button presses, then checks each result
// in two places: the CoverStickers list of the current character and the scene objects that draw
// it. SetUp leaves the cover open with a photo on it and the sticker tray showing, so a case can
// start dragging at once. Positions are written in cover pixels and turned into screen points by
// the board itself. The later cases carry the same list through undo, the save file, the archive
// screen and the reader of saved text.
class Stickers : public StageFixture {
protected:
    Stickers() { scenes = SceneLibrary::FromDirectory(PETALPRESS_SCENE_DIR); }
    void SetUp() override {
        StageFixture::SetUp();
        Load("Start");
        Step(2);
        // Written after Start has loaded and before Cover loads, so the cover opens with a photo
        // to choose.
        CharacterInit::Current().IDP[1][0] = 1;
        Load("Cover");
        Step(2);
        StepSeconds(0.5);  // the opening curtain takes the presses while its drapes lie over the screen
        Comp<LoadRevista>("Canvas/Cover")->ChangePhotoRevista(1);
        Comp<Button>("Canvas/StickersButton")->Press();
        Step();
    }
    StickerBoard& Board() { return *Comp<StickerBoard>("Canvas/Cover/Stickers"); }
    // This is the live list, not a copy: a case that needs an earlier state must copy it before
    // the next change.
    std::vector<CoverSticker>& OnCover() { return CharacterInit::Current().CoverStickers; }
    Vec2 Centre(const std::string& path) {
        Rect r = Object(path)->ScreenRect();
        return {r.x + r.w / 2, r.y + r.h / 2};
    }
    // Goes through the board's own conversion, so the numbers in a case can be compared directly
    // with a sticker's x and y.
    Vec2 OnScreen(int x, int y) { return Board().ToScreen({static_cast<float>(x), static_cast<float>(y)}); }
    // Press, move in a few steps, release: a finger's drag.
    void Drag(Vec2 from, Vec2 to) {
        // The press gets a frame of its own, so it is handled before the first move arrives.
        Press(from);
        Step();
        // Going from x = 100 to x = -200 passes 25, -50, -125 and -200: the fourth move already
        // lies on the target, and the release adds no further movement.
        for (int k = 1; k <= 4; ++k) {
            rt().Queue(
                {InputEvent::Kind::PointerMove, {from.x + (to.x - from.x) * k / 4, from.y + (to.y - from.y) * k / 4}});
            Step();
        }
        Release(to);
        Step();
    }
    // Looked up at each call, because the handle travels with the corner of the chosen sticker.
    Vec2 HandleAt() { return Centre("Canvas/Cover/Handle"); }
};

TEST_F(Stickers, DraggedFromTheTrayMovedResizedAndBackToTheTrayToTakeOff) {
    // Slot3 on the tray's first page holds kind 3, and the sticker's centre lands where the finger
    // lets go.
    Drag(Centre("Canvas/Tray/Slot3"), OnScreen(100, 200));
    ASSERT_EQ(OnCover().size(), 1u);
    EXPECT_EQ(OnCover()[0], (CoverSticker{3, 100, 200, CoverSticker::kFirstSize}));
    EXPECT_TRUE(Object("Canvas/Cover/Stickers/Sticker1")->ActiveSelf());
    EXPECT_EQ(Comp<Image>("Canvas/Cover/Stickers/Sticker1")->sprite.path, "Sprites/stickers/sticker3");
    EXPECT_TRUE(Object("Canvas/Cover/Handle")->ActiveSelf()) << "the new one wears the handle";

    Drag(OnScreen(100, 200), OnScreen(-200, -100));  // moved, from wherever it is held
    EXPECT_EQ(OnCover()[0].x, -200);
    EXPECT_EQ(OnCover()[0].y, -100);

    // The handle pulled out and back in: bigger, then smaller, never past the bounds.
    struct Pull {
        int reach;  // half the size asked for, in cover pixels from the centre
        int size;
    };
    // The size is twice the reach, held to the bounds: 250 gives 500, 400 would give 800 and stops
    // at kLargest, 100 gives 200, and 20 would give 40 and stops at kSmallest. The pulls share one
    // sticker, so each begins at the size the one before it left.
    for (Pull p :
         {Pull{250, 500}, Pull{400, CoverSticker::kLargest}, Pull{100, 200}, Pull{20, CoverSticker::kSmallest}}) {
        SCOPED_TRACE(p.reach);
        // The target is the sticker's centre, (-200, -100), plus the reach on both axes: for 250
        // that is (50, 150).
        Drag(HandleAt(), OnScreen(-200 + p.reach, -100 + p.reach));
        EXPECT_EQ(OnCover()[0].size, p.size);
        EXPECT_EQ(Object("Canvas/Cover/Stickers/Sticker1")->Size().x, static_cast<float>(p.size));
    }

    // Let go over a different slot from the one it came from: landing on the tray is what takes it
    // off.
    Drag(OnScreen(-200, -100), Centre("Canvas/Tray/Slot7"));
    EXPECT_TRUE(OnCover().empty()) << "back in the tray";
    EXPECT_FALSE(Object("Canvas/Cover/Stickers/Sticker1")->ActiveSelf());
    EXPECT_FALSE(Object("Canvas/Cover/Handle")->ActiveSelf());
}

TEST_F(Stickers, EightAtMostATapPlacesOneAndTheTrayPagesThroughAllOfThem) {
    auto& tray = *Comp<StickerTray>("Canvas/Tray");
    std::set<std::string> seen;
    // One press for each page, the last included, so the loop also proves that the button wraps
    // round to page 0.
    for (int page = 0; page < tray.Pages(); ++page) {
        // A page may fill fewer than ten slots; the unused ones are inactive and are passed over,
        // and the set drops repeats.
        for (int k = 1; k <= 10; ++k)
            if (Object("Canvas/Tray/Slot" + std::to_string(k))->ActiveSelf())
                seen.insert(Comp<Image>("Canvas/Tray/Slot" + std::to_string(k))->sprite.path);
        Comp<Button>("Canvas/Tray/Page")->Press();
    }
    EXPECT_EQ(seen.size(), static_cast<size_t>(CoverSticker::kKinds)) << "every sticker is in the tray";
    EXPECT_EQ(tray.Page(), 0) << "round again";

    // Ten taps, Slot1 to Slot10, are two more than the cover takes; the extra ones must change
    // nothing.
    for (int k = 0; k < 10; ++k) Tap(Centre("Canvas/Tray/Slot" + std::to_string(k % 10 + 1)));
    ASSERT_EQ(OnCover().size(), static_cast<size_t>(CoverSticker::kMaxOnCover));
    // A tap names no place on the cover, so only the validity of the chosen place is checked.
    for (const CoverSticker& s : OnCover()) EXPECT_TRUE(s.Drawable());
    // The limit has to hold for a drag as well as for a tap.
    Drag(Centre("Canvas/Tray/Slot1"), OnScreen(0, 0));
    EXPECT_EQ(OnCover().size(), static_cast<size_t>(CoverSticker::kMaxOnCover)) << "a ninth does not go on";
}

TEST_F(Stickers, EachStickerChangeIsOneUndoAndATapThatMovesNothingIsNone) {
    // Three changes are recorded here: two placings and a move. The tap that follows must not
    // become a fourth.
    Drag(Centre("Canvas/Tray/Slot1"), OnScreen(0, 300));
    Drag(Centre("Canvas/Tray/Slot2"), OnScreen(0, -300));
    Drag(OnScreen(0, -300), OnScreen(200, -300));
    Tap(OnScreen(0, 300));  // chosen, not moved
    const std::vector<CoverSticker> three = OnCover();
    Comp<Button>("Canvas/Undo")->Press();
    // Had the tap been recorded, this first undo would have removed only that and x would still be
    // 200.
    EXPECT_EQ(OnCover()[1].x, 0) << "the move taken back";
    Comp<Button>("Canvas/Undo")->Press();
    // The second undo takes back the placing of the second sticker, not just its position.
    EXPECT_EQ(OnCover().size(), 1u);
    Comp<Button>("Canvas/Redo")->Press();
    Comp<Button>("Canvas/Redo")->Press();
    EXPECT_EQ(OnCover().size(), 2u);
    EXPECT_EQ(OnCover()[1].x, 200);
    // The scene object must follow the redo too, not only the list. List index 1 is drawn by
    // Sticker2.
    EXPECT_EQ(Object("Canvas/Cover/Stickers/Sticker2")->LocalPosition().x, 200.0f);
}

TEST_F(Stickers, SavedWithTheMagazineAndDrawnByTheArchiveAsOnTheCover) {
    Drag(Centre("Canvas/Tray/Slot4"), OnScreen(-250, 400));
    Drag(Centre("Canvas/Tray/Slot9"), OnScreen(260, -380));
    // The sticker placed last wears the handle, so this resizes the second one: a reach of 200
    // from its centre makes it 400 wide.
    Drag(HandleAt(), OnScreen(260 + 200, -380 + 200));
    // Copied, so that the file is compared with what was on the cover before saving.
    const std::vector<CoverSticker> made = OnCover();
    ASSERT_EQ(made.size(), 2u);
    Comp<Button>("Canvas/Save")->Press();
    const auto disk = SerilizeElements::Inspect(SavesPath());
    ASSERT_TRUE(disk.set);
    EXPECT_EQ(disk.problem, "");
    EXPECT_EQ(disk.set->Poze.at(0).Stickers, made);

    // Describes each visible sticker of a layer by picture, local position and width. Local
    // positions leave out where the layer itself lies on the screen, so the cover and the archive
    // panel can be compared.
    auto drawn = [&](const std::string& layer) {
        std::vector<std::string> out;
        for (int k = 1; k <= CoverSticker::kMaxOnCover; ++k) {
            GameObject* s = Object(layer + "/Sticker" + std::to_string(k));
            if (!s || !s->ActiveSelf()) continue;
            out.push_back(s->GetComponent<Image>()->sprite.path + " " + std::to_string(s->LocalPosition().x) + " " +
                          std::to_string(s->LocalPosition().y) + " " + std::to_string(s->Size().x));
        }
        return out;
    };
    // Taken before Archive loads, while the cover's objects are still there to read.
    const auto onCover = drawn("Canvas/Cover/Stickers");
    Load("Archive");
    Step(2);
    EXPECT_EQ(drawn("Canvas/ArchivePanel/Cover/Stickers"), onCover);
}

TEST_F(Stickers, SavedStickersReadBackAndWhatCannotBeDrawnIsLeftOut) {
    struct Case {
        const char* what;
        // Raw JSON for the member put into the magazine; an empty string stands for a magazine
        // without one.
        std::string stickers;
        std::vector<CoverSticker> want;
        // Counts refused entries one by one, but a value that is not a list, or an empty list,
        // counts as one.
        size_t leftOut;
    };
    // Builds "Stickers":[[1,0,0,300], and so on up to [9,0,0,300]], with a comma before each entry
    // but the first.
    const std::string nine = [] {
        std::string s = R"("Stickers":[)";
        for (int k = 1; k <= 9; ++k) s += (k > 1 ? "," : "") + std::string("[") + std::to_string(k) + ",0,0,300]";
        return s + "]";
    }();
    // The first eight are kept in their order; the ninth is dropped and counted.
    std::vector<CoverSticker> eight;
    for (int k = 1; k <= 8; ++k) eight.push_back({k, 0, 0, 300});
    // The limits are inclusive: x from -540 to 540, y from -720 to 720, size from 120 to 640, kind
    // from 1 to 18. The refused values sit one step outside, such as 541, -721, 119, 641 and 19.
    const Case cases[] = {
        {"none", "", {}, 0},
        {"two", R"("Stickers":[[1,-540,720,120],[18,540,-720,640]])", {{1, -540, 720, 120}, {18, 540, -720, 640}}, 0},
        {"no such sticker", R"("Stickers":[[0,0,0,300],[19,0,0,300],[5,0,0,300]])", {{5, 0, 0, 300}}, 2},
        {"off the cover", R"("Stickers":[[2,541,0,300],[2,0,-721,300]])", {}, 2},
        {"too small or too big", R"("Stickers":[[2,0,0,119],[2,0,0,641],[2,0,0,0]])", {}, 3},
        {"not four whole numbers", R"("Stickers":[[2,0,0],[2,0,0,300,1],[2,0.5,0,300],["2",0,0,300],7])", {}, 5},
        {"huge numbers", R"("Stickers":[[2,99999999999,0,300],[2,0,0,18446744073709551615]])", {}, 2},
        {"not a list", R"("Stickers":{"1":[2,0,0,300]})", {}, 1},
        {"empty, which is not written back", R"("Stickers":[])", {}, 1},
        {"nine", nine, eight, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string text = OneMagazineWith(c.stickers);
        // Starts at a count no case expects, so a reader that never sets it fails even where 0 is
        // wanted.
        size_t leftOut = 99;
        auto set = SavesFormat::Read(text, &leftOut);
        ASSERT_TRUE(set);
        ASSERT_EQ(set->Poze.size(), 1u) << "the magazine itself is kept";
        EXPECT_EQ(set->Poze[0].Stickers, c.want);
        EXPECT_EQ(leftOut, c.leftOut);
        ExpectWrittenBackAlike(*set);
    }
}

}  // namespace
}  // namespace pp::test

namespace pp::test {
namespace {

// A damaged file keeps its whole magazines with their colours, stickers and faces, and loses one
// cut off anywhere in them.
TEST(SavesSalvage, WholeMagazinesKeepTheirColoursStickersAndFaces) {
    Serilizer set;
    // The three differ on purpose: the middle one has no stickers and the last has face 0, so
    // salvage is tried with and without those parts.
    for (int k = 0; k < 3; ++k) {
        Serilizer2 e;
        e.Vec[0] = 1;
        e.Vec[static_cast<size_t>(OutfitLayers::kColDress)] = k + 1;
        e.Vec[20] = k;
        e.Colours[static_cast<size_t>(OutfitLayers::kColDress)] = k + 2;
        e.Colours[static_cast<size_t>(OutfitLayers::kColHair)] = 3;
        if (k != 1) e.Stickers = {{k + 1, -10 * k, 20, 200}, {18, 540, -720, 640}};
        e.Face = k == 2 ? 0 : k + 2;
        set.Poze.push_back(e);
    }
    const std::string text = SavesFormat::Write(set);
    EXPECT_EQ(SavesFormat::Salvage(text), set.Poze);
    EXPECT_EQ(SavesFormat::Salvage(text + "trailing bytes"), set.Poze);
    // Cut anywhere inside the last magazine: the two before it, whole.
    const size_t last = text.rfind(R"({"Vec")");
    // The first cut leaves just the opening brace of the last magazine, and the bound stops before
    // its closing one, so it is never whole. Steps of 7 sample the positions in between.
    for (size_t cut = last + 1; cut < text.size() - 2; cut += 7) {
        SCOPED_TRACE(cut);
        EXPECT_EQ(SavesFormat::Salvage(std::string_view(text).substr(0, cut)),
                  std::vector<Serilizer2>(set.Poze.begin(), set.Poze.begin() + 2));
    }
}

}  // namespace
}  // namespace pp::test
