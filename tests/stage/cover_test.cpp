// The cover editor: an empty cover on every visit, a chosen photo copied into the record, and the
// four cover elements each cycling through nine states.
#include "SceneJson.h"
#include "StageFixture.h"
#include <functional>
#include <vector>

#include "platform/Button.h"
#include "stage/CoverLook.h"
#include "stage/LoadRevista.h"
#include "stage/SerilizeElements.h"

namespace pp::test {
namespace {

// Builds a small Cover scene from JSON and checks LoadRevista on it, through direct calls and the
// Save button. Photos are rows 1 to 3 of a character's IDP, and choosing one copies its first
// sixteen values into IDR, whose slots 16 to 19 hold frame, title, subtitle and filter. Each
// change shows in the record, on a child of the cover and on the element's button. Save runs
// SerilizeElements, which then calls SaveDone on the editor. Photos and the current character have
// to be set before the scene opens.
std::string CoverScene() {
    std::string kids;
    for (int k = 1; k <= 3; ++k)
        kids += StageObj("Thumb" + std::to_string(k), true, "", R"(, "scale": [0.2, 0.2])") + ",";
    for (const char* b : {"BFrame", "BTitle", "BSub", "BFilter"}) kids += Btn(b) + ",";
    // The Save object carries both the button and the SerilizeElements it calls. The onSaved link
    // tells the editor that the cover is kept, so it can switch Save off until the next change.
    kids += R"({"name": "Save", "size": [160, 160], "components": [{"type": "Image"},
                 {"type": "Button", "onClick": [{"target": "Canvas/Save", "component": "SerilizeElements", "method": "SaveDataAddElement"}]},
                 {"type": "SerilizeElements", "onSaved": [{"target": "Canvas/Cover", "component": "LoadRevista", "method": "SaveDone"}]}]},)";
    // The order of the children matters: Stage is 0, Frame 1, Filter 2, Subtitle 3 and Title 4. A
    // test below checks these indexes, so a new child belongs after them.
    kids += R"({"name": "Cover", "size": [1080, 1440], "components": [{"type": "Image"},
               {"type": "LoadRevista", "Contents": ["Canvas/Thumb1", "Canvas/Thumb2", "Canvas/Thumb3"],
                "BCoperta": "Canvas/BFrame", "BTitlu": "Canvas/BTitle", "BSubtitlu": "Canvas/BSub", "BFiltre": "Canvas/BFilter",
                "BSave": "Canvas/Save"}],
               "children": [)" +
            StageObj("Stage", true, "", R"(, "active": false)") + "," + ImgOff("Frame") + "," + ImgOff("Filter") + "," +
            ImgOff("Subtitle") + "," + ImgOff("Title") + "," + Img("Hint") + "]}";
    return SceneOf("Cover", kids);
}

class Cover : public StageFixture {
protected:
    void Open() {
        AddScene("Cover", CoverScene());
        Load("Cover");
        Step();
    }
    LoadRevista& Editor() { return *Comp<LoadRevista>("Canvas/Cover"); }
    // The row is cleared first, so every slot not named here is 0. Orientation 2 mirrors the
    // figure and 1 leaves it as it is.
    void Photo(int cc, int row, int walls, int shoes, int orientation) {
        auto& r = Char(cc).IDP[static_cast<size_t>(row)];
        r = {};
        r[0] = orientation, r[8] = shoes, r[12] = walls;
    }
};

