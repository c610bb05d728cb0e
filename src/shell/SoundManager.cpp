#include "shell/SoundManager.h"

#include <cstdio>
#include <exception>

#include "ads/BannerAddControl.h"
#include "consent/AgeData.h"
#include "consent/SettingsMenu.h"
#include "platform/GameObject.h"
#include "platform/Runtime.h"
#include "platform/Settings.h"

namespace pp {

void SoundManager::Awake() {
    SoundManager* live = instance.Get();
    if (live && live != this) {
        // A later scene brought its own manager; the first one keeps the music going.
        DestroyImmediate(gameObject());
        return;
    }
    instance = this;
    DontDestroyOnLoad(gameObject());
}

void SoundManager::Start() {
    Application::SetTargetFrameRate(kFrameRate);

    const AppInfo& app = Application::Info();
    LinkRate = app.storeHost + "/store/apps/details?id=" + app.identifier;
    LinkMore = app.storeHost + "/store/apps/developer?id=" + UrlEncode(app.maker);
    LinkPolicy = app.webHost + "/privacy.html";

    try {
        if (Settings::HasKey("MusicVolume")) MusicVolume = Settings::GetFloat("MusicVolume", 1.0f);
        if (Settings::HasKey("SoundVolume")) SoundVolume = Settings::GetFloat("SoundVolume", 1.0f);
    } catch (const std::exception& e) {
        Debug::Log(std::string("SoundManager: could not read the stored volumes: ") + e.what());
    }

    musicSource = GetComponent<AudioSource>();
    if (musicSource) musicSource->SetVolume(MusicVolume);
    DontDestroyOnLoad(gameObject());
}

void SoundManager::Update() {
    if (!Input::BackKeyDown()) return;
    if (AgeData::IsActive) return;
    if (SettingsMenu::IsOpen) {
        if (auto* panel = FindObjectOfType<SettingsMenu>()) panel->CloseSettings();
        return;
    }
    if (GameObject* rate = GameObject::Find("Rate")) {
        rate->SetActive(false);
        return;
    }
    // A scene without the exit dialog gives the key nothing to do.
    GameObject* menu = GameObject::Find(kExitDialogPath);
    GameObject* dialog = menu ? menu->GetChild(0) : nullptr;
    if (!dialog) return;
    dialog->SetActive(true);
    BannerAddControl::HideBanner2();
}

void SoundManager::SwitchSong(const char* path, bool podium) {
    // Without a manager in the loaded scenes there is nothing to play on; the track choice
    // still counts, so the next song change behaves as it would with music.
    if (AudioSource* player = musicSource.Get()) {
        player->Stop();
        player->clip = Resources::LoadClip(path);
        player->SetVolume(MusicVolume);
        player->Play();
    }
    SceneMusic = podium;
}

void SoundManager::PlayNormalSong() {
    if (!SceneMusic) return;
    SwitchSong(kMainSong, false);
}

void SoundManager::PlayPodiumSong() { SwitchSong(kPodiumSong, true); }

void SoundManager::ChangeSound() {
    if (AudioSource* player = musicSource.Get()) player->SetVolume(SoundOn ? 0.5f : 0.0f);
}

void SoundManager::ChangeMusicVolume() {
    if (AudioSource* player = musicSource.Get()) player->SetVolume(MusicVolume);
}

void SoundManager::ResetForTesting() {
    ActiveAds = true;
    musicSource = nullptr;
    instance = nullptr;
    SoundOn = true;
    efxSoundOn = true;
    MusicVolume = 1.0f;
    SoundVolume = 1.0f;
    LinkRate.clear();
    LinkMore.clear();
    LinkPolicy.clear();
    NrClickuri = 4;
    SceneMusic = false;
}

std::string SoundManager::UrlEncode(const std::string& text) {
    std::string out;
    for (unsigned char ch : text) {
        bool plain = (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z') || (ch >= '0' && ch <= '9') || ch == '-' ||
                     ch == '_' || ch == '.' || ch == '~';
        if (plain) {
            out += static_cast<char>(ch);
        } else {
            char buf[4];
            std::snprintf(buf, sizeof buf, "%%%02X", ch);
            out += buf;
        }
    }
    return out;
}

}  // namespace pp
