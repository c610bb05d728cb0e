/*
 * Holds the sound state that every scene shares and drives the one music player. Awake lets a
 * single manager survive scene changes, and Start builds the links, reads the stored volumes and
 * picks up the player. After that the static methods work on the shared state from anywhere, and
 * do without the player when there is none.
 */
#include "shell/SoundManager.h"

#include <cstdio>
#include <exception>

#include "ads/AdPacing.h"
#include "platform/GameObject.h"
#include "platform/Runtime.h"
#include "platform/Settings.h"
#include "platform/Voice.h"

namespace pp {

namespace {
// The state lives in a service rather than in the component, so the static accessors work before
// any manager has woken, on the defaults in State.
SoundManager::State& Shared() { return Service<SoundManager::State>(); }
}  // namespace

Ref<AudioSource>& SoundManager::musicSource() { return Shared().musicSource; }
Ref<SoundManager>& SoundManager::instance() { return Shared().instance; }
bool& SoundManager::SoundOn() { return Shared().SoundOn; }
bool& SoundManager::efxSoundOn() { return Shared().efxSoundOn; }
float& SoundManager::MusicVolume() { return Shared().MusicVolume; }
float& SoundManager::SoundVolume() { return Shared().SoundVolume; }
std::string& SoundManager::LinkRate() { return Shared().LinkRate; }
std::string& SoundManager::LinkMore() { return Shared().LinkMore; }
std::string& SoundManager::LinkPolicy() { return Shared().LinkPolicy; }
bool& SoundManager::ActiveAds() { return Service<AdPacing>().ActiveAds; }
int& SoundManager::NrClickuri() { return Service<AdPacing>().NrClickuri; }
bool SoundManager::PodiumSongIsCurrent() { return Shared().SceneMusic; }

void SoundManager::Awake() {
    SoundManager* live = instance().Get();
    // The second test lets the live manager itself pass; only a different one gives way.
    if (live && live != this) {
        // A later scene brought its own manager; the first one keeps the music going.
        DestroyImmediate(gameObject());
        // Nothing of this object may be touched from here on, as it has just been destroyed.
        return;
    }
    instance() = this;
    // Spoken lines are effects: at their volume, and silent while they are switched off.
    Voice::SetLoudness([] { return SoundManager::efxSoundOn() ? SoundManager::SoundVolume() : 0.0f; });
    DontDestroyOnLoad(gameObject());
}

void SoundManager::Start() {
    Application::SetTargetFrameRate(kFrameRate);

    State& s = Shared();
    const AppInfo& app = Application::Info();
    s.LinkRate = app.storeHost + "/store/apps/details?id=" + app.identifier;
    s.LinkMore = app.storeHost + "/store/apps/developer?id=" + UrlEncode(app.maker);
    s.LinkPolicy = app.webHost + "/privacy.html";

    try {
        // A missing key leaves the shared value as it is. If the second read throws, the music
        // volume already read is kept.
        if (Settings::HasKey("MusicVolume")) s.MusicVolume = Settings::GetFloat("MusicVolume", 1.0f);
        if (Settings::HasKey("SoundVolume")) s.SoundVolume = Settings::GetFloat("SoundVolume", 1.0f);
    } catch (const std::exception& e) {
        Debug::LogWarning(std::string("SoundManager: could not read the stored volumes: ") + e.what());
    }

    s.musicSource = GetComponent<AudioSource>();
    // Comes after the reads above, so the player starts at the stored volume.
    if (s.musicSource) s.musicSource->SetVolume(s.MusicVolume);
    DontDestroyOnLoad(gameObject());
}

void SoundManager::SwitchSong(const char* path, bool podium) {
    // Without a manager in the loaded scenes there is nothing to play on; the track choice
    // still counts, so the next song change behaves as it would with music.
    State& s = Shared();
    if (AudioSource* player = s.musicSource.Get()) {
        player->Stop();
        // The clip is exchanged between Stop and Play, so the new song starts from its beginning.
        player->clip = Resources::LoadClip(path);
        player->SetVolume(s.MusicVolume);
        player->Play();
    }
    s.SceneMusic = podium;
}

void SoundManager::PlayNormalSong() {
    // When the main song is already the current track, going on would start it over.
    if (!Shared().SceneMusic) return;
    SwitchSong(kMainSong, false);
}

void SoundManager::PlayPodiumSong() { SwitchSong(kPodiumSong, true); }

void SoundManager::ChangeSound() {
    if (AudioSource* player = musicSource().Get()) player->SetVolume(SoundOn() ? 0.5f : 0.0f);
}

void SoundManager::ChangeMusicVolume() {
    if (AudioSource* player = musicSource().Get()) player->SetVolume(MusicVolume());
}

std::string SoundManager::UrlEncode(const std::string& text) {
    std::string out;
    // Bytes are taken as unsigned so that those above 127 fail the range tests and print as two
    // hex digits: the UTF-8 letter é becomes "%C3%A9", a space "%20".
    for (unsigned char ch : text) {
        bool plain = (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z') || (ch >= '0' && ch <= '9') || ch == '-' ||
                     ch == '_' || ch == '.' || ch == '~';
        if (plain) {
            out += static_cast<char>(ch);
        } else {
            // Exactly enough for the percent sign, two hex digits and the closing zero.
            char buf[4];
            std::snprintf(buf, sizeof buf, "%%%02X", ch);
            out += buf;
        }
    }
    return out;
}

}  // namespace pp