TEST_F(Cover, OpensEmptyKeepingTheModelSlotAndShowsTheThreePhotos) {
    CharacterInit::CC() = 3;
    // Slot k holds k + 1, so none starts at 0 and a slot that wasn't cleared shows. Slots 0 to 19
    // have to be emptied, while slot 20 keeps its 21.
    for (int k = 0; k < 21; ++k) Char(3).IDR[static_cast<size_t>(k)] = k + 1;
    Photo(3, 1, 1, 1, 1);
    Photo(3, 2, 2, 2, 2);
    Photo(3, 3, 3, 3, 1);
    // The podium song is made current first, so that the check after opening proves the cover
    // changes the music.
    SoundManager::PlayPodiumSong();
    Open();
    for (int k = 0; k < 20; ++k) EXPECT_EQ(Char(3).IDR[static_cast<size_t>(k)], 0) << k;
    EXPECT_EQ(Char(3).IDR[20], 21);
    EXPECT_FALSE(SoundManager::PodiumSongIsCurrent()) << "the main melody is back";
    for (int k = 1; k <= 3; ++k) {
        const std::string t = "Canvas/Thumb" + std::to_string(k);
        // Photo k was given walls k and shoes k, so each thumbnail has to show its own row. The
        // body picture counts from 1, so character 3 is drawn with pers4, and only photo 2 is
        // mirrored.
        EXPECT_EQ(Comp<Image>(t + "/Walls")->sprite.path, "Sprites/decorat/pereti/pereti" + std::to_string(k));
        EXPECT_EQ(Comp<Image>(t + "/Figure/L4")->sprite.path,
                  "Sprites/ELEMENTE JOC/ELEMENTE_DRESSUP/pantofi/E-pantofi" + std::to_string(k));
        EXPECT_EQ(Comp<Image>(t + "/Figure/L0")->sprite.path, "Sprites/ELEMENTE JOC/ELEMENTE_DRESSUP/pers4");
        EXPECT_EQ(Object(t + "/Figure")->LocalScale().x, k == 2 ? -1 : 1);
    }
    // The start state is the scene's: the hint shown, the stage hidden.
    EXPECT_TRUE(Comp<Image>("Canvas/Cover")->Enabled());
    EXPECT_FALSE(Object("Canvas/Cover/Stage")->ActiveSelf());
}

TEST_F(Cover, ChoosingPhotosCopiesSixteenValuesAndKeepsTheCoverElements) {
    Photo(0, 2, 4, 5, 2);
    Photo(0, 3, 6, 1, 1);
    Char(0).IDP[3][1] = 3;
    Open();
    // These calls go straight to the editor. The buttons themselves can't be used before a photo
    // is chosen, but the elements set here have to survive both choices below.
    Editor().ChangeCoperta();
    Editor().ChangeTitlu();
    Editor().ChangeTitlu();
    Editor().ChangePhotoRevista(2);
    EXPECT_FALSE(Comp<Image>("Canvas/Cover")->Enabled());
    EXPECT_FALSE(Comp<Image>("Canvas/Cover/Hint")->Enabled());
    EXPECT_TRUE(Object("Canvas/Cover/Stage")->ActiveSelf());
    EXPECT_EQ(Comp<Image>("Canvas/Cover/Stage/Walls")->sprite.path, "Sprites/decorat/pereti/pereti4");
    EXPECT_EQ(Object("Canvas/Cover/Stage/Figure")->LocalScale().x, -1);
    Editor().ChangePhotoRevista(3);
    const auto& idr = Char(0).IDR;
    // Slots 0 to 15 come from photo 3. The ones after them keep one press of the frame, two of the
    // title and none of the subtitle.
    for (size_t c = 0; c < 16; ++c) EXPECT_EQ(idr[c], Char(0).IDP[3][c]) << c;
    EXPECT_EQ(idr[16], 1);
    EXPECT_EQ(idr[17], 2);
    EXPECT_EQ(idr[18], 0);
    // Photo 2 had mirrored the figure, so choosing photo 3 has to turn it back, not just leave the
    // scale alone.
    EXPECT_EQ(Object("Canvas/Cover/Stage/Figure")->LocalScale().x, 1);
    EXPECT_EQ(Comp<Image>("Canvas/Cover/Stage/Figure/L9")->sprite.path,
              "Sprites/ELEMENTE JOC/ELEMENTE_DRESSUP/coafuri/E-coafura3");
    // There are three photos, and a number past them throws instead of reading another row.
    EXPECT_THROW(Editor().ChangePhotoRevista(4), std::runtime_error);
}

