#pragma once

#include <string>

#include "platform/AudioSource.h"
#include "platform/Component.h"
#include "platform/Object.h"

namespace pp {

// The one persistent object of the shell: background music, volumes, sound switches, the
// outbound links, the click counter and the frame-rate cap. Its state is process-wide.
class SoundManager : public Component {
public:
    inline static bool ActiveAds = true;
    inline static Ref<AudioSource> musicSource;
    inline static Ref<SoundManager> instance;
    inline static bool SoundOn = true;
    inline static bool efxSoundOn = true;
    inline static float MusicVolume = 1.0f;
    inline static float SoundVolume = 1.0f;
    inline static std::string LinkRate;
    inline static std::string LinkMore;
    inline static std::string LinkPolicy;
    inline static int NrClickuri = 4;

    static constexpr const char* kMainSong = "Sounds/melodie-principala";
    static constexpr const char* kPodiumSong = "Sounds/melodie-podium";
    static constexpr int kFrameRate = 24;
    static constexpr const char* kExitDialogPath = "Canvas/Background/MenuClose";

    // Back to the main melody, only when the podium melody is the current track.
    static void PlayNormalSong();
    // The podium melody from its beginning, every time.
    static void PlayPodiumSong();
    // Music switch on: 0.5; off: silent.
    static void ChangeSound();
    static void ChangeMusicVolume();

    // Whether the podium melody is the current track.
    static bool PodiumSongIsCurrent() { return SceneMusic; }
    // Back to the values of a fresh launch; for tests that run many launches in one process.
    static void ResetForTesting();

    static std::string UrlEncode(const std::string& text);

    void Awake() override;
    void Start() override;
    // The back key, the same on every screen: the age gate ignores it; otherwise it closes the
    // settings panel or the rate dialog, or opens the exit dialog.
    void Update() override;
    double UpdateDueIn() const override { return kNotDue; }  // the back key is input: it wakes a frame

private:
    static void SwitchSong(const char* path, bool podium);
    inline static bool SceneMusic = false;
};

}  // namespace pp
