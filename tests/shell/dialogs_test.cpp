// The Yes/No panels: the exit dialog, the rate dialog, a panel with both, the simple settings panel.
#include <string>

#include "../ads/AdsFixture.h"
#include "platform/AudioSource.h"
#include "platform/Button.h"
#include "platform/Settings.h"
#include "platform/Slider.h"
#include "shell/CloseApp.h"

namespace pp::test {
namespace {

// Builds a scene with a Yes/No panel out of JSON text, presses one of its buttons and compares the
// quit request, the stored rate key, the panel and the banner with a table of cases. Every row
// gets a new runtime, new fake ads and no settings file, so that no row sees another's results.
// The volume test loads a manager scene first and the panel's scene after it, then moves the
// sliders and reads the values back from the music source, SoundManager and the settings.
class Dialogs : public AdsFixture {
protected:
    // A panel with Yes and No buttons and the given flags, inactive behind it until opened.
    void OpenPanel(const std::string& name, bool closeApp, bool rateApp) {
        backend.assets().AddClip("Sounds/melodie-principala", 30);
        std::string panel = R"({"name": ")" + name + R"(", "components": [{"type": "CloseApp", "Yes": "Panel/)" + name + R"(/Yes", "No": "Panel/)" + name + R"(/No",
            "CloseAppA": )" + (closeApp ? "true" : "false") + R"(, "RateApp": )" + (rateApp ? "true" : "false") + R"(}],
            "children": [{"name": "Yes", "components": [{"type": "Button"}]}, {"name": "No", "components": [{"type": "Button"}]}]})";
        AddScene("S" + name, ManagerScene(R"({"type": "SoundManager"}, {"type": "AudioSource", "clip": "Sounds/melodie-principala"})",
                                          "{\"name\": \"Panel\", \"children\": [" + panel + "]}"));
        Load("S" + name);
        Step();
        // Initialize comes before FinishLoad because the fake can only finish a banner request
        // that has been made.
        Manager().Initialize();
        fake->FinishLoad(fake->Last(AdFormat::Banner));
        Step();
        Banner().SetHidden(false);
        Step();
    }
};

TEST_F(Dialogs, YesAndNoDoWhatThePanelsFlagsSay) {
    struct Case {
        const char* name;
        bool closeApp, rateApp;
        const char* press;
        bool quits;
        bool rateStored;
        bool bannerShownAfter;  // the banner was hidden when the dialog opened
    };
    const Case cases[] = {
        {"exit, yes", true, false, "Yes", true, false, false},
        {"exit, no", true, false, "No", false, false, true},
        {"rate, yes", false, true, "Yes", false, true, false},
        {"rate, no", false, true, "No", false, false, true},
        {"both, yes", true, true, "Yes", true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears what the row before left behind: "exit, yes" leaves a quit request that "exit,
        // no" must not see, and "rate, yes" stores a key that "rate, no" expects to be absent. The
        // fake is fetched again because UseAds takes a new object in each pass.
        runtime.reset();
        scenes = SceneLibrary{};
        fake = &backend.UseAds(std::make_unique<FakeAds>());
        backend.ClearQuit();
        Files::Remove(Files::Join(backend.DataFolder(), "settings.json"));
        OpenPanel("Dialog", c.closeApp, c.rateApp);
        Banner().SetHidden(true);  // as the back key does when it opens the exit dialog
        GameObject* dialog = Object("Panel/Dialog");
        dialog->SetActive(true);
        Step();
        Comp<Button>(std::string("Panel/Dialog/") + c.press)->Press();
        Step();
        EXPECT_EQ(backend.QuitRequested(), c.quits);
        EXPECT_EQ(Settings::HasKey(CloseApp::kRateKey), c.rateStored);
        // A missing key reads as the default 0 here, so it is the HasKey check above that tells
        // "never stored" from "stored as 0".
        EXPECT_EQ(Settings::GetInt(CloseApp::kRateKey, 0), c.rateStored ? 1 : 0);
        // Fails only when the panel is still active and no quit is expected; a row that quits
        // passes with the panel in either state.
        EXPECT_FALSE(dialog->ActiveSelf() && !c.quits) << "the panel stays open";
        EXPECT_EQ(!Banner().Hidden(), c.bannerShownAfter);
        if (c.quits) {
            // Leaving writes the settings through first: nothing set before it is lost.
            auto text = Files::ReadAll(Files::Join(backend.DataFolder(), "settings.json"));
            ASSERT_TRUE(text);
            // The test never sets AdsOn and removed the file before the launch, so finding the key
            // shows that settings made during this run reached the disk.
            EXPECT_NE(text->find("AdsOn"), std::string::npos) << *text;
        }
    }
}

TEST_F(Dialogs, TheSimpleSettingsPanelShowsAndStoresTheVolumes) {
    backend.assets().AddClip("Sounds/melodie-principala", 30);
    // Stored before the manager's scene loads, so that its start finds it; SoundVolume is left
    // unset and is expected to come out as 1.
    rt().Prefs().SetFloat("MusicVolume", 0.25f);
    // The manager comes from the start-up scene, as in the game.
    AddScene("M", R"({"objects": [{"name": "SoundManager", "components": [{"type": "SoundManager"},
          {"type": "AudioSource", "clip": "Sounds/melodie-principala", "playOnAwake": true}]}]})");
    Load("M");
    Step();
    AddScene("S", R"({"objects": [
        {"name": "Settings", "components": [{"type": "CloseApp", "CloseAppA": false, "Yes": "Settings/Page/Yes", "No": "Settings/Page/No"}],
         "children": [{"name": "Page", "children": [{"name": "Title"},
            {"name": "Sound", "size": [600, 90], "components": [{"type": "Slider",
               "onValueChanged": [{"target": "Settings", "component": "CloseApp", "method": "ChangeSoundVolume"}]}]},
            {"name": "Music", "size": [600, 90], "components": [{"type": "Slider",
               "onValueChanged": [{"target": "Settings", "component": "CloseApp", "method": "ChangeMusicVolume"}]}]},
            {"name": "Yes", "components": [{"type": "Button"}]}, {"name": "No", "components": [{"type": "Button"}]}]}]}]})");
    Load("S");
    Step(2);
    auto* panel = Comp<CloseApp>("Settings");
    // The JSON gives CloseApp no paths to its sliders, so these two lines check that it found them
    // by itself. They are ASSERTs because the lines below dereference both.
    ASSERT_TRUE(panel->SliderMusic);
    ASSERT_TRUE(panel->SliderSound);
    EXPECT_FLOAT_EQ(panel->SliderMusic->Value(), 0.25f);
    EXPECT_FLOAT_EQ(panel->SliderSound->Value(), 1.0f);
    // The slider's onValueChanged entry names ChangeMusicVolume, so this one call has to change
    // both the playing source and the stored value.
    panel->SliderMusic->SetValue(0.8f);
    EXPECT_FLOAT_EQ(SoundManager::musicSource()->Volume(), 0.8f) << "the music changes at once";
    EXPECT_FLOAT_EQ(Settings::GetFloat("MusicVolume"), 0.8f);
    panel->SliderSound->SetValue(0.4f);
    EXPECT_FLOAT_EQ(SoundManager::SoundVolume(), 0.4f);
    EXPECT_FLOAT_EQ(Settings::GetFloat("SoundVolume"), 0.4f);
}

}  // namespace
}  // namespace pp::test