// The frame and subtitle take nine states; the title the same eight mastheads once more, bigger,
// before none (17); the filter none and then each colour grade (6).
TEST_F(Cover, EachElementCyclesThroughItsStatesOnItsOwnChild) {
    struct Element {
        void (LoadRevista::*advance)();
        const char* name;
        int slot;
        const char* child;  // the title lies on child 4, the filter on child 2
        int childIndex;
        std::string prefix, button, on, off;
        // The title overrides this with 17: none, eight mastheads and the same eight bigger.
        int states = 9;
    };
    const Element elements[] = {
        {&LoadRevista::ChangeCoperta, "frame", 16, "Frame", 1, "Sprites/revista/rame/ramaRevista", "Canvas/BFrame",
         "Sprites/butoane&co/btnFrameRevistaOn", "Sprites/butoane&co/btnFrameRevistaOff"},
        {&LoadRevista::ChangeTitlu, "title", 17, "Title", 4, "Sprites/revista/titluri/titlu", "Canvas/BTitle",
         "Sprites/butoane&co/btnTitluriOn", "Sprites/butoane&co/btnTitluriOff", 17},
        {&LoadRevista::ChangeSubtitlu, "subtitle", 18, "Subtitle", 3, "Sprites/revista/subtitlu/subtitlu", "Canvas/BSub",
         "Sprites/butoane&co/btnSubtitluriOn", "Sprites/butoane&co/btnSubtitluriOff"},
    };
    CharacterInit::CC() = 4;
    Open();
    for (const auto& e : elements) {
        SCOPED_TRACE(e.name);
        EXPECT_EQ(Object("Canvas/Cover")->GetChild(e.childIndex)->Name(), e.child);
        Image* layer = Comp<Image>(std::string("Canvas/Cover/") + e.child);
        // Two full rounds, so the step from the last state back to none is checked twice. Each
        // element also ends at none, which leaves CoverBigTitle false for the next one.
        for (int press = 1; press <= 2 * e.states; ++press) {
            (Editor().*e.advance)();
            // For the title, press 8 gives masthead 8 at normal size, press 9 gives state 9, which
            // is masthead 1 big, and press 17 gives state 0, none. The record keeps the masthead's
            // number in its slot and the size in a flag of its own.
            const int state = press % e.states;
            const bool big = state > 8;
            const int value = big ? state - 8 : state;
            EXPECT_EQ(Char(4).IDR[static_cast<size_t>(e.slot)], value) << press;
            EXPECT_EQ(layer->Enabled(), value != 0) << press;
            // At none the layer is only switched off and keeps its last picture, number 8, so the
            // path is compared with 8 there.
            EXPECT_EQ(layer->sprite.path, e.prefix + std::to_string(value == 0 ? 8 : value)) << press;
            EXPECT_EQ(Comp<Image>(e.button)->sprite.path, value ? e.on : e.off) << press;
            EXPECT_EQ(Char(4).CoverBigTitle, big) << press;
            EXPECT_EQ(layer->gameObject()->LocalScale().x, big ? CoverLook::kBigTitle : 1.0f) << press;
        }
    }
    // The filter: none, then the five grades, drawn over the photo instead of a picture.
    const ColourGrade grades[] = {ColourGrade::None, ColourGrade::Warm, ColourGrade::Cool, ColourGrade::BlackAndWhite,
                                  ColourGrade::Pop, ColourGrade::Dreamy};
    Image* filter = Comp<Image>("Canvas/Cover/Filter");
    EXPECT_EQ(Object("Canvas/Cover")->GetChild(2)->Name(), "Filter");
    for (int press = 1; press <= 12; ++press) {
        Editor().ChangeFiltru();
        const int state = press % 6;
        // A grade is kept as kTints plus its place in the list, and none as plain 0, so kTints
        // itself is never expected here.
        EXPECT_EQ(Char(4).IDR[19], state == 0 ? 0 : CoverLook::kTints + state) << press;
        EXPECT_EQ(filter->grade, grades[state]) << press;
        EXPECT_EQ(filter->Enabled(), state != 0) << press;
        EXPECT_TRUE(filter->sprite.Empty()) << press;
        EXPECT_EQ(Comp<Image>("Canvas/BFilter")->sprite.path,
                  state ? "Sprites/butoane&co/btnFiltreOn" : "Sprites/butoane&co/btnFiltreOff")
            << press;
    }
}

