// The one persistent sound manager: music, volumes, switches, links and the frame-rate cap.
#include "ShellFixture.h"

namespace pp::test {
namespace {

// Starts scenes that hold a sound manager and checks its static state together with the voices the
// fake audio output records. Launch loads one such scene and runs a frame, so preferences and
// build settings that the manager reads at its start must be set before it. The later tests load a
// second manager, change songs and switches, and make the same calls with no manager at all.
// Stopped voices stay in the recorded list, which is how a restart is told from a melody that
// simply went on.
class Manager : public ShellFixture {
protected:
    void Launch(const std::string& extra = "") {
        AddScene("Start", ManagerScene(extra));
        Load("Start");
        Step();
    }
};

TEST_F(Manager, AFirstLaunchPlaysTheMainMelodyAtFullVolumeAndCapsTheFrameRate) {
    Launch();
    EXPECT_EQ(Application::TargetFrameRate(), 24);
    EXPECT_EQ(SoundManager::MusicVolume(), 1.0f);
    EXPECT_EQ(SoundManager::SoundVolume(), 1.0f);
    auto music = PlayingMusic();
    ASSERT_EQ(music.size(), 1u);
    EXPECT_EQ(music[0].clip, "Sounds/melodie-principala");
    EXPECT_EQ(music[0].volume, 1.0f);
    EXPECT_TRUE(music[0].loop);
    EXPECT_EQ(SoundManager::NrClickuri(), 4);
    EXPECT_TRUE(SoundManager::ActiveAds());
}

TEST_F(Manager, StoredVolumesAreUsedAndAbsentOnesStayAtOne) {
    struct Case {
        std::optional<float> music, sound;
        float expectMusic, expectSound;
    };
    // An empty optional means the key is absent and the volume must be 1. The last row stores 0.0,
    // which has to be kept as silence and not taken for a missing value.
    const Case cases[] = {{0.25f, std::nullopt, 0.25f, 1.0f}, {std::nullopt, 0.4f, 1.0f, 0.4f}, {0.0f, 0.7f, 0.0f, 0.7f}};
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(n);
        runtime.reset();  // each case a launch of its own, on the same data folder
        // The data folder outlives the reset, so without this the 0.25 stored by the first row
        // would still be there in the second, which expects 1.
        rt().Prefs().DeleteKey("MusicVolume");
        rt().Prefs().DeleteKey("SoundVolume");
        if (c.music) rt().Prefs().SetFloat("MusicVolume", *c.music);
        if (c.sound) rt().Prefs().SetFloat("SoundVolume", *c.sound);
        const std::string name = "Start" + std::to_string(++n);
        AddScene(name, ManagerScene());
        Load(name);
        Step();
        EXPECT_EQ(SoundManager::MusicVolume(), c.expectMusic);
        EXPECT_EQ(SoundManager::SoundVolume(), c.expectSound);
        ASSERT_TRUE(SoundManager::musicSource());
        EXPECT_EQ(SoundManager::musicSource()->Volume(), c.expectMusic);
    }
}

TEST_F(Manager, AFailingSettingsStoreIsLoggedAndTheDefaultsStay) {
    rt().Prefs().SetFloat("MusicVolume", 0.3f);
    // Reads fail only after 0.3 has been stored, so a music volume of 1 below shows that the
    // default was used and not the stored value.
    rt().Prefs().FailReadsForTesting("settings store is gone");
    Launch();
    EXPECT_TRUE(backend.LogContains("settings store is gone"));
    // The failure must be dealt with inside the manager's start and not end it: the links and the
    // music source checked below are still set up.
    EXPECT_FALSE(backend.LogContains("Exception in"));
    EXPECT_EQ(SoundManager::MusicVolume(), 1.0f);
    EXPECT_EQ(SoundManager::LinkRate(), "https://play.google.com/store/apps/details?id=org.petalpress.game");
    EXPECT_TRUE(SoundManager::musicSource());
}

TEST_F(Manager, TheLinksComeFromTheBuildSettings) {
    // Set before Launch, because the manager builds its links from these values as it starts.
    app.identifier = "org.example.dress";
    app.maker = "Mia & Co Studio";
    app.storeHost = "https://store.example";
    app.webHost = "https://web.example";
    Launch();
    EXPECT_EQ(SoundManager::LinkRate(), "https://store.example/store/apps/details?id=org.example.dress");
    // The maker's name is percent-encoded: spaces become %20 and "&" becomes %26, as a bare "&"
    // would end the id parameter after "Mia ".
    EXPECT_EQ(SoundManager::LinkMore(), "https://store.example/store/apps/developer?id=Mia%20%26%20Co%20Studio");
    EXPECT_EQ(SoundManager::LinkPolicy(), "https://web.example/privacy.html");
}

TEST_F(Manager, OneManagerLivesAcrossLoadsAndADuplicateRemovesItself) {
    Launch();
    SoundManager* first = SoundManager::instance().Get();
    ASSERT_NE(first, nullptr);
    const size_t voices = backend.audio().Voices().size();
    AddScene("Other", ManagerScene(R"({"name": "Thing"})"));
    Load("Other");
    Step(2);
    EXPECT_EQ(SoundManager::instance().Get(), first);
    // An equal count, stopped voices included, means the second manager did not even briefly start
    // a melody.
    EXPECT_EQ(backend.audio().Voices().size(), voices) << "the duplicate never started its music";
    auto music = PlayingMusic();
    ASSERT_EQ(music.size(), 1u);
    EXPECT_EQ(music[0].order, 0) << "the first melody goes on without a restart";
    int managers = 0;
    // Looking through the roots is enough because the manager sits on a root object; "Thing" below
    // proves that the second scene did load.
    for (GameObject* root : Runtime::Current().Roots())
        if (root->GetComponent<SoundManager>()) ++managers;
    EXPECT_EQ(managers, 1);
    EXPECT_NE(GameObject::Find("Thing"), nullptr);
}

TEST_F(Manager, TheMainMelodyIsNotRestartedButThePodiumMelodyAlwaysIs) {
    Launch();
    SoundManager::PlayNormalSong();
    // One voice in all: asking for the melody that is already playing starts nothing.
    EXPECT_EQ(VoicesOf("Sounds/melodie-principala").size(), 1u);
    SoundManager::PlayPodiumSong();
    SoundManager::PlayPodiumSong();
    auto podium = VoicesOf("Sounds/melodie-podium");
    // Two calls give two voices, the first of them stopped, so the podium melody began again from
    // a new voice.
    ASSERT_EQ(podium.size(), 2u);
    EXPECT_FALSE(podium[0].playing);
    EXPECT_TRUE(podium[1].playing);
    EXPECT_TRUE(SoundManager::PodiumSongIsCurrent());
    SoundManager::PlayNormalSong();
    auto main = VoicesOf("Sounds/melodie-principala");
    // The main melody's second voice: coming back from another track does start it anew.
    ASSERT_EQ(main.size(), 2u);
    EXPECT_TRUE(main[1].playing);
    EXPECT_EQ(PlayingMusic().size(), 1u);
    EXPECT_FALSE(SoundManager::PodiumSongIsCurrent());
}

TEST_F(Manager, TheMusicSwitchGivesHalfOrNothingAndSongChangesUseTheVolume) {
    rt().Prefs().SetFloat("MusicVolume", 0.8f);
    Launch();
    SoundManager::SoundOn() = false;
    // Setting the flag alone is not enough; ChangeSound applies it to the source. The volume goes
    // 0.8, 0 (off), 0.8 (song change), 0.5 (on), 0.3 (set by hand).
    SoundManager::ChangeSound();
    EXPECT_EQ(SoundManager::musicSource()->Volume(), 0.0f);
    SoundManager::PlayPodiumSong();
    EXPECT_EQ(SoundManager::musicSource()->Volume(), 0.8f) << "a song change ignores the switch";
    SoundManager::SoundOn() = true;
    SoundManager::ChangeSound();
    EXPECT_EQ(SoundManager::musicSource()->Volume(), 0.5f);
    EXPECT_EQ(PlayingMusic().at(0).volume, 0.5f);
    SoundManager::MusicVolume() = 0.3f;
    // MusicVolume() only holds the number; this call passes it on to the playing source.
    SoundManager::ChangeMusicVolume();
    EXPECT_EQ(PlayingMusic().at(0).volume, 0.3f);
}

TEST_F(Manager, SongsWithoutAManagerChangeOnlyTheTrack) {
    AddScene("Empty", R"({"objects": [{"name": "Nothing"}]})");
    Load("Empty");
    Step();
    // With no manager there is no music source, so these calls must do without one: the current
    // track is still noted, and no voice starts.
    SoundManager::PlayPodiumSong();
    SoundManager::ChangeSound();
    SoundManager::ChangeMusicVolume();
    EXPECT_TRUE(SoundManager::PodiumSongIsCurrent());
    EXPECT_TRUE(backend.audio().Voices().empty());
}

}  // namespace
}  // namespace pp::test
