// The photo screen: three slots filled from the live row, the first free slot first, the full
// state, deleting, turning the model and the flash.
#include "SceneJson.h"
#include "StageFixture.h"
#include "platform/Animator.h"
#include "platform/SceneLibrary.h"
#include "stage/PhotosLoad.h"

namespace pp::test {
namespace {

// A small photo screen is built as JSON, with PhotosLoad on the shutter and the buttons wired to
// its methods, and the tests press those buttons or call AddPhoto() directly. They then compare
// what is shown with the model's rows in IDP: row 0 is the live model and rows 1 to 3 are the
// photos. Column 0 of a photo row is both its orientation and its taken mark, so zero there means
// a free slot. CurrentPhoto() and the rows are static, so they carry over from one scene to the
// next until opening the screen resets them. The last fixture plays the shipped screen instead.
std::string PhotoScene() {
    std::string kids;
    for (int k = 1; k <= 3; ++k) {
        const std::string n = std::to_string(k);
        kids += StageObj("Slot" + n, true, "", R"(, "active": false, "scale": [0.2, 0.2])") + ",";
        kids += Img("Num" + n) + ",";
        // Each X button hands its own slot number, 1 to 3, to DeleteElement.
        kids += Btn("X" + n, "[" + Call("Canvas/Shutter", "PhotosLoad", "DeleteElement", "\"int\": " + n) + "]") + ",";
    }
    kids += Figure("Model") + ",";
    kids += Btn("Next") + ",";
    kids += Btn("Turn", "[" + Call("Canvas/Shutter", "PhotosLoad", "ChangeOrientation") + "]") + ",";
    // The animation fades the flash and at 0.5 seconds switches its own object off; no other part
    // of this scene hides it.
    kids += R"({"name": "Flash", "active": false, "components": [{"type": "Image"}, {"type": "Animator", "states":
              {"Flash": {"duration": 0.5, "opacity": [[0, 1], [0.5, 0]], "active": [[0.5, false]]}}}]},)";
    // The shutter comes last and so ends without the comma that follows the other children; one
    // added after it needs that comma moved.
    kids += R"({"name": "Shutter", "size": [240, 240], "components": [{"type": "Image"},
              {"type": "Button", "onClick": [)" + Call("Canvas/Shutter", "PhotosLoad", "AddPhoto", "\"bool\": true") + R"(]},
              {"type": "PhotosLoad", "Contents": ["Canvas/Slot1", "Canvas/Slot2", "Canvas/Slot3"],
               "Numbers": ["Canvas/Num1", "Canvas/Num2", "Canvas/Num3"], "Xuri": ["Canvas/X1", "Canvas/X2", "Canvas/X3"],
               "Personaj": "Canvas/Model", "NextBut": "Canvas/Next", "CameraFlash": "Canvas/Flash"}]})";
    return SceneOf("Photo", kids);
}

class Photos : public StageFixture {
protected:
    void Open() {
        AddScene("Photo", PhotoScene());
        Load("Photo");
        Step();
    }
    PhotosLoad& Shoot() { return *Comp<PhotosLoad>("Canvas/Shutter"); }
    bool Taken(int k) { return Char(CharacterInit::CC()).IDP[static_cast<size_t>(k)][0] != 0; }
    // One letter per slot: T taken (slot shown, number hidden, X shown), F free (the reverse).
    std::string Slots() {
        // A '?' means that the picture, number, X and stored row disagree, so comparing with a
        // string of T and F checks all four for each slot.
        std::string s;
        for (int k = 1; k <= 3; ++k) {
            const std::string n = std::to_string(k);
            bool shown = Object("Canvas/Slot" + n)->ActiveSelf();
            bool num = Object("Canvas/Num" + n)->ActiveSelf();
            bool x = Object("Canvas/X" + n)->ActiveSelf();
            if (shown && !num && x && Taken(k)) s += 'T';
            else if (!shown && num && !x && !Taken(k)) s += 'F';
            else s += '?';
        }
        return s;
    }
    // The shutter and the way on are hidden by switching off their Image, so ActiveSelf() would
    // not tell whether they show.
    bool ShutterShown() { return Comp<Image>("Canvas/Shutter")->Enabled(); }
    bool NextShown() { return Comp<Image>("Canvas/Next")->Enabled(); }
    // Whether a tap at the centre of the button would reach it.
    bool Pressable(const std::string& path) {
        Rect r = Object(path)->ScreenRect();
        // HitTest gives what a tap would land on, so a button that is hidden or lies under
        // something else counts as not pressable.
        return rt().HitTest({r.x + r.w / 2, r.y + r.h / 2}) == Comp<Button>(path);
    }
};

