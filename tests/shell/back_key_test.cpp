// The back key, the same on every screen: the first rule that matches applies.
#include <string>

#include "../consent/ConsentFixture.h"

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
