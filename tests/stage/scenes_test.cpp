// The game's scene files for the stage, photo, cover and archive screens:
// they load, are wired as the components expect, follow the layout rules and run the whole
// magazine road without one failure in the log.
#include "StageFixture.h"
#include "platform/AudioSource.h"
#include "platform/SceneLibrary.h"
#include "shell/SoundButton.h"
#include "stage/LoadPodium.h"
#include "stage/LoadReviste.h"
#include "stage/PhotosLoad.h"
#include "stage/SerilizeElements.h"

namespace pp::test {
namespace {

class StageScenes : public StageFixture {
protected:
    StageScenes() { scenes = SceneLibrary::FromDirectory(PETALPRESS_SCENE_DIR); }

    void Open(const char* name) {
        Load(name);
        Step(2);
    }
    void Click(const std::string& path) {
        auto* b = Comp<Button>(path);
        ASSERT_NE(b, nullptr);
        ASSERT_TRUE(b->Usable()) << path << " cannot be pressed";
        b->Press();
        Step();
    }
    void ExpectCleanLog() {
        for (const auto& line : backend.Log()) EXPECT_EQ(line.find("Exception"), std::string::npos) << line;
    }
    // Every button a press can reach: big enough for a child's finger, clear of the banner strip,
    // off the model, and with its click sound.
    void ExpectButtonsLaidOut(const std::string& model) {
        StepSeconds(0.5);  // the opening curtain takes the presses while its drapes lie over the screen
        Rect star = Object(model)->ScreenRect();
        std::vector<GameObject*> stack{Object("Canvas")};
        int buttons = 0;
        while (!stack.empty()) {
            GameObject* go = stack.back();
            stack.pop_back();
            if (!go->ActiveInHierarchy()) continue;
            for (int i = 0; i < go->ChildCount(); ++i) stack.push_back(go->GetChild(i));
            if (!go->GetComponent<Button>() || go->Path().find("/Thumb") != std::string::npos) continue;
            Rect r = go->ScreenRect();
            // Under a panel that takes the presses (the empty archive's note below its magazines).
            if (rt().HitTest({r.x + r.w / 2, r.y + r.h / 2}) != go->GetComponent<Button>()) continue;
            ++buttons;
            EXPECT_GE(std::min(r.w, r.h), 120) << go->Path();
            EXPECT_LE(r.y + r.h, 1920 - 170) << go->Path() << " reaches into the banner strip";
            bool apart = r.x >= star.x + star.w || r.x + r.w <= star.x || r.y >= star.y + star.h || r.y + r.h <= star.y;
            // Her own speech bubble sits at her shoulder: tapping it says her greeting again.
            EXPECT_TRUE(apart || go->Path() == "Canvas/Bubble") << go->Path() << " covers the model";
            EXPECT_NE(go->GetComponent<SoundButton>(), nullptr) << go->Path();
            auto* sound = go->GetComponent<AudioSource>();
            EXPECT_TRUE(sound && sound->clip.path == "Sounds/click") << go->Path();
        }
        EXPECT_GT(buttons, 0);
    }
};

TEST_F(StageScenes, EveryScreenLoadsAndStartsCleanly) {
    for (const char* name : {"Start", "Menu", "Stage", "Photo", "Cover", "Chooser", "Archive"}) {
        SCOPED_TRACE(name);
        ASSERT_NO_THROW(Load(name));
        Step(3);
        ExpectCleanLog();
    }
}

TEST_F(StageScenes, ScreensFollowTheLayoutRules) {
    Open("Start");
    Open("Stage");
    ExpectButtonsLaidOut("Canvas/Stage/Figure");
    Open("Photo");
    ExpectButtonsLaidOut("Canvas/Stage/Figure");
    Open("Cover");
    ExpectButtonsLaidOut("Canvas/Cover");
    Open("Chooser");
    ExpectButtonsLaidOut("Canvas/Figure");
    WriteSaves(SavesOf({{0, 1}}));
    Open("Archive");
    ExpectButtonsLaidOut("Canvas/ArchivePanel/Cover");
}

TEST_F(StageScenes, StackedCanvasesLieExactlyOnTheirStage) {
    Open("Start");
    Open("Photo");
    for (const char* path : {"Canvas/Stage", "Canvas/Slot1"}) {
        GameObject* stage = Object(path);
        ASSERT_GE(stage->ChildCount(), 5);
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(stage->GetChild(i)->Size(), stage->Size()) << path << " layer " << i;
            EXPECT_EQ(stage->GetChild(i)->LocalPosition(), (Vec2{0, 0})) << path << " layer " << i;
        }
        GameObject* figure = stage->GetChild(4);
        EXPECT_EQ(figure->LocalScale(), (Vec2{1, 1})) << "the figure is mirrored by setting its scale to -1 or 1";
        EXPECT_GE(figure->ScreenRect().y, stage->ScreenRect().y) << "the model fits on her stage";
        EXPECT_LE(figure->ScreenRect().y + figure->ScreenRect().h, stage->ScreenRect().y + stage->ScreenRect().h);
    }
}

// The filter is a wash over the photo alone (a colour grade in the editor now, one of the first
// covers' tints in an older saved magazine): frame, cover lines and masthead stay crisp above it,
// in the editor and in the archive alike.
TEST_F(StageScenes, CoversDrawTheFilterOverThePhotoAndUnderTheFrame) {
    struct Screen {
        const char* scene;
        std::string cover;
        bool graded;
    };
    const Screen screens[] = {{"Cover", "Canvas/Cover/", true}, {"Archive", "Canvas/ArchivePanel/Cover/", false}};
    for (const Screen& s : screens) {
        SCOPED_TRACE(s.scene);
        Open("Start");
        // Frame 2, title 3, subtitle 4, filter 5 on a saved cover.
        WriteSaves(R"({"Poze":[{"Vec":[1,0,0,0,0,0,0,0,3,0,0,0,2,0,1,0,2,3,4,5,0]}]})");
        Open(s.scene);
        if (std::string(s.scene) == "Cover") {
            Click("Canvas/Thumb1");
            for (const char* b : {"Canvas/BCoperta", "Canvas/BTitlu", "Canvas/BSubtitlu", "Canvas/BFiltre"}) Click(b);
        }
        Step();
        const auto& items = backend.Drawn().items;
        auto first = [&](const std::string& path) {
            for (size_t i = 0; i < items.size(); ++i)
                if (items[i].objectPath == path) return static_cast<int>(i);
            return -1;
        };
        int lastOfPhoto = -1;
        for (size_t i = 0; i < items.size(); ++i)
            if (items[i].objectPath.starts_with(s.cover + "Stage/")) lastOfPhoto = static_cast<int>(i);
        const int filter = first(s.cover + "Filter"), frame = first(s.cover + "Frame"),
                  subtitle = first(s.cover + "Subtitle"), title = first(s.cover + "Title");
        ASSERT_GE(lastOfPhoto, 0) << "the photo is drawn";
        ASSERT_GE(filter, 0);
        if (s.graded)
            EXPECT_EQ(items[static_cast<size_t>(filter)].kind, DrawItem::Kind::Grade);
        else
            EXPECT_TRUE(items[static_cast<size_t>(filter)].sprite.starts_with("Sprites/revista/filtre/"))
                << items[static_cast<size_t>(filter)].sprite;
        EXPECT_TRUE(items[static_cast<size_t>(frame)].sprite.starts_with("Sprites/revista/rame/"))
            << items[static_cast<size_t>(frame)].sprite;
        EXPECT_EQ(filter, lastOfPhoto + 1) << "the filter lies right on the photo";
        EXPECT_LT(filter, frame);
        EXPECT_LT(frame, subtitle);
        EXPECT_LT(subtitle, title);
        ExpectCleanLog();
    }
}

// The cover editor comes after a change of screen, and sets itself up in its first frame: a tap
// that lands before (a child tapping on as the curtain opens) saved the record as the last visit
// left it, or an empty magazine with no photo on it.
TEST_F(StageScenes, TapsAsTheCoverEditorAppearsSaveNothing) {
    Open("Start");
    for (int slot = 0; slot < 20; ++slot) Char(0).IDR[static_cast<size_t>(slot)] = slot % 3;  // an earlier cover
    for (const char* tapped : {"Canvas/Save", "Canvas/Thumb1"}) {
        SCOPED_TRACE(tapped);
        rt().RequestLoad("Cover");
        Step();  // the change of screen ends with this frame
        Rect r = Object(tapped)->ScreenRect();
        Tap({r.x + r.w / 2, r.y + r.h / 2});
        Step(2);
        EXPECT_EQ(ReadSaves(), "<no file>");
        EXPECT_FALSE(Object("Canvas/Cover/Stage")->ActiveSelf()) << "no photo chosen";
        EXPECT_FALSE(Comp<Button>("Canvas/Save")->Usable());
    }
}

// Saving into a full archive asks first, showing the oldest cover: keep changes not one byte of
// the file and leaves Save ready; make room drops exactly the oldest. With room, nobody asks.
TEST_F(StageScenes, SavingIntoAFullArchiveAsksFirstWithTheOldestCover) {
    auto archiveOf = [](int count) {
        std::string s = R"({"Poze":[)";
        for (int k = 0; k < count; ++k) s += (k ? "," : "") + std::string(R"({"Vec":)") + VecOf(1 + k, (k + 2) % 5) + "}";
        return s + "]}";
    };
    const std::string full = archiveOf(11);
    enum Answer { Keep, MakeRoom, NoQuestion };
    Open("Start");
    for (Answer answer : {Keep, MakeRoom, NoQuestion}) {
        SCOPED_TRACE(answer);
        const std::string before = answer == NoQuestion ? archiveOf(10) : full;
        WriteSaves(before);
        Open("Cover");
        Click("Canvas/Thumb1");
        Click("Canvas/Save");
        if (answer != NoQuestion) {
            ASSERT_TRUE(Object("Canvas/RoomQuestion")->ActiveSelf());
            EXPECT_EQ(ReadSaves(), before) << "nothing is written before the answer";
            EXPECT_FALSE(Object("Canvas/SavedSticker")->ActiveSelf());
            const std::string pic = "Canvas/RoomQuestion/Picture/Stage/";
            EXPECT_EQ(Comp<Image>(pic + "Figure/Body")->sprite.path, "Sprites/ELEMENTE JOC/ELEMENTE_DRESSUP/pers3");
            EXPECT_EQ(Comp<Image>(pic + "Walls")->sprite.path, LoadPodium::PicturePath(LoadPodium::kWalls, 13));
            Click(answer == Keep ? "Canvas/RoomQuestion/No" : "Canvas/RoomQuestion/Yes");
            EXPECT_FALSE(Object("Canvas/RoomQuestion")->ActiveSelf());
        } else {
            EXPECT_FALSE(Object("Canvas/RoomQuestion")->ActiveSelf());
        }
        if (answer == Keep) {
            EXPECT_EQ(ReadSaves(), before);
            EXPECT_FALSE(Object("Canvas/SavedSticker")->ActiveSelf());
            EXPECT_TRUE(Comp<Button>("Canvas/Save")->Usable()) << "ready to be tried again";
            continue;
        }
        EXPECT_TRUE(Object("Canvas/SavedSticker")->ActiveSelf());
        auto after = SerilizeElements::LoadData();
        ASSERT_TRUE(after);
        ASSERT_EQ(after->Poze.size(), 11u);
        const int first = answer == MakeRoom ? 2 : 1;  // the oldest went, or nothing did
        for (int k = 0; k < 10; ++k) EXPECT_EQ(after->Poze[static_cast<size_t>(k)].Vec[0], first + k) << k;
    }
    ExpectCleanLog();
}

TEST_F(StageScenes, TheWholeMagazineRoad) {
    Open("Start");
    Open("Archive");
    EXPECT_FALSE(Object("Canvas/ArchivePanel")->ActiveSelf()) << "nothing saved yet";
    EXPECT_TRUE(Object("Canvas/Empty")->ActiveInHierarchy());
    Open("Chooser");
    EXPECT_FALSE(Object("Canvas/ResetButton")->ActiveSelf()) << "a fresh model has nothing to reset";
    Click("Canvas/NextButton");  // model 2
    ASSERT_EQ(CharacterInit::CC(), 1);
    Char(1).IDP[0][8] = 3;  // shoes, as the dress-up screen would put them on

    Open("Stage");
    Click("Canvas/BPereti");
    Click("Canvas/BPereti");
    Click("Canvas/BLumini");
    EXPECT_EQ(Comp<Image>("Canvas/Stage/Walls")->sprite.path, "Sprites/decorat/pereti/pereti2");
    EXPECT_EQ(Comp<Image>("Canvas/BLumini")->sprite.path, "Sprites/butoane&co/btnLuminiOn");
    EXPECT_EQ(Comp<Image>("Canvas/Stage/Figure/Shoes")->sprite.path, "Sprites/ELEMENTE JOC/ELEMENTE_DRESSUP/pantofi/E-pantofi3");

    Open("Photo");
    EXPECT_TRUE(SoundManager::PodiumSongIsCurrent());
    EXPECT_FALSE(Comp<Image>("Canvas/ButtonNext")->Enabled());
    Click("Canvas/Shutter");
    EXPECT_TRUE(Object("Canvas/CameraFlash")->ActiveSelf());
    Click("Canvas/Turn");
    Click("Canvas/Shutter");
    Click("Canvas/Shutter");
    EXPECT_EQ(Char(1).IDP[2][0], 2);
    EXPECT_EQ(Object("Canvas/Slot2/Figure")->LocalScale().x, -1);
    EXPECT_FALSE(Comp<Image>("Canvas/Shutter")->Enabled());
    EXPECT_TRUE(Comp<Image>("Canvas/ButtonNext")->Enabled());
    Click("Canvas/X1");
    EXPECT_TRUE(Object("Canvas/Number1")->ActiveSelf());
    Click("Canvas/Shutter");
    StepSeconds(1);
    EXPECT_FALSE(Object("Canvas/CameraFlash")->ActiveSelf());

    Open("Cover");
    EXPECT_FALSE(SoundManager::PodiumSongIsCurrent());
    Click("Canvas/Thumb2");
    EXPECT_TRUE(Object("Canvas/Cover/Stage")->ActiveSelf());
    EXPECT_EQ(Object("Canvas/Cover/Stage/Figure")->LocalScale().x, -1);
    for (const char* b : {"Canvas/BCoperta", "Canvas/BTitlu", "Canvas/BTitlu", "Canvas/BSubtitlu", "Canvas/BFiltre"}) Click(b);
    Click("Canvas/Save");
    // The filter's first state is the warm grade (9); the cover carries its issue marks.
    EXPECT_EQ(ReadSaves(),
              R"({"Poze":[{"Vec":[2,0,0,0,0,0,0,0,3,0,0,0,2,0,1,0,1,2,1,9,1],"Issue":{"number":1,"year":2026,"month":12}}]})");
    EXPECT_TRUE(Object("Canvas/SavedSticker")->ActiveSelf());
    StepSeconds(2.5);
    EXPECT_FALSE(Object("Canvas/SavedSticker")->ActiveSelf()) << "the sticker goes away by itself";

    Open("Chooser");
    EXPECT_TRUE(Object("Canvas/ResetButton")->ActiveSelf()) << "model 2 wears shoes";
    EXPECT_EQ(Comp<Image>("Canvas/Bubble")->sprite.path, "Sprites/butoane&co/norisorElle");
    Open("Archive");
    EXPECT_TRUE(Object("Canvas/ArchivePanel")->ActiveSelf());
    EXPECT_FALSE(Object("Canvas/ArchivePanel/Prev")->ActiveSelf());
    EXPECT_EQ(Comp<Image>("Canvas/ArchivePanel/Cover/Stage/Figure/Body")->sprite.path, "Sprites/ELEMENTE JOC/ELEMENTE_DRESSUP/pers2");
    EXPECT_EQ(Object("Canvas/ArchivePanel/Cover/Stage/Figure")->LocalScale().x, -1);
    EXPECT_TRUE(Comp<Image>("Canvas/ArchivePanel/Cover/Title")->Enabled());
    // Deleting asks first; No keeps the magazine.
    Click("Canvas/ArchivePanel/Delete");
    EXPECT_TRUE(Object("Canvas/DeleteConfirm")->ActiveSelf());
    Click("Canvas/DeleteConfirm/No");
    EXPECT_FALSE(Object("Canvas/DeleteConfirm")->ActiveSelf());
    EXPECT_TRUE(Files::Exists(SavesPath()));
    Click("Canvas/ArchivePanel/Delete");
    Click("Canvas/DeleteConfirm/Yes");
    EXPECT_FALSE(Files::Exists(SavesPath()));
    EXPECT_FALSE(Object("Canvas/ArchivePanel")->ActiveSelf());
    EXPECT_TRUE(Object("Canvas/Empty")->ActiveInHierarchy());
    ExpectCleanLog();
}

}  // namespace
}  // namespace pp::test
