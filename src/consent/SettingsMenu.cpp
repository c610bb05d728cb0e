#include "consent/SettingsMenu.h"

#include <algorithm>
#include <string>

#include "ads/AdMob.h"
#include "consent/AgeData.h"
#include "consent/BannerSwitch.h"
#include "platform/Button.h"
#include "platform/Dropdown.h"
#include "platform/GameObject.h"
#include "platform/Language.h"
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

std::optional<std::string> SettingsMenu::PrivacyText(bool underage, const std::string& language) {
    const std::string english = underage ? kUnderageText : kOverageText;
    if (language != Language::kEnglish) {
        const std::string own = "Privacy Policy/" + language + english.substr(english.find('/'));
        if (std::optional<std::string> text = Resources::LoadText(own)) return text;
    }
    std::optional<std::string> text = Resources::LoadText(english);
    if (!text) Debug::LogWarning("No privacy text at " + english);
    return text;
}

void SettingsMenu::ShowPrivacyText() { privacyPolicy->text = PrivacyText(AgeData::IsUnderage(), Language::Code()).value_or(""); }

void SettingsMenu::ShowLanguages() {
    Dropdown* list = languageList.Get();
    if (!list) return;
    const std::vector<std::string>& shipped = Language::Shipped();
    list->ClearOptions();
    for (const std::string& code : shipped) list->options.push_back(Language::NameOf(code));
    // A language whose files are still coming shows as chosen, its bar under the list.
    const std::string& shown = Language::Held().empty() ? Language::Code() : Language::Held();
    const auto at = std::find(shipped.begin(), shipped.end(), shown);
    list->SetValueWithoutNotify(at == shipped.end() ? 0 : static_cast<int>(at - shipped.begin()));
    shownLanguage_ = LanguageShown();
}

std::tuple<int, std::string, int> SettingsMenu::LanguageShown() {
    return {Language::Generation(), Language::Held(), Language::CannotComeCount()};
}

// A language held until its files came is spoken now, or was dropped: the list and the privacy
// text follow.
void SettingsMenu::Update() {
    if (shownLanguage_ == LanguageShown()) return;
    ShowLanguages();
    ShowPrivacyText();
}

double SettingsMenu::UpdateDueIn() const { return shownLanguage_ == LanguageShown() ? kNotDue : 0; }

void SettingsMenu::SetConsent(bool value) {
    // A grown-up's choice here is an answer to the consent question. An underage user never has
    // consent, whatever a control says.
    AdMob::AnswerAdConsent(value && !AgeData::IsUnderage());
    UpdateWithdrawUI();
}

void SettingsMenu::OnEnable() {
    UpdateWithdrawUI();
    PrivacySettings->interactable = !AgeData::IsUnderage();
    ShowPrivacyText();
    ShowLanguages();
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
    // A volume let go is kept at once: a page may be closed, or a phone may end the game, before
    // the panel is.
    MusicSlider->onReleased.AddListener("SettingsMenu.MusicKept", [](float) { Settings::Save(); });
    SoundSlider->onReleased.AddListener("SettingsMenu.SoundKept", [](float) { Settings::Save(); });
    // The two toggles are one choice: switching one on decides, and a tap on the one that is
    // already on leaves it on (the choice stays as it is).
    YesConsent->onValueChanged.AddListener("SettingsMenu.Yes", [self](bool on) {
        if (SettingsMenu* menu = self.Get()) on ? menu->SetConsent(true) : menu->UpdateWithdrawUI();
    });
    NoConsent->onValueChanged.AddListener("SettingsMenu.No", [self](bool on) {
        if (SettingsMenu* menu = self.Get()) on ? menu->SetConsent(false) : menu->UpdateWithdrawUI();
    });
    if (Dropdown* list = languageList.Get())
        list->onValueChanged.AddListener("SettingsMenu.Language", [self](int chosen) {
            const std::vector<std::string>& shipped = Language::Shipped();
            if (chosen < 0 || static_cast<size_t>(chosen) >= shipped.size()) return;
            // Kept at once, as a volume let go is; every text, voice and picture follows.
            if (Language::Choose(shipped[static_cast<size_t>(chosen)])) Settings::Save();
            if (SettingsMenu* menu = self.Get()) menu->ShowPrivacyText();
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
    // Volumes set without a drag (by the keyboard, a script) reach storage now; a drag is kept
    // when it ends, never at each of its steps.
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
        .Field("languageList", &SettingsMenu::languageList)
        .Method("CloseSettings", &SettingsMenu::CloseSettings);
}

}  // namespace pp
