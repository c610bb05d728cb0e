// The archive: saved covers one at a time, newest first, wrapping both ways, deleting, and drawing
// each with the body and own hair of the model who saved it.
#include "SceneJson.h"
#include "StageFixture.h"
#include "stage/LoadReviste.h"

namespace pp::test {
namespace {

// Writes saves files, opens them in a small archive scene, presses its buttons and checks the
// cover, the panel, the button and the file afterwards. Rec and FileOf make the file text, Open
// puts it in place and loads the scene, and a press on the archive button opens the panel and
// draws the newest magazine. Entries stand in the file oldest first, so the newest has the highest
// index. Each test gives its records different walls numbers, and Shown reads that number back
// from the drawn picture to tell which magazine is on show.
const std::string kFigure = "Canvas/Panel/Cover/Stage/Figure";
const std::string kFig = kFigure + "/";
const std::string kCover = "Canvas/Panel/Cover/";

std::string ArchiveScene() {
    const std::string c = kCover, s = kCover + "Stage/";
    // Keep this order: the list ends with Filter, Subtitle, Title, while a record holds them the
    // other way round, with the title in slot 17, the subtitle in 18 and the filter in 19.
    std::string imagini = "[\"" + s + "Walls\", \"" + s + "Floor\", \"" + s + "Lights\", \"" + s + "Confetti\", \"" +
                          c + "Frame\", \"" + c + "Filter\", \"" + c + "Subtitle\", \"" + c + "Title\"]";
    // The figure is made without its LoadCharacterDressup, so what its layers show comes from the
    // archive and not from the current character's outfit.
    std::string stage = R"({"name": "Stage", "size": [1080, 1440], "children": [)" + Img("Walls") + "," + Img("Floor") +
                        "," + Img("Lights") + "," + Img("Confetti") + "," + Figure("Figure", false) + "]}";
    // The panel starts inactive, so a test that finds it active knows that the archive button or
    // the archive itself opened it.
    std::string panel = R"({"name": "Panel", "active": false, "children": [{"name": "Cover", "size": [1080, 1440], "children": [)" +
                        stage + "," + Img("Frame") + "," + Img("Filter") + "," + Img("Subtitle") + "," + Img("Title") +
                        "]}," + Btn("Prev") + "," + Btn("Next") + "," + Btn("Delete") + "]}";
    // The click first switches the panel on and then calls Initialize to fill it. LoadReviste sits
    // on the button, outside the panel, so it can go on looking at the file while the panel is
    // closed and open it again.
    std::string button = R"({"name": "Archive", "size": [160, 160], "components": [{"type": "Image"},
        {"type": "Button", "onClick": [)" + Call("Canvas/Panel", "GameObject", "SetActive", "\"bool\": true") + "," +
                         Call("Canvas/Archive", "LoadReviste", "Initialize") + R"(]},
        {"type": "LoadReviste", "Personaj": "Canvas/Panel/Cover/Stage/Figure", "Imagini": )" + imagini +
                         R"(, "Prev": "Canvas/Panel/Prev", "Next": "Canvas/Panel/Next", "Delete": "Canvas/Panel/Delete"}]})";
    return SceneOf("Archive", panel + "," + button);
}

// A saved record: walls tell the entries apart; the rest as given.
std::string Rec(int walls, int model, int orientation = 1, int hair = 0) {
    // Makes the 21 numbers of an entry: orientation in slot 0, hair in 1, ten zeros, walls in 12,
    // seven zeros, and the model in 20. Rec(3, 2) is 1,0, ten zeros, 3, seven zeros, 2.
    std::string s = "{\"Vec\":[" + std::to_string(orientation) + "," + std::to_string(hair);
    for (int k = 2; k < 12; ++k) s += ",0";
    s += "," + std::to_string(walls) + ",0,0,0,0,0,0,0," + std::to_string(model) + "]}";
    return s;
}
// Tests compare this text with the file the game wrote, character for character, so it must keep
// the game's own form, without spaces or a line end.
std::string FileOf(std::initializer_list<std::string> recs) {
    std::string s = R"({"Poze":[)";
    bool first = true;
    for (const auto& r : recs) s += (first ? "" : ",") + r, first = false;
    return s + "]}";
}

class Archive : public StageFixture {
protected:
    void Open(const std::string& file) {
        rt();
        // An empty string stands for no file. The file has to be removed, because in a test that
        // loops over cases the one from the case before would still be there.
        if (file.empty()) Files::Remove(SavesPath());
        else WriteSaves(file);
        AddScene("Archive", ArchiveScene());
        Load("Archive");
        Step();
    }
    void Press(const std::string& path) { Comp<Button>(path)->Press(); }
    // The walls number of the cover on show.
    int Shown() {
        // Takes the digits at the end of the path: "Sprites/decorat/pereti/pereti3" gives 3. A
        // path that does not end in a number makes stoi throw, which fails the test.
        const std::string p = Comp<Image>(kCover + "Stage/Walls")->sprite.path;
        return std::stoi(p.substr(p.find_last_not_of("0123456789") + 1));
    }
    bool Arrows() {
        bool prev = Object("Canvas/Panel/Prev")->ActiveSelf(), next = Object("Canvas/Panel/Next")->ActiveSelf();
        // The two arrows come and go together, so one answer can stand for both.
        EXPECT_EQ(prev, next);
        return prev;
    }
    bool ArchiveOn() { return Comp<Button>("Canvas/Archive")->interactable; }
};

TEST_F(Archive, TheButtonWorksOnlyWithSavedMagazines) {
    struct Case {
        const char* what;
        std::string file;
        bool on;
    };
    // The empty file holds a line end because "" already means no file to Open. The unusable entry
    // has two numbers where a record needs 21, so nothing is left to show although the file itself
    // can be parsed.
    const Case cases[] = {{"no file", "", false},
                          {"empty file", "\n", false},
                          {"broken file", "{\"Poze\":[", false},
                          {"an empty set", R"({"Poze":[]})", false},
                          {"only unusable entries", R"({"Poze":[{"Vec":[1,2]}]})", false},
                          {"one magazine", FileOf({Rec(1, 0)}), true}};
    for (const auto& c : cases) {
        Open(c.file);
        EXPECT_EQ(ArchiveOn(), c.on) << c.what;
        // Pressed in every case, also when the button is off: a button that is not interactable
        // must not run its click list, so the panel has to stay closed.
        Press("Canvas/Archive");
        EXPECT_EQ(Object("Canvas/Panel")->ActiveSelf(), c.on) << c.what;
        // An error that is only logged would slip past the checks above, so the log is searched
        // too.
        for (const auto& line : backend.Log()) EXPECT_EQ(line.find("Exception"), std::string::npos) << c.what << line;
    }
}

TEST_F(Archive, OpensOnTheNewestAndWrapsBothWays) {
    Open(FileOf({Rec(1, 0), Rec(2, 1), Rec(3, 2)}));
    Press("Canvas/Archive");
    EXPECT_EQ(Shown(), 3);
    EXPECT_EQ(LoadReviste::NrCurent(), 2);
    EXPECT_TRUE(Arrows());
    // From index 2 the first Next wraps to index 0, which is walls 1. Later the third Prev wraps
    // from index 0 back to 2, and the last Next wraps forward again.
    const std::pair<const char*, int> walk[] = {{"Next", 1}, {"Next", 2}, {"Next", 3}, {"Prev", 2},
                                                {"Prev", 1}, {"Prev", 3}, {"Next", 1}};
    for (auto [button, walls] : walk) {
        Press(std::string("Canvas/Panel/") + button);
        EXPECT_EQ(Shown(), walls) << button;
        EXPECT_EQ(LoadReviste::NrCurent(), walls - 1);
    }
}

TEST_F(Archive, OneMagazineHasNoArrows) {
    Open(FileOf({Rec(4, 3)}));
    Press("Canvas/Archive");
    EXPECT_EQ(Shown(), 4);
    EXPECT_FALSE(Arrows());
}

TEST_F(Archive, DeletingTheShownMagazine) {
    // Deleting the newest of three: the oldest shows and the arrows stay.
    Open(FileOf({Rec(1, 0), Rec(2, 1), Rec(3, 2)}));
    Press("Canvas/Archive");
    Press("Canvas/Panel/Delete");
    EXPECT_EQ(ReadSaves(), FileOf({Rec(1, 0), Rec(2, 1)}));
    EXPECT_EQ(Shown(), 1);
    // After a delete the first entry of the file is shown, here index 0 of the two that are left.
    EXPECT_EQ(LoadReviste::NrCurent(), 0);
    EXPECT_TRUE(Arrows());
    // One of two: the other shows without arrows.
    Press("Canvas/Panel/Delete");
    EXPECT_EQ(ReadSaves(), FileOf({Rec(2, 1)}));
    EXPECT_EQ(Shown(), 2);
    EXPECT_FALSE(Arrows());
    // The last one: no file, no archive button, no panel.
    Press("Canvas/Panel/Delete");
    // Deleting the last magazine removes the file itself instead of leaving an empty set in it.
    EXPECT_FALSE(Files::Exists(SavesPath()));
    EXPECT_FALSE(ArchiveOn());
    EXPECT_FALSE(Object("Canvas/Panel")->ActiveSelf());
}

TEST_F(Archive, DeletingAMiddleOne) {
    Open(FileOf({Rec(1, 0), Rec(2, 1), Rec(3, 2), Rec(4, 3)}));
    Press("Canvas/Archive");
    Press("Canvas/Panel/Prev");
    Press("Canvas/Panel/Prev");
    EXPECT_EQ(Shown(), 2);
    Press("Canvas/Panel/Delete");
    EXPECT_EQ(ReadSaves(), FileOf({Rec(1, 0), Rec(3, 2), Rec(4, 3)}));
    // Magazine 3 has moved up to index 1, where 2 was, yet the first entry is shown and not this
    // neighbour.
    EXPECT_EQ(Shown(), 1);
}

// A delete that cannot be made (the file there gives nothing to delete from) changes nothing on
// the screen and says so: a Delete mishap, and the button is ready for another try.
TEST_F(Archive, AFailedDeleteChangesNothing) {
    Open(FileOf({Rec(1, 0), Rec(2, 1)}));
    Press("Canvas/Archive");
    const std::string broken = R"({"Poze":[{"Vec":[1,2)";
    WriteSaves(broken);  // damaged behind the archive's back
    // No time passes between the write and the press, so the archive still holds the two magazines
    // it read earlier and only the delete meets the damaged file.
    Press("Canvas/Panel/Delete");
    EXPECT_EQ(Shown(), 2);
    EXPECT_EQ(LoadReviste::NrCurent(), 1);
    EXPECT_TRUE(Arrows());
    EXPECT_TRUE(Object("Canvas/Panel")->ActiveSelf());
    // The damaged file stays as it was; it is not replaced by the magazines the archive still has
    // in memory.
    EXPECT_EQ(ReadSaves(), broken);
    ASSERT_EQ(rt().Failures().Count(), 1u);
    EXPECT_EQ(rt().Failures().Recent().back().kind, Mishap::Kind::Delete);
    EXPECT_TRUE(backend.LogContains("Could not delete the magazine: "));
    // The file is whole again and the archive was not reopened, so this press shows that the
    // failed delete left it able to delete magazine 2.
    WriteSaves(FileOf({Rec(1, 0), Rec(2, 1)}));
    Press("Canvas/Panel/Delete");
    EXPECT_EQ(ReadSaves(), FileOf({Rec(1, 0)})) << "the next press deletes";
}

// Another game on the same folder changed the file: a delete takes the magazine on show, found by
// what it holds, and only that one, wherever it now stands; one that is gone is no failure.
TEST_F(Archive, ADeleteTakesTheMagazineOnShowWhateverTheOtherGameDid) {
    struct Case {
        const char* what;
        std::string behind;  // the file as the other game left it; "" = removed
        std::string after;   // "" = no file
        int shown;           // walls on show afterwards; 0 = the panel closed
    };
    // The archive has read magazine 2 at index 1 before the file changes. In the first case that
    // index now holds magazine 5, so a delete by position would take the wrong one, and in the
    // third the file has no index 1 at all. In the last two the magazine is already gone, so the
    // file stays as the other game left it and the screen catches up with it.
    const Case cases[] = {
        {"four saved after it", FileOf({Rec(2, 1), Rec(5, 0), Rec(6, 0), Rec(7, 0), Rec(8, 0)}),
         FileOf({Rec(5, 0), Rec(6, 0), Rec(7, 0), Rec(8, 0)}), 5},
        {"one saved before it", FileOf({Rec(9, 0), Rec(2, 1)}), FileOf({Rec(9, 0)}), 9},
        {"it alone is left", FileOf({Rec(2, 1)}), "", 0},
        {"deleted by the other", FileOf({Rec(1, 0)}), FileOf({Rec(1, 0)}), 1},
        {"every one deleted", "", "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Open(FileOf({Rec(1, 0), Rec(2, 1)}));
        Press("Canvas/Archive");
        // Every case builds on magazine 2 being the one on show, so the test stops here if it is
        // not.
        ASSERT_EQ(Shown(), 2);
        if (c.behind.empty()) Files::Remove(SavesPath());
        else WriteSaves(c.behind);
        Press("Canvas/Panel/Delete");
        EXPECT_EQ(ReadSaves(), c.after.empty() ? "<no file>" : c.after);
        EXPECT_EQ(rt().Failures().Count(), 0u);
        EXPECT_EQ(Object("Canvas/Panel")->ActiveSelf(), c.shown != 0);
        EXPECT_EQ(ArchiveOn(), c.shown != 0);
        if (c.shown) {
            EXPECT_EQ(Shown(), c.shown);
        }
    }
}

// Where the change of the file comes later (the browser), the archive waits for it: the magazine
// stays on show until it is deleted, and a second tap meanwhile deletes nothing more.
TEST_F(Archive, ADeleteMadeLaterShowsWhenItIsDone) {
    Open(FileOf({Rec(1, 0), Rec(2, 1), Rec(3, 2)}));
    Press("Canvas/Archive");
    // From here on a change of the file waits in the backend until RunWaiting carries it out.
    backend.deferChanges = true;
    Press("Canvas/Panel/Delete");
    Press("Canvas/Panel/Delete");
    EXPECT_EQ(backend.deferred().Waiting(), 1u) << "one delete";
    // The file still holds all three magazines, so the cover must not move on yet.
    EXPECT_EQ(Shown(), 3);
    EXPECT_EQ(backend.deferred().RunWaiting(), 1);
    // Gives the archive a frame to take up the finished delete before the screen is checked.
    Step();
    EXPECT_EQ(ReadSaves(), FileOf({Rec(1, 0), Rec(2, 1)}));
    EXPECT_EQ(Shown(), 1);
    EXPECT_TRUE(Arrows());
}

// The archive looks at the file while it is open: what another game saves or deletes shows
// within half a second, the magazine on show staying on show while it is there.
TEST_F(Archive, ShowsWhatAnotherGameSavedOrDeleted) {
    Open(FileOf({Rec(1, 0), Rec(2, 1), Rec(3, 2)}));
    Press("Canvas/Archive");
    // Moves off the newest, so that staying on magazine 2 can be told from jumping to the newest
    // when the file changes.
    Press("Canvas/Panel/Prev");
    ASSERT_EQ(Shown(), 2);
    WriteSaves(FileOf({Rec(1, 0), Rec(2, 1), Rec(3, 2), Rec(4, 3)}));
    // One frame more than the time between two looks, so that a look surely falls within it.
    StepSeconds(LoadReviste::kLookEvery + kDt);
    EXPECT_EQ(Shown(), 2) << "the magazine on show stays";
    EXPECT_EQ(LoadReviste::NrCurent(), 1);
    ASSERT_TRUE(LoadReviste::S());
    // The new magazine was read in, although neither the cover nor the index moved.
    EXPECT_EQ(LoadReviste::S()->Poze.size(), 4u);
    WriteSaves(FileOf({Rec(4, 3)}));
    StepSeconds(LoadReviste::kLookEvery + kDt);
    EXPECT_EQ(Shown(), 4) << "gone: the newest shows";
    EXPECT_FALSE(Arrows());
    Files::Remove(SavesPath());
    StepSeconds(LoadReviste::kLookEvery + kDt);
    EXPECT_FALSE(Object("Canvas/Panel")->ActiveSelf());
    EXPECT_FALSE(ArchiveOn());
    WriteSaves(FileOf({Rec(5, 0), Rec(6, 0)}));
    StepSeconds(LoadReviste::kLookEvery + kDt);
    EXPECT_TRUE(Object("Canvas/Panel")->ActiveSelf()) << "an archive emptied opens again on what came";
    // Two magazines came at once and the later one shows, so reopening starts on the newest, as a
    // press on the button does, while a delete goes to the first.
    EXPECT_EQ(Shown(), 6);
    EXPECT_TRUE(Arrows());
    for (const auto& line : backend.Log()) EXPECT_EQ(line.find("Exception"), std::string::npos) << line;
}

TEST_F(Archive, DrawsTheSavingModelWhoeverIsCurrent) {
    // The current character is model 0 while the records belong to models 2 and 4, so a body drawn
    // for the current one would show up as a wrong picture.
    CharacterInit::CC() = 0;
    Open(FileOf({Rec(1, 2, /*orientation=*/2, /*hair=*/0), Rec(2, 4, 0, 7)}));
    // Mirrored by hand beforehand, so an archive that left the scale alone would be caught.
    Object(kFigure)->SetLocalScale({-1, 1});
    Press("Canvas/Archive");
    EXPECT_EQ(Object(kFigure)->LocalScale().x, 1) << "orientation 0 is set unmirrored, not toggled";
    // Body pictures count from one and models from zero: model 4 wears pers5, and model 2 further
    // down wears pers3.
    EXPECT_EQ(Comp<Image>(kFig + "L0")->sprite.path, "Sprites/ELEMENTE JOC/ELEMENTE_DRESSUP/pers5");
    EXPECT_EQ(Comp<Image>(kFig + "L9")->sprite.path, "Sprites/ELEMENTE JOC/ELEMENTE_DRESSUP/coafuri/E-coafura7");
    Press("Canvas/Panel/Next");
    EXPECT_EQ(Object(kFigure)->LocalScale().x, -1);
    EXPECT_EQ(Comp<Image>(kFig + "L0")->sprite.path, "Sprites/ELEMENTE JOC/ELEMENTE_DRESSUP/pers3");
    // Hair 0 is not an empty slot but the model's own hair, whose picture carries her body's name.
    // A chosen style, such as 7 above, has a picture shared by the models.
    EXPECT_EQ(Comp<Image>(kFig + "L9")->sprite.path, "Sprites/ELEMENTE JOC/ELEMENTE_DRESSUP/coafuri/pers3-coafura0");
    Press("Canvas/Panel/Next");
    EXPECT_EQ(Object(kFigure)->LocalScale().x, 1);
}

TEST_F(Archive, EverySlotGoesToItsLayer) {
    // slot: value; every layer shown.
    const int v[21] = {1, 2, 3, 4, 0, 0, 0, 5, 6, 7, 8, 1, 3, 4, 5, 6, 7, 8, 2, 3, 1};
    std::string rec = "{\"Vec\":[";
    for (int k = 0; k < 21; ++k) rec += (k ? "," : "") + std::to_string(v[k]);
    Open(FileOf({rec + "]}"}));
    Press("Canvas/Archive");
    const std::string d = "Sprites/ELEMENTE JOC/ELEMENTE_DRESSUP/";
    const std::pair<std::string, std::string> shown[] = {
        {kFig + "L9", d + "coafuri/E-coafura2"},       {kFig + "L3", d + "rochii/E-rochie3"},
        {kFig + "L6", d + "bluze/E-bluza4"},           {kFig + "L2", d + "colanti/E-colanti5"},
        {kFig + "L4", d + "pantofi/E-pantofi6"},       {kFig + "L7", d + "posete/E-poseta7"},
        {kFig + "L8", d + "coliere/E-colier8"},        {kFig + "L10", d + "coronite/E-coronita1"},
        {kFig + "L0", d + "pers2"},                    {kCover + "Stage/Walls", "Sprites/decorat/pereti/pereti3"},
        {kCover + "Stage/Floor", "Sprites/decorat/podele/podea4"},
        {kCover + "Stage/Lights", "Sprites/decorat/lumini/lumini5"},
        {kCover + "Stage/Confetti", "Sprites/decorat/confetti/confetti6"},
        {kCover + "Frame", "Sprites/revista/rame/ramaRevista7"},
        {kCover + "Title", "Sprites/revista/titluri/titlu8"},
        {kCover + "Subtitle", "Sprites/revista/subtitlu/subtitlu2"},
        {kCover + "Filter", "Sprites/revista/filtre/filtru3"},
    };
    for (const auto& [path, sprite] : shown) {
        EXPECT_EQ(Comp<Image>(path)->sprite.path, sprite) << path;
        // Checked besides the picture, because a layer can hold the right picture and still be
        // hidden.
        EXPECT_TRUE(Comp<Image>(path)->Enabled()) << path;
    }
}

TEST_F(Archive, EmptySlotsHideTheirLayersAndLowerGarmentsGoInOrder) {
    // Skirt and shorts both set by hand: the skirt wins. Nothing else worn, no lights, no cover elements.
    std::string rec = "{\"Vec\":[1,0,0,0,2,0,9,0,0,0,0,0,0,0,0,0,0,0,0,0,1]}";
    Open(FileOf({rec}));
    Press("Canvas/Archive");
    // Slot 4 holds skirt 2 and slot 6 holds shorts 9. Both belong on L3, and the skirt is the one
    // drawn.
    EXPECT_EQ(Comp<Image>(kFig + "L3")->sprite.path, "Sprites/ELEMENTE JOC/ELEMENTE_DRESSUP/fuste/E-fusta2");
    // Walls and floor have a picture numbered 0, so 0 draws them, while in the lights, confetti
    // and cover element slots 0 means nothing is there.
    EXPECT_EQ(Comp<Image>(kCover + "Stage/Walls")->sprite.path, "Sprites/decorat/pereti/pereti0");
    EXPECT_EQ(Comp<Image>(kCover + "Stage/Floor")->sprite.path, "Sprites/decorat/podele/podea0");
    // The body and the hair are not in this list: model 1 has a body, and hair 0 is her own.
    for (const char* hidden : {"L2", "L4", "L6", "L7", "L8", "L10"}) EXPECT_FALSE(Comp<Image>(kFig + hidden)->Enabled()) << hidden;
    for (const char* hidden : {"Stage/Lights", "Stage/Confetti", "Frame", "Filter", "Subtitle", "Title"})
        EXPECT_FALSE(Comp<Image>(kCover + hidden)->Enabled()) << hidden;
}

TEST_F(Archive, DamagedNumbersDrawLayersWithoutPicturesAndNeverCrash) {
    // The fixture makes every picture known. Turned off here, so a path that leads to no picture
    // leaves the sprite empty.
    backend.assets().KnowEveryPicture(false);
    // All 21 numbers are given, so the entry is kept and has to be drawn. The model is the largest
    // int, the hard case for a body number that is one more than the model.
    std::string rec = "{\"Vec\":[2147483647,-1,-2147483648,0,0,0,0,-7,99999,0,0,0,-3,2147483647,-1,-2147483648,"
                      "-5,2147483647,0,0,2147483647]}";
    // The record with model -9 comes last, so the archive opens on it, and Next wraps round to the
    // damaged one.
    Open(FileOf({rec, Rec(1, -9)}));
    Press("Canvas/Archive");
    EXPECT_TRUE(Comp<Image>(kFig + "L0")->sprite.Empty()) << "model -9 has no body";
    Press("Canvas/Panel/Next");  // the damaged one
    EXPECT_TRUE(Comp<Image>(kFig + "L0")->sprite.Empty());
    EXPECT_TRUE(Comp<Image>(kFig + "L3")->Enabled()) << "a value that names no picture still shows its layer";
    // The lights slot holds -1 and its layer is hidden, while the dress slot with -2147483648
    // shows its layer, so a negative number does not mean the same in every slot.
    EXPECT_FALSE(Comp<Image>(kCover + "Stage/Lights")->Enabled());
    for (const auto& line : backend.Log()) EXPECT_EQ(line.find("Exception"), std::string::npos) << line;
}

}  // namespace
}  // namespace pp::test
