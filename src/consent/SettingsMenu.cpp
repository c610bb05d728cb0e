#include "consent/SettingsMenu.h"

#include <string>

#include "ads/AdMob.h"
#include "consent/AgeData.h"
#include "consent/BannerSwitch.h"
#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/Registry.h"
#include "platform/Resources.h"
#include "platform/RichText.h"
#include "platform/Runtime.h"
#include "platform/Settings.h"
#include "platform/Slider.h"
#include "platform/Toggle.h"
#include "shell/SoundManager.h"

namespace pp {

bool SettingsMenu::IsOpen() { return Service<State>().IsOpen; }

void SettingsMenu::CloseSettings() { gameObject()->SetActive(false); }

bool SettingsMenu::OnBackKey() {
    CloseSettings();
    return true;
}

void SettingsMenu::ShowVolumes() {
    SoundSlider->SetValueWithoutNotify(SoundManager::SoundVolume());
    MusicSlider->SetValueWithoutNotify(SoundManager::MusicVolume());
}

void SettingsMenu::UpdateWithdrawUI() {
    const bool consent = AdMob::AdConsent();
    YesConsent->SetIsOnWithoutNotify(consent);
    NoConsent->SetIsOnWithoutNotify(!consent);
    WithdrawConsent->interactable = consent && !AgeData::IsUnderage();
}

void SettingsMenu::SetConsent(bool value) {
    // A grown-up's choice here is an answer to the consent question. An underage user never has
    // consent, whatever a control says.
    AdMob::AnswerAdConsent(value && !AgeData::IsUnderage());
    UpdateWithdrawUI();
}

void SettingsMenu::OnEnable() {
    UpdateWithdrawUI();
    PrivacySettings->interactable = !AgeData::IsUnderage();
    const char* path = AgeData::IsUnderage() ? kUnderageText : kOverageText;
    std::optional<std::string> text = Resources::LoadText(path);
    if (!text) Debug::Log(std::string("No privacy text at ") + path);
    privacyPolicy->text = text.value_or("");
    // Volumes may have been changed elsewhere since the last opening.
    ShowVolumes();
    SetBannerHidden(true);
    Service<State>().IsOpen = true;
}

void SettingsMenu::Start() {
    ShowVolumes();
    Ref<SettingsMenu> self(this);
    MusicSlider->onValueChanged.AddListener("SettingsMenu.Music", [](float v) {
        SoundManager::MusicVolume() = v;
        SoundManager::ChangeMusicVolume();
        Settings::SetFloat("MusicVolume", v);
    });
    SoundSlider->onValueChanged.AddListener("SettingsMenu.Sound", [](float v) {
        SoundManager::SoundVolume() = v;
        Settings::SetFloat("SoundVolume", v);
    });
    // The two toggles are one choice: switching one on decides, and a tap on the one that is
    // already on leaves it on (the choice stays as it is).
    YesConsent->onValueChanged.AddListener("SettingsMenu.Yes", [self](bool on) {
        if (SettingsMenu* menu = self.Get()) on ? menu->SetConsent(true) : menu->UpdateWithdrawUI();
    });
    NoConsent->onValueChanged.AddListener("SettingsMenu.No", [self](bool on) {
        if (SettingsMenu* menu = self.Get()) on ? menu->SetConsent(false) : menu->UpdateWithdrawUI();
    });
    YesWithdrawConsent->onClick.AddListener("SettingsMenu.Withdraw", [self] {
        if (SettingsMenu* menu = self.Get()) menu->SetConsent(false);
    });
}

void SettingsMenu::OnDisable() {
    if (Button* b = buttonDefaultClosePolicy.Get()) b->gameObject()->SetActive(true);
    if (Button* b = buttonMenuClosePolicy.Get()) b->gameObject()->SetActive(false);
    if (GameObject* main = settingsPanel.Get()) main->SetActive(true);
    for (const Ref<GameObject>& page : nonSettingsPanels)
        if (GameObject* p = page.Get()) p->SetActive(false);
    SetBannerHidden(false);
    Service<State>().IsOpen = false;
    // Volumes moved while the panel was open reach storage now, not on every step of a drag.
    Settings::Save();
}

void SettingsMenu::Bind(TypeBuilder<SettingsMenu>& t) {
    t.Field("MusicSlider", &SettingsMenu::MusicSlider)
        .Field("SoundSlider", &SettingsMenu::SoundSlider)
        .Field("privacyPolicy", &SettingsMenu::privacyPolicy)
        .Field("PrivacySettings", &SettingsMenu::PrivacySettings)
        .Field("WithdrawConsent", &SettingsMenu::WithdrawConsent)
        .Field("YesConsent", &SettingsMenu::YesConsent)
        .Field("NoConsent", &SettingsMenu::NoConsent)
        .Field("YesWithdrawConsent", &SettingsMenu::YesWithdrawConsent)
        .Field("soundButtons", &SettingsMenu::soundButtons)
        .Field("settingsPanel", &SettingsMenu::settingsPanel)
        .Field("nonSettingsPanels", &SettingsMenu::nonSettingsPanels)
        .Field("buttonDefaultClosePolicy", &SettingsMenu::buttonDefaultClosePolicy)
        .Field("buttonMenuClosePolicy", &SettingsMenu::buttonMenuClosePolicy)
        .Method("CloseSettings", &SettingsMenu::CloseSettings);
}

}  // namespace pp