TEST_F(Photos, OpensWithEverySlotFreeWhateverWasTakenBefore) {
    CharacterInit::CC() = 1;
    // Column 0 marks all three slots taken, and the other values show what opening leaves alone.
    for (int k = 1; k <= 3; ++k) Char(1).IDP[static_cast<size_t>(k)] = {2, 5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1};
    PhotosLoad::CurrentPhoto() = 3;
    Open();
    EXPECT_EQ(Slots(), "FFF");
    EXPECT_EQ(PhotosLoad::CurrentPhoto(), 1);
    EXPECT_EQ(PhotosLoad::RPozition(), 1) << "a model never turned faces as drawn";
    EXPECT_EQ(Char(1).IDP[2][1], 5) << "only column 0 is cleared";
    EXPECT_TRUE(ShutterShown());
    EXPECT_FALSE(NextShown());
    EXPECT_FALSE(Pressable("Canvas/Next")) << "a hidden way on cannot be pressed";
    EXPECT_TRUE(SoundManager::PodiumSongIsCurrent());
    Shoot().AddPhoto(false);
    EXPECT_EQ(Slots(), "TFF");
}

TEST_F(Photos, SlotsFillFirstFreeFirstAndTheFullStateComesAndGoes) {
    // This local type hides the fixture's Step() inside the test: writing Step() here would make
    // an empty value instead of advancing a frame.
    struct Step {
        const char* action;  // "shoot" or "delete N"
        const char* slots;
        bool full;
        // One past the slot just filled, going from 3 back to 1. Once all are taken it names the
        // photo that the next shot replaces; deleting leaves it as it was.
        int current;  // CurrentPhoto afterwards
    };
    struct Case {
        const char* what;
        std::vector<Step> steps;
    };
    // A free slot goes before CurrentPhoto. In the second case CurrentPhoto is 1 when photo 2 is
    // deleted, yet the next shot fills slot 2 and moves CurrentPhoto to 3. With no slot free,
    // shots four and five of the last case replace photos 1 and 2.
    const Case cases[] = {
        {"three in a row", {{"shoot", "TFF", false, 2}, {"shoot", "TTF", false, 3}, {"shoot", "TTT", true, 1}}},
        {"deleting while full",
         {{"shoot", "TFF", false, 2}, {"shoot", "TTF", false, 3}, {"shoot", "TTT", true, 1}, {"delete 2", "TFT", false, 1},
          {"shoot", "TTT", true, 3}}},
        {"slot 1 freed while 2 and 3 are taken",
         {{"shoot", "TFF", false, 2}, {"shoot", "TTF", false, 3}, {"shoot", "TTT", true, 1}, {"shoot", "TTT", true, 2},
          {"delete 1", "FTT", false, 2}, {"shoot", "TTT", true, 2}}},
        {"shooting while full replaces CurrentPhoto",
         {{"shoot", "TFF", false, 2}, {"shoot", "TTF", false, 3}, {"shoot", "TTT", true, 1}, {"shoot", "TTT", true, 2},
          {"shoot", "TTT", true, 3}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Opening again frees every slot and sets CurrentPhoto back to 1, so each case starts
        // alike.
        Open();
        int n = 0;
        for (const auto& s : c.steps) {
            SCOPED_TRACE(std::string("step ") + std::to_string(++n) + " " + s.action);
            // Each photo is told apart by its walls.
            Char(0).IDP[0][12] = n % 7;
            // "delete " is seven characters long, so substr(7) leaves the slot number: "delete 2"
            // presses X2.
            std::string a = s.action;
            // The operation itself: once full, the hidden shutter no longer takes presses.
            if (a == "shoot") Shoot().AddPhoto(true);
            else Comp<Button>("Canvas/X" + a.substr(7))->Press();
            EXPECT_EQ(Slots(), std::string(s.slots));
            EXPECT_EQ(ShutterShown(), !s.full);
            EXPECT_EQ(Pressable("Canvas/Shutter"), !s.full);
            EXPECT_EQ(NextShown(), s.full);
            EXPECT_EQ(PhotosLoad::CurrentPhoto(), s.current);
            if (a == "shoot") {
                // Works back from CurrentPhoto to the slot just filled: 2 gives 1, 3 gives 2, and
                // 1 gives 3 because of the wrap.
                int slot = s.current == 1 ? 3 : s.current - 1;
                EXPECT_EQ(Char(0).IDP[static_cast<size_t>(slot)][12], n % 7) << "the photo copies the live row";
                EXPECT_EQ(Comp<Image>("Canvas/Slot" + std::to_string(slot) + "/Walls")->sprite.path,
                          "Sprites/decorat/pereti/pereti" + std::to_string(n % 7));
            }
        }
    }
}

TEST_F(Photos, DeletingClearsTheWholeRow) {
    Char(0).IDP[0] = {0, 3, 2, 0, 0, 0, 0, 1, 4, 0, 0, 2, 3, 3, 3, 3};
    Open();
    Shoot().AddPhoto(false);
    // The live row holds 0 for a model never turned, but the photo stores 1, as 0 would leave the
    // slot marked free.
    EXPECT_EQ(Char(0).IDP[1][0], 1);
    EXPECT_EQ(Char(0).IDP[1][1], 3);
    Comp<Button>("Canvas/X1")->Press();
    // All sixteen columns go back to zero, unlike opening the screen, which clears column 0 alone.
    EXPECT_EQ(Char(0).IDP[1], (TCharacter::Row{}));
}

TEST_F(Photos, TurningFromZeroStoresTwoThenOneNeverZero) {
    Char(0).IDP[0][8] = 2;  // shoes, to see the small model drawn
    Open();
    auto scaleX = [&](const std::string& p) { return Object(p)->LocalScale().x; };
    EXPECT_EQ(scaleX("Canvas/Model"), 1);
    Comp<Button>("Canvas/Turn")->Press();
    // Turning switches between 2 (mirrored, x scale -1) and 1 (as drawn); the starting 0 counts as
    // 1, so the first turn gives 2.
    EXPECT_EQ(Char(0).IDP[0][0], 2);
    EXPECT_EQ(scaleX("Canvas/Model"), -1);
    Shoot().AddPhoto(false);
    EXPECT_EQ(Char(0).IDP[1][0], 2);
    EXPECT_EQ(scaleX("Canvas/Slot1/Figure"), -1) << "the small model of a turned photo is mirrored";
    EXPECT_EQ(Comp<Image>("Canvas/Slot1/Figure/L4")->sprite.path, "Sprites/ELEMENTE JOC/ELEMENTE_DRESSUP/pantofi/E-pantofi2");
    Comp<Button>("Canvas/Turn")->Press();
    EXPECT_EQ(Char(0).IDP[0][0], 1);
    EXPECT_EQ(scaleX("Canvas/Model"), 1);
    // The second photo goes to slot 2 with the new orientation.
    Shoot().AddPhoto(false);
    EXPECT_EQ(Char(0).IDP[2][0], 1);
    EXPECT_EQ(scaleX("Canvas/Slot2/Figure"), 1);
}

TEST_F(Photos, AModelLeftTurnedOpensTurned) {
    Char(0).IDP[0][0] = 2;
    Open();
    // The orientation comes from column 0 of the live row, which outlives the scene.
    EXPECT_EQ(PhotosLoad::RPozition(), 2);
    EXPECT_EQ(Object("Canvas/Model")->LocalScale().x, -1);
    Shoot().AddPhoto(false);
    EXPECT_EQ(Char(0).IDP[1][0], 2);
}

TEST_F(Photos, TheFlashComesOnlyWhenAskedAndHidesItself) {
    Open();
    Shoot().AddPhoto(false);
    EXPECT_FALSE(Object("Canvas/Flash")->ActiveSelf());
    Comp<Button>("Canvas/Shutter")->Press();  // wired with the flash
    EXPECT_TRUE(Object("Canvas/Flash")->ActiveSelf());
    EXPECT_EQ(Comp<Animator>("Canvas/Flash")->CurrentState(), "Flash");
    StepSeconds(0.7);
    EXPECT_FALSE(Object("Canvas/Flash")->ActiveSelf()) << "the flash animation ends by hiding its object";
}

// A child mashing the shutter on the shipped photo screen: one photo for each flash, the taps
// during a flash land on the flash.
class ShippedPhotos : public Photos {
protected:
    // Load() now finds the shipped scenes, so these tests call it directly and not Open(), which
    // would add the small scene.
    ShippedPhotos() { scenes = SceneLibrary::FromDirectory(PETALPRESS_SCENE_DIR); }
};

TEST_F(ShippedPhotos, MashingTheShutterTakesOnePhotoPerFlash) {
    Load("Start");
    Step(2);
    Load("Photo");
    // A second lets the opening curtain clear, so that the first tap reaches the shutter.
    StepSeconds(1);
    Rect r = Object("Canvas/Shutter")->ScreenRect();
    const Vec2 shutter{r.x + r.w / 2, r.y + r.h / 2};
    auto taken = [&] {
        int n = 0;
        for (int k = 1; k <= PhotosLoad::kSlots; ++k) n += Taken(k) ? 1 : 0;
        return n;
    };
    for (int tap = 0; tap < 5; ++tap) {
        // A tap at a point goes to whatever lies on top there, whereas Press() on the button would
        // bypass the flash and take a photo each time.
        Tap(shutter);
        StepSeconds(0.05);
    }
    EXPECT_EQ(taken(), 1) << "five taps in a third of a second, while the flash lasts";
    StepSeconds(0.5);
    Tap(shutter);
    StepSeconds(0.1);
    EXPECT_EQ(taken(), 2) << "a tap once the flash has gone";
}

}  // namespace
}  // namespace pp::test
