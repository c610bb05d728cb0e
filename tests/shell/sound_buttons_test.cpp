// The music and effects switches, and the click sound of buttons.
#include "ShellFixture.h"
#include "platform/Button.h"
#include "platform/Image.h"
#include "shell/SoundButton.h"
#include "shell/SoundControl.h"

namespace pp::test {
namespace {

// Checks the two sound switches and the click button against SoundManager's shared state: its
// on/off flags, effects volume and click count. Open loads the manager's scene once per test and
// then a fresh screen made from this JSON, so a second Open shows what new controls make of the
// state left by the old ones. None of the buttons has an onClick entry here; a press has an effect
// only because SoundControl and SoundButton attach themselves.
const char* kControls = R"({"name": "Canvas", "position": [540, 960], "size": [1080, 1920], "children": [
    {"name": "Music", "components": [{"type": "Image"}, {"type": "Button"},
        {"type": "SoundControl", "effects": false, "SoundOn": "music-on", "SoundOff": "music-off"}]},
    {"name": "Effects", "components": [{"type": "Image"}, {"type": "Button"},
        {"type": "SoundControl", "effects": true, "SoundOn": "sfx-on", "SoundOff": "sfx-off"}]},
    {"name": "Click", "components": [{"type": "Image"}, {"type": "Button"}, {"type": "AudioSource", "clip": "Sounds/click"}, {"type": "SoundButton"}]}]})";

class Controls : public ShellFixture {
protected:
    // The start-up scene with the manager first, as in the game; then a screen with the controls.
    void Open() {
        // Only the first call loads the manager; later ones change just the screen, so the flags
        // set by earlier presses stay in force.
        if (screens_ == 0) {
            AddScene("Start", ManagerScene());
            Load("Start");
            Step();
        }
        const std::string name = "Screen" + std::to_string(++screens_);
        AddScene(name, std::string(R"({"objects": [)") + kControls + "]}");
        Load(name);
        Step();
    }
    std::string Picture(const std::string& path) { return Comp<Image>(path)->sprite.path; }
    // Presses the button directly, without a hit test: the three controls overlap, and a tap would
    // reach only the topmost.
    void Press(const std::string& path) { Comp<Button>(path)->Press(); }
    int screens_ = 0;
};

TEST_F(Controls, TheMusicSwitchTogglesItsPictureAndTheMusic) {
    Open();
    EXPECT_EQ(Picture("Canvas/Music"), "music-on");
    Press("Canvas/Music");
    EXPECT_FALSE(SoundManager::SoundOn());
    EXPECT_EQ(Picture("Canvas/Music"), "music-off");
    EXPECT_EQ(SoundManager::musicSource()->Volume(), 0.0f);
    Press("Canvas/Music");
    EXPECT_TRUE(SoundManager::SoundOn());
    EXPECT_EQ(Picture("Canvas/Music"), "music-on");
    // Switching on gives a fixed 0.5 and does not bring back the 1.0 the music started with.
    EXPECT_EQ(SoundManager::musicSource()->Volume(), 0.5f);
}

TEST_F(Controls, TheEffectsSwitchChangesOnlyItsPictureAndFlag) {
    Open();
    Press("Canvas/Effects");
    EXPECT_FALSE(SoundManager::efxSoundOn());
    EXPECT_EQ(Picture("Canvas/Effects"), "sfx-off");
    EXPECT_TRUE(SoundManager::SoundOn());
    EXPECT_EQ(SoundManager::musicSource()->Volume(), 1.0f);
    Press("Canvas/Click");
    EXPECT_FALSE(VoicesOf("Sounds/click").empty()) << "clicks keep sounding";
}

TEST_F(Controls, SwitchesShowTheStateTheyFindOnANewScreen) {
    Open();
    Press("Canvas/Music");
    Press("Canvas/Effects");
    // Nobody has touched the buttons of this second screen, so their "off" pictures can only come
    // from SoundManager's flags.
    Open();
    EXPECT_EQ(Picture("Canvas/Music"), "music-off");
    EXPECT_EQ(Picture("Canvas/Effects"), "sfx-off");
    SoundManager::PlayPodiumSong();
    EXPECT_EQ(Picture("Canvas/Music"), "music-off") << "a song change does not touch the switch";
}

TEST_F(Controls, AClickPlaysAtTheCurrentEffectsVolumeAndCounts) {
    Open();
    // The count starts at 4, not 0, so the two presses below make it 5 and then 6.
    EXPECT_EQ(SoundManager::NrClickuri(), 4);
    Press("Canvas/Click");
    EXPECT_EQ(SoundManager::NrClickuri(), 5);
    ASSERT_EQ(VoicesOf("Sounds/click").size(), 1u);
    EXPECT_EQ(VoicesOf("Sounds/click").back().volume, 1.0f);
    // SoundVolume() hands out a reference. The next press must pick up the new value by itself,
    // since nothing else is called in between; each press adds a voice, and back() is the latest.
    SoundManager::SoundVolume() = 0.35f;
    Press("Canvas/Click");
    EXPECT_EQ(SoundManager::NrClickuri(), 6);
    ASSERT_EQ(VoicesOf("Sounds/click").size(), 2u);
    EXPECT_EQ(VoicesOf("Sounds/click").back().volume, 0.35f);
    EXPECT_TRUE(VoicesOf("Sounds/click").back().playing);
}

TEST_F(Controls, AStoredEffectsVolumeReachesTheClickAtStart) {
    rt().Prefs().SetFloat("SoundVolume", 0.6f);
    Open();
    // No press comes first: the source already has the stored volume once the screen has started.
    EXPECT_EQ(Comp<AudioSource>("Canvas/Click")->Volume(), 0.6f);
}

TEST_F(Controls, ATapOnTheButtonGoesThroughTheWiring) {
    Open();
    Tap({540, 960});  // every control sits at the centre; the last one (the click button) is on top
    EXPECT_EQ(SoundManager::NrClickuri(), 5);
}

}  // namespace
}  // namespace pp::test
