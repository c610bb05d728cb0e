// The checks a monkey run makes after every event: each names what broke, and nothing the game
// itself does breaks them.
#include <array>
#include <functional>
#include <optional>

#include "../stage/StageFixture.h"
#include "app/Invariants.h"
#include "consent/AgeData.h"
#include "consent/ParentalGate.h"
#include "consent/SettingsMenu.h"
#include "platform/Button.h"
#include "platform/Image.h"
#include "platform/SceneLibrary.h"
#include "stage/LoadReviste.h"
#include "wardrobe/LoadCharacterDressup.h"
#include "wardrobe/OutfitLayers.h"

namespace pp::test {
namespace {

using app::Invariants;
using L = OutfitLayers;

class InvariantsTest : public StageFixture {
protected:
    InvariantsTest() { scenes = SceneLibrary::FromDirectory(PETALPRESS_SCENE_DIR); }
    ~InvariantsTest() override { LoadReviste::S().reset(); }

    // The checks from now on, with the game's files as they are now as the starting point.
    Invariants& Watch(const std::string& failOnLog = "", bool sharedFolder = false) {
        watch_.emplace(
            rt(), backend.DataFolder(),
            [this] {
                std::vector<std::string> fresh(backend.Log().begin() + static_cast<long>(logSeen_),
                                               backend.Log().end());
                logSeen_ = backend.Log().size();
                return fresh;
            },
            failOnLog, sharedFolder);
        return *watch_;
    }
    std::string File(const char* name) { return Files::Join(backend.DataFolder(), name); }
    void Write(const char* name, const std::string& text) { ASSERT_TRUE(Files::WriteAtomic(File(name), text)); }