TEST_F(Cover, TheChosenPhotoStaysOnTheCoverAfterTheFigureStarts) {
    Photo(1, 2, 3, 4, 2);  // turned, shoes 4
    Char(1).IDP[0] = {};   // the live outfit: not turned, no shoes
    CharacterInit::CC() = 1;
    Open();
    Editor().ChangePhotoRevista(2);
    // The figure's own start happens in these frames. It must not put the live outfit of row 0
    // over the chosen photo, which would turn the figure back and take its shoes off.
    Step(3);
    EXPECT_EQ(Object("Canvas/Cover/Stage/Figure")->LocalScale().x, -1);
    EXPECT_TRUE(Comp<Image>("Canvas/Cover/Stage/Figure/L4")->Enabled());
    EXPECT_EQ(Comp<Image>("Canvas/Cover/Stage/Figure/L4")->sprite.path, "Sprites/ELEMENTE JOC/ELEMENTE_DRESSUP/pantofi/E-pantofi4");
}

// Save works once per change of a cover that has a photo; the element buttons need a photo.
TEST_F(Cover, SaveIsUsableOnlyWithAPhotoAndOncePerChange) {
    Photo(0, 1, 1, 1, 1);
    Photo(0, 2, 2, 2, 1);
    Open();
    auto usable = [&](const char* path) { return Comp<Button>(path)->interactable; };
    // Counts what is really in the file, and a file that doesn't load counts as 0, as before the
    // first save.
    auto savedCount = [&] {
        auto set = SerilizeElements::LoadData();
        return set ? static_cast<int>(set->Poze.size()) : 0;
    };
    // The underscore keeps this type from hiding the fixture's Step(), which the loop below calls.
    struct Step_ {
        const char* what;
        std::function<void()> act;
        bool save, elements;
        int saved;
    };
    // The rows run in order on one cover, so each starts where the last one ended and saved is a
    // running total. Pressing Save again without a change leaves the total at 1, and choosing the
    // photo already on the cover doesn't make Save usable.
    const std::vector<Step_> steps = {
        {"no photo yet", [] {}, false, false, 0},
        {"photo 1 chosen", [&] { Editor().ChangePhotoRevista(1); }, true, true, 0},
        {"saved", [&] { Comp<Button>("Canvas/Save")->Press(); }, false, true, 1},
        {"saved again: nothing", [&] { Comp<Button>("Canvas/Save")->Press(); }, false, true, 1},
        {"the frame changes", [&] { Editor().ChangeCoperta(); }, true, true, 1},
        {"saved", [&] { Comp<Button>("Canvas/Save")->Press(); }, false, true, 2},
        {"the same photo again: no change", [&] { Editor().ChangePhotoRevista(1); }, false, true, 2},
        {"another photo", [&] { Editor().ChangePhotoRevista(2); }, true, true, 2},
    };
    for (const Step_& st : steps) {
        SCOPED_TRACE(st.what);
        st.act();
        // A frame passes between the action and the checks, which look at the buttons and the file
        // after it.
        Step();
        EXPECT_EQ(usable("Canvas/Save"), st.save);
        for (const char* b : {"Canvas/BFrame", "Canvas/BTitle", "Canvas/BSub", "Canvas/BFilter"}) EXPECT_EQ(usable(b), st.elements) << b;
        EXPECT_EQ(savedCount(), st.saved);
    }
}

}  // namespace
}  // namespace pp::test
