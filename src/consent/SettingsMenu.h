#pragma once

#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "platform/Component.h"
#include "platform/Object.h"

namespace pp {

class Button;
class Dropdown;
class GameObject;
class RichText;
class Slider;
class Toggle;
template <class C> class TypeBuilder;

// The settings panel: music and sound volumes, the privacy policy for the user's age group, and
// the advertising consent (a yes/no pair of toggles, a withdraw button with its confirmation).
// While it is open the banner is hidden. Consent changes are stored at once and apply to the next
// ad request. Users recorded as underage cannot reach the consent controls. Each opening starts on
// the main page. The back key closes it.
class SettingsMenu : public Component {
public:
    Ref<Slider> MusicSlider;
    Ref<Slider> SoundSlider;
    Ref<RichText> privacyPolicy;
    Ref<Button> PrivacySettings;  // to the consent page; not for underage users
    Ref<Button> WithdrawConsent;  // to the confirmation; only while consent is given
    Ref<Toggle> YesConsent;
    Ref<Toggle> NoConsent;
    Ref<Button> YesWithdrawConsent;         // confirms the withdrawal
    std::vector<Ref<Button>> soundButtons;  // kept for scene data; the panel does not use them
    Ref<GameObject> settingsPanel;          // the main page
    std::vector<Ref<GameObject>> nonSettingsPanels;
    Ref<Button> buttonDefaultClosePolicy;  // the privacy page's way back as an opening shows it
    Ref<Button> buttonMenuClosePolicy;     // its other way back, hidden at each opening
    Ref<Dropdown> languageList;            // the shipped languages, each by its own name

    static constexpr const char* kUnderageText = "Privacy Policy/Underage";
    static constexpr const char* kOverageText = "Privacy Policy/Overage";
    // The privacy text for the player's age in a language: Privacy Policy/<code>/..., English
    // (the top of the folder) where that language has none.
    static std::optional<std::string> PrivacyText(bool underage, const std::string& language);

    // Whether a settings panel is open, on any screen of the launch.
    struct State {
        bool IsOpen = false;
    };
    static bool IsOpen();

    // Closes the panel (its object goes inactive).
    void CloseSettings();

    static void Bind(TypeBuilder<SettingsMenu>& t);
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void Update() override;
    double UpdateDueIn() const override;
    bool OnBackKey() override;

private:
    void SetConsent(bool value);
    void UpdateWithdrawUI();
    void ShowVolumes();
    void ShowPrivacyText();
    void ShowLanguages();
    // What the language list shows follows from: the language spoken, one held, choices dropped.
    static std::tuple<int, std::string, int> LanguageShown();
    std::tuple<int, std::string, int> shownLanguage_;  // as last shown
};

}  // namespace pp