    std::optional<Invariants> watch_;
    size_t logSeen_ = 0;
};

// The record of a magazine with this hairstyle (a stand-in for different covers), as SavesWith
// writes it.
std::array<int, TCharacter::kRecordSlots> Record(int id) {
    std::array<int, TCharacter::kRecordSlots> r{};
    r[1] = id;
    r[12] = r[13] = r[16] = 1;
    return r;
}

std::string Entries(int n, int from = 0) {
    std::string s = R"({"Poze":[)";
    for (int i = 0; i < n; ++i)
        s += std::string(i ? "," : "") + R"({"Vec":[0,)" + std::to_string(from + i + 1) +
             R"(,0,0,0,0,0,0,0,0,0,0,1,1,0,0,1,0,0,0,0]})";
    return s + "]}";
}

// Magazines with these hairstyles (a stand-in for different covers), oldest first.
std::string SavesWith(const std::vector<int>& ids) {
    std::string s = R"({"Poze":[)";
    for (size_t i = 0; i < ids.size(); ++i)
        s += std::string(i ? "," : "") + R"({"Vec":[0,)" + std::to_string(ids[i]) +
             R"(,0,0,0,0,0,0,0,0,0,0,1,1,0,0,1,0,0,0,0]})";
    return s + "]}";
}

TEST_F(InvariantsTest, EachBrokenOneIsNamedWithWhatBrokeIt) {
    struct Case {
        const char* name;
        std::function<void()> before;  // the state the run starts from
        std::function<void()> breakIt;
        std::string says;  // the start of what the check reports
    };
    auto none = [] {};
    const Case cases[] = {
        {"two lower garments in the outfit", none,
         [this] {
             Char(2).IDP[0][L::kColDress] = 2;
             Char(2).IDP[0][L::kColSkirt] = 1;
         },
         "outfit: model 3, outfit: wears 2 lower garments (dress 2, skirt 1)"},
        {"a dress with a blouse in a photo", none,
         [this] {
             Char(0).IDP[2][L::kColDress] = 1;
             Char(0).IDP[2][L::kColBlouse] = 4;
         },
         "outfit: model 1, photo 2: wears dress 1 with blouse 4"},
        {"the magazine being made", none,
         [this] {
             Char(4).IDR[L::kColTrousers] = 1;
             Char(4).IDR[L::kColShorts] = 2;
         },
         "outfit: model 5, the magazine being made: wears 2 lower garments (trousers 1, shorts 2)"},
        {"a save of another magazine than the one being made", none,
         [this] {
             Char(0).IDR = Record(5);
             Write("Saves.json", SavesWith({6}));
         },
         "saves-made: the magazine saved is not the one being made (model 1)"},
        {"an unreadable saves file", none, [this] { Write("Saves.json", "{\"Poze\": [ oops"); }, "saves-readable: "},
        {"twelve magazines", none, [this] { Write("Saves.json", Entries(12)); }, "saves-count: "},
        {"two magazines lost at once", [this] { Write("Saves.json", Entries(3)); },
         [this] { Write("Saves.json", Entries(1)); },
         "saves-kept: the magazines went from 3 magazines to 1 magazine other than by one save or one delete"},
        {"a magazine changed in place", [this] { Write("Saves.json", Entries(3)); },
         [this] { Write("Saves.json", Entries(3, 5)); }, "saves-kept: "},
        {"the saves file gone with three in it", [this] { Write("Saves.json", Entries(3)); },
         [this] { Files::Remove(File("Saves.json")); },
         "saves-kept: the magazines went from 3 magazines to 0 magazines"},
        {"a saves file set aside", none, [this] { Write("Saves.json.bad", "x"); }, "no-bad-copy: "},
        {"a settings file set aside", none, [this] { Write("settings.json.bad", "x"); }, "no-bad-copy: "},
        {"settings cut short", none, [this] { Write("settings.json", R"({"Age": {"int": 30}, "Mu)"); },
         "settings-readable: "},
        {"a setting the reader drops", none, [this] { Write("settings.json", R"({"Age": {"int": "thirty"}})"); },
         "settings-readable: "},
        {"the stored age lost", [this] { Write("settings.json", R"({"Age": {"int": 30}})"); },
         [this] { Write("settings.json", R"({"MusicVolume": {"float": 0.5}})"); },
         "settings-kept: the stored age was 30, now none"},
        {"a failed hook", none, [this] { backend.WriteLog("Exception in LoadReviste.OnPointerClick: boom"); },
         "hook: Exception in LoadReviste.OnPointerClick: boom"},
        {"a link out with nobody at the gate", none,
         [this] { backend.WriteLog("Link not opened in a headless run: https://example.org/a"); },
         "way-out: a link left the game with no grown-up passing the gate for it: Link not opened in a headless run: "
         "https://example.org/a"},
        {"two links out on one pass", none,
         [this] {
             backend.WriteLog("Grown-up gate passed");
             backend.WriteLog("Link not opened in a headless run: https://example.org/a");
             backend.WriteLog("Link not opened in a headless run: https://example.org/b");
         },
         "way-out: a link left the game with no grown-up passing the gate for it: Link not opened in a headless run: "
         "https://example.org/b"},
        // Last: the game does not come back from it.
        {"the game quit", none, [this] { rt().Quit(); }, "quit: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const char* f : {"Saves.json", "Saves.json.bad", "settings.json", "settings.json.bad"})
            Files::Remove(File(f));
        for (int i = 0; i < TCharacters::kCount; ++i) CharacterInit::ResetChar(i);
        c.before();
        Invariants& watch = Watch();
        ASSERT_EQ(watch.Check(), "");
        c.breakIt();
        std::string why = watch.Check();
        EXPECT_EQ(why.substr(0, c.says.size()), c.says) << why;
    }
}

TEST_F(InvariantsTest, WhatTheGameDoesToItsFilesKeepsThemAll) {
    std::vector<int> ids = {1, 2, 3};
    Write("Saves.json", SavesWith(ids));
    Write("settings.json", R"({"Age": {"int": 30}})");
    Invariants& watch = Watch("Link not opened");
    auto step = [&](const char* what) {
        SCOPED_TRACE(what);
        if (!ids.empty()) Char(0).IDR = Record(ids.back());  // what the cover editor saved
        if (ids.empty()) Files::Remove(File("Saves.json"));  // the archive's last delete removes the file
        else Write("Saves.json", SavesWith(ids));
        EXPECT_EQ(watch.Check(), "");
    };
    for (int id = 4; id <= 11; ++id) {
        ids.push_back(id);
        step("a save");
    }
    ids.erase(ids.begin());
    ids.push_back(12);
    step("a save at eleven drops the oldest");
    ids.erase(ids.begin() + 4);
    step("a delete in the middle");
    step("nothing");
    while (!ids.empty()) {
        ids.pop_back();
        step("a delete");
    }
    ids = {20};
    step("a save into an empty archive");

    Write("settings.json", R"({"Age": {"int": 30}, "MusicVolume": {"float": 0.25}, "AdConsent": {"int": 1}})");
    backend.WriteLog("Saved magazines file written");
    EXPECT_EQ(watch.Check(), "");

    // A link opened as the game opens one, after a grown-up passed the gate, found by its log line.
    backend.WriteLog("Grown-up gate passed");
    backend.WriteLog("Link not opened in a headless run: https://example.org");
    EXPECT_EQ(watch.Check(), "log: Link not opened in a headless run: https://example.org");
}

// Beside another game on the same folder, the file changes by the other's saves and deletes too,
// and the age it stores; what still holds is checked: a magazine this game saved is the one it
// made and is in the file, the files read whole.
TEST_F(InvariantsTest, BesideAnotherGameWhatItsOwnSavesMustMeetStillHolds) {
    Write("Saves.json", SavesWith({1, 2, 3}));
    Write("settings.json", R"({"Age": {"int": 30}})");
    Invariants& watch = Watch("", /*sharedFolder=*/true);
    Write("Saves.json", SavesWith({5}));               // the other game deleted three and saved one
    Write("settings.json", R"({"Age": {"int": 8}})");  // and was answered for a child
    EXPECT_EQ(watch.Check(), "");
    Char(0).IDR = Record(6);
    Write("Saves.json", SavesWith({5, 6}));
    backend.WriteLog("Magazine saved: 0,6,0,0,0,0,0,0,0,0,0,0,1,1,0,0,1,0,0,0,0");
    EXPECT_EQ(watch.Check(), "");
    Write("Saves.json", SavesWith({5}));
    backend.WriteLog("Magazine saved: 0,6,0,0,0,0,0,0,0,0,0,0,1,1,0,0,1,0,0,0,0");
    EXPECT_EQ(watch.Check().rfind("saves-made: the magazine just saved is not in ", 0), 0u);
    Write("Saves.json", SavesWith({5, 6}));
    backend.WriteLog("Magazine saved: 0,7,0,0,0,0,0,0,0,0,0,0,1,1,0,0,1,0,0,0,0");
    EXPECT_EQ(watch.Check().rfind("saves-made: the magazine saved is not the one being made", 0), 0u);
    Write("Saves.json", Entries(12));
    EXPECT_EQ(watch.Check().rfind("saves-count: ", 0), 0u);
    Write("Saves.json", SavesWith({5}));
    Files::Remove(File("settings.json"));
    EXPECT_EQ(watch.Check().rfind("settings-kept: ", 0), 0u) << "an age once stored stays stored";
}

// Ways out on the game's own menu: a link needs a pass of its own event, and the privacy settings
// show only after a pass made while the settings panel is open.
TEST_F(InvariantsTest, EveryWayOutNeedsAGrownUpsPass) {
    Load("Start");
    Step();
    AgeData::IsUnderage() = false;  // a grown-up, who may reach the privacy settings
    Load("Menu");
    Step(2);
    Invariants& watch = Watch();
    ASSERT_EQ(watch.Check(), "");
    backend.WriteLog("Grown-up gate passed");
    EXPECT_EQ(watch.Check(), "");
    backend.WriteLog("Link not opened in a headless run: https://example.org/late");
    EXPECT_EQ(watch.Check().substr(0, 8), "way-out:") << "a pass counts for its own event only";

    const std::string panel = "Canvas/SettingsPanel";
    Comp<Button>("Canvas/SettingsButton")->Press();
    Step();
    ASSERT_EQ(watch.Check(), "");
    Object(panel + "/Main")->SetActive(false);
    Object(panel + "/Consent")->SetActive(true);
    EXPECT_EQ(watch.Check(), "way-out: the privacy settings show with no grown-up passing the gate for them");
    Object(panel + "/Consent")->SetActive(false);
    Object(panel + "/Main")->SetActive(true);
    ASSERT_EQ(watch.Check(), "");

    // The way the game goes there: the gate asks, a grown-up answers, the page shows.
    Comp<Button>(panel + "/Main/Privacy")->Press();
    Step();
    auto* gate = Comp<ParentalGate>("Canvas/ParentalGate");
    ASSERT_TRUE(gate->IsOpen());
    for (int digit : gate->Asked()) gate->Digit(digit);
    Step();
    ASSERT_TRUE(Object(panel + "/Consent")->ActiveInHierarchy());
    EXPECT_EQ(watch.Check(), "");
    // Over to the privacy text and back, in the same visit of the panel.
    Comp<Button>(panel + "/Consent/Policy")->Press();
    Comp<Button>(panel + "/Policy/BackToConsent")->Press();
    Step();
    EXPECT_EQ(watch.Check(), "");
    // Closed and opened again: the pass is spent.
    Comp<SettingsMenu>(panel)->CloseSettings();
    Step();
    EXPECT_EQ(watch.Check(), "");
    Comp<Button>("Canvas/SettingsButton")->Press();
    Step();
    Object(panel + "/Main")->SetActive(false);
    Object(panel + "/Consent")->SetActive(true);
    EXPECT_EQ(watch.Check().substr(0, 8), "way-out:");
}

// The dress-up figure against a drawing of its row afresh, on the game's own dress-up screen.
TEST_F(InvariantsTest, TheDressUpFigureShowsItsOutfitRow) {
    Load("Start");
    Step();
    Load("DressUp");
    Step(3);
    Invariants& watch = Watch();
    Char(0).IDP[0][L::kColShoes] = 2;
    EXPECT_EQ(watch.Check().substr(0, 40), "outfit-drawing: layer Shoes of Canvas/Fi");
    Comp<LoadCharacterDressup>("Canvas/Figure")->LoadAll();
    EXPECT_EQ(watch.Check(), "");
    Comp<Image>("Canvas/Figure/Hair")->SetSprite(L::ItemPath(L::kColHair, 7));
    std::string why = watch.Check();
    EXPECT_NE(why.find("layer Hair of Canvas/Figure shows 'Sprites/ELEMENTE JOC/ELEMENTE_DRESSUP/coafuri/E-coafura7', "
                       "its outfit row draws "),
              std::string::npos)
        << why;
}

TEST_F(InvariantsTest, TheOpenArchiveBrowsesWhatTheFileHolds) {
    Write("Saves.json", SavesWith({1, 2, 3}));
    Load("Start");
    Step();
    Load("Archive");
    Step(3);
    ASSERT_TRUE(Object("Canvas/ArchivePanel")->ActiveInHierarchy());
    Invariants& watch = Watch();
    EXPECT_EQ(watch.Check(), "");
    Write("Saves.json", SavesWith({1, 2}));  // the magazine shown deleted, but not by the archive
    EXPECT_EQ(watch.Check(), "archive: the open archive browses 3 magazines, the file holds 2 magazines");
}

TEST_F(InvariantsTest, ASavedMagazineIsHeldToTheOutfitRulesFromTheStart) {
    Write("Saves.json", SavesWith({1}).replace(SavesWith({1}).find("[0,1,0,0"), 8, "[0,1,3,2"));
    EXPECT_EQ(Watch().Check(), "outfit: saved magazine 1 of 1: wears dress 3 with blouse 2");
}

TEST_F(InvariantsTest, ADeleteTakesTheMagazineTheArchiveShows) {
    Write("Saves.json", SavesWith({1, 2, 3, 4}));
    Load("Start");
    Step();
    Load("Archive");
    Step(3);
    Invariants& watch = Watch();
    ASSERT_EQ(watch.Check(), "");
    auto& archive = *Comp<LoadReviste>("Canvas/Magazines");
    archive.PrevItem();  // the third of four
    Step();
    ASSERT_EQ(watch.Check(), "");
    archive.DeleteCharacter();
    Step();
    EXPECT_EQ(watch.Check(), "");
    EXPECT_EQ(ReadSaves(), SavesWith({1, 2, 4}));

    ASSERT_EQ(LoadReviste::NrCurent(), 0);  // the archive shows the oldest after a delete
    Write("Saves.json", SavesWith({1, 4}));
    EXPECT_EQ(watch.Check(), "saves-deleted: the archive showed magazine 1 of 3, the delete took another");
}

}  // namespace
}  // namespace pp::test
