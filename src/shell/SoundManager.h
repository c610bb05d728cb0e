#pragma once

#include <string>

#include "platform/AudioSource.h"
#include "platform/Component.h"
#include "platform/Object.h"

namespace pp {

// The one persistent object of the shell: background music, volumes, sound switches, the
// outbound links, the click counter and the frame-rate cap. Its state is one for the whole launch,
// whichever manager is live.
class SoundManager : public Component {
public:
    struct State {
        Ref<AudioSource> musicSource;
        Ref<SoundManager> instance;
        bool SoundOn = true;
        bool efxSoundOn = true;
        float MusicVolume = 1.0f;
        float SoundVolume = 1.0f;
        std::string LinkRate;
        std::string LinkMore;
        std::string LinkPolicy;
        bool SceneMusic = false;  // the podium melody is the current track
    };

    static Ref<AudioSource>& musicSource();
    static Ref<SoundManager>& instance();
    static bool& SoundOn();
    static bool& efxSoundOn();
    static float& MusicVolume();
    static float& SoundVolume();
    static std::string& LinkRate();
    static std::string& LinkMore();
    static std::string& LinkPolicy();
    // The ads' master switch and the clicks counted since the last interstitial: the ads keep
    // them (AdPacing), the shell counts and reads them under these names.
    static bool& ActiveAds();
    static int& NrClickuri();

    static constexpr const char* kMainSong = "Sounds/melodie-principala";
    static constexpr const char* kPodiumSong = "Sounds/melodie-podium";
    static constexpr int kFrameRate = 24;

    // Back to the main melody, only when the podium melody is the current track.
    static void PlayNormalSong();
    // The podium melody from its beginning, every time.
    static void PlayPodiumSong();
    // Music switch on: 0.5; off: silent.
    static void ChangeSound();
    static void ChangeMusicVolume();

    // Whether the podium melody is the current track.
    static bool PodiumSongIsCurrent();

    static std::string UrlEncode(const std::string& text);

    void Awake() override;
    void Start() override;

private:
    static void SwitchSong(const char* path, bool podium);
};

}  // namespace pp
