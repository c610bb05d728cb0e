// The back key, the same on every screen: the first rule that matches applies.
#include <functional>
#include <string>

#include "../consent/ConsentFixture.h"
#include "shell/Tranzition.h"
#include "wardrobe/CharacterInit.h"

namespace pp::test {
namespace {

class BackKey : public ConsentFixture {
protected:
    static std::string Scene(bool exitDialog) {
        return GateScene("", std::string(R"({"prefab": "ConfirmDialog", "name": "Rate"},)") +
                                 (exitDialog ? R"({"prefab": "ExitDialog"},)" : ""));
    }
    void Open(bool exitDialog = true) {
        AddScene("S", Scene(exitDialog));
        Load("S");
        Step();
    }
    // Through the gate, with the banner up.
    void Through() {
        Answer(1990, 6, 1);
        fake->FinishLoad(fake->Last(AdFormat::Banner));
        Step();
        ASSERT_FALSE(Banner().Hidden());
    }
    bool ExitShown() { return Shown("Canvas/Background/MenuClose/Exit"); }
    std::string SavesPath() { return Files::Join(backend.DataFolder(), "Saves.json"); }
    // A shipped screen, reached through the gate with the banner up.
    void OpenShipped(const std::string& screen) {
        if (!scenes.ByName("Gate")) AddScene("Gate", Scene(true));
        Load("Gate");
        Step();
        Through();
        Load(screen);
        Step();
    }
};

TEST_F(BackKey, TheFirstMatchingRuleApplies) {
    Open();
    // 1. The age gate is up: nothing at all.
    Back();
    EXPECT_TRUE(Shown(kAgePanel));
    EXPECT_FALSE(ExitShown());
    EXPECT_FALSE(SettingsMenu::IsOpen());
    Through();

    // 2. The settings panel is open: only it closes.
    Click(kGear);
    ASSERT_TRUE(SettingsMenu::IsOpen());
    Back();
    EXPECT_FALSE(SettingsMenu::IsOpen());
    EXPECT_FALSE(Shown(kPanel));
    EXPECT_FALSE(ExitShown());
    EXPECT_FALSE(Banner().Hidden()) << "the panel brings the banner back when it closes";

    // 3. The rate dialog is up: only it closes, and the banner is not touched.
    Object("Canvas/Rate")->SetActive(true);
    Step();
    Back();
    EXPECT_FALSE(Shown("Canvas/Rate"));
    EXPECT_FALSE(ExitShown());
    EXPECT_FALSE(Banner().Hidden());

    // 4. Nothing is open: the exit dialog opens and the banner hides; a second press keeps both.
    Back();
    EXPECT_TRUE(ExitShown());
    EXPECT_TRUE(Banner().Hidden());
    Back();
    EXPECT_TRUE(ExitShown());
    EXPECT_TRUE(Banner().Hidden());
    // No closes it and brings the banner back.
    Click("Canvas/Background/MenuClose/Exit/No");
    EXPECT_FALSE(ExitShown());
    EXPECT_FALSE(Banner().Hidden());
}

// A question on the screen is answered No by the back key, as its No button would: it closes and
// nothing else happens; the exit dialog is not put on top of it. Once it is gone, the key asks
// whether to leave again.
TEST_F(BackKey, AnOpenQuestionTakesTheKeyAsNo) {
    struct Case {
        const char* screen;
        const char* opener;
        const char* dialog;
        std::function<void()> before;
        std::function<void()> unchanged;
    };
    const std::string saved = R"({"Poze":[{"Vec":[1,2,0,0,0,0,0,0,0,0,0,0,1,1,1,1,1,1,1,1,0]}]})";
    const Case cases[] = {
        {"Chooser", "Canvas/ResetButton", "Canvas/ResetConfirm", [] { CharacterInit::Current().IDP[0][2] = 4; },
         [] { EXPECT_EQ(CharacterInit::Current().IDP[0][2], 4) << "the model was undressed"; }},
        {"Archive", "Canvas/ArchivePanel/Delete", "Canvas/DeleteConfirm",
         [&] { ASSERT_TRUE(Files::WriteAtomic(SavesPath(), saved)); },
         [&] { EXPECT_EQ(Files::ReadAll(SavesPath()).value_or(""), saved) << "the magazine was thrown away"; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen);
        runtime.reset();
        Files::Remove(Files::Join(backend.DataFolder(), "settings.json"));
        fake = &backend.UseAds(std::make_unique<FakeAds>());
        rt();
        c.before();
        OpenShipped(c.screen);
        Click(c.opener);
        ASSERT_TRUE(Shown(c.dialog));
        Back();
        EXPECT_FALSE(Shown(c.dialog));
        EXPECT_FALSE(ExitShown()) << "the exit dialog came on top of the question";
        EXPECT_FALSE(Banner().Hidden());
        c.unchanged();
        Back();
        EXPECT_TRUE(ExitShown());
        EXPECT_TRUE(Banner().Hidden());
        ExpectCleanLog();
    }
}

// The back key during a change of screen opens the exit dialog over the curtain; the new screen
// takes that dialog away unanswered, and the banner it hid comes back with the new screen.
TEST_F(BackKey, AChangeOfScreenThatTakesTheExitDialogAwayGivesTheBannerBack) {
    OpenShipped("Chooser");
    Comp<Tranzition>("Canvas/Curtain")->LoadNextScene(3);  // as the way on does
    Back();
    ASSERT_TRUE(ExitShown());
    ASSERT_TRUE(Banner().Hidden());
    StepSeconds(1);
    ASSERT_EQ(SceneManager::ActiveSceneName(), "DressUp");
    EXPECT_FALSE(ExitShown());
    EXPECT_FALSE(Banner().Hidden()) << "the banner stays hidden until the game is closed";
    // The new screen asks as every screen does.
    Back();
    EXPECT_TRUE(ExitShown());
    EXPECT_TRUE(Banner().Hidden());
    Step();
    Click("Canvas/Background/MenuClose/Exit/No");
    EXPECT_FALSE(Banner().Hidden());
    ExpectCleanLog();
}

TEST_F(BackKey, AScreenWithoutTheExitDialogGivesTheKeyNothingToDo) {
    Open(false);
    Through();
    Back();
    EXPECT_FALSE(Banner().Hidden());
    EXPECT_FALSE(backend.QuitRequested());
    ExpectCleanLog();
}

}  // namespace
}  // namespace pp::test
