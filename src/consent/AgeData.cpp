/*
 * Settles the player's age, stores it and holds the ads back until that is done. Start tries Load
 * first; without a stored age it fills the three lists and waits for OnPressOk or OnPressCancel. A
 * loaded or entered age goes through Finish, which may put the consent question in between, while
 * Cancel goes straight to RemovePanel, the common exit that saves, starts the ads and destroys the
 * gate. IsActive lives in the shared AgeStatus service and tells other code that the gate is
 * waiting; asking_ is this object's own record of it.
 */
#include "consent/AgeData.h"

#include <algorithm>
#include <charconv>
#include <tuple>
#include <vector>

#include "ads/AdMob.h"
#include "ads/AgeStatus.h"
#include "consent/BannerSwitch.h"
#include "consent/ConsentQuestion.h"
#include "platform/AudioSource.h"
#include "platform/Calendar.h"
#include "platform/Dropdown.h"
#include "platform/GameObject.h"
#include "platform/Language.h"
#include "platform/Registry.h"
#include "platform/RichText.h"
#include "platform/Runtime.h"
#include "platform/Settings.h"

namespace pp {

namespace {
// Start adds and OnDestroy removes the listeners under this one name, so the two must match.
constexpr const char* kDayListener = "GenerateDayDropDown";
constexpr int kYearsOffered = 100;
}  // namespace

bool& AgeData::IsActive() { return Service<AgeStatus>().IsActive; }

int& AgeData::Age() { return Service<AgeStatus>().Age; }

bool& AgeData::IsUnderage() { return Service<AgeStatus>().IsUnderage; }

AgeData::AgeData() {
    if (Runtime::Exists()) ageCutoff = Application::Info().ageCutoff;
}

// The placeholder, a row out of range or text that is not wholly a number falls back to the
// current year, so a day list can be built before a year is chosen.
int AgeData::Year() const {
    const Dropdown& d = *yearDropdown;
    if (d.Value() != 0 && d.Value() < static_cast<int>(d.options.size())) {
        const std::string& text = d.options[static_cast<size_t>(d.Value())];
        int year = 0;
        auto r = std::from_chars(text.data(), text.data() + text.size(), year);
        if (r.ec == std::errc{} && r.ptr == text.data() + text.size()) return year;
    }
    return Application::Now().year;
}

// The row index is itself the month number, because row 0 is the placeholder; the names must stay
// in calendar order.
int AgeData::Month() const {
    int v = monthDropdown->Value();
    return v != 0 ? v : Application::Now().month;
}

int AgeData::Day() const {
    int v = dayDropdown->Value();
    return v != 0 ? v : Application::Now().day;
}

int AgeData::AgeOn(const LocalDateTime& now, int year, int month, int day) {
    int age = now.year - year;
    // This year's birthday: the birth date moved on by `age` years, kept inside its month.
    int birthdayDay = std::min(day, Calendar::DaysInMonth(now.year, month));
    // Compares month first, then day. Born 29 February 2012: on 27 February 2025 the birthday is
    // taken as the 28th, (2, 27) is less than (2, 28), and 13 drops to 12; a day later it stays
    // 13.
    if (std::tie(now.month, now.day) < std::tie(month, birthdayDay)) --age;
    return age;
}

void AgeData::Start() {
    // Comes before Load, which can run through to RemovePanel and show the banner again; the other
    // order would leave it hidden.
    SetBannerHidden(true);
    if (Load()) return;
    IsActive() = true;
    asking_ = true;

    // Scene data names each list's first row by its key: what it asks for, in the language spoken.
    for (Dropdown* list : {yearDropdown.Get(), monthDropdown.Get(), dayDropdown.Get()})
        if (!list->options.empty()) list->options[0] = Language::Text(list->options[0]);

    const int thisYear = Application::Now().year;
    std::vector<std::string> years;
    // Newest first, the current year included: in 2025 the rows run from 2025 down to 1926.
    for (int y = thisYear; y > thisYear - kYearsOffered; --y) years.push_back(std::to_string(y));
    yearDropdown->AddOptions(years);

    std::vector<std::string> months;
    for (const std::string& name : Application::MonthNames())
        if (!name.empty()) months.push_back(name);
    monthDropdown->AddOptions(months);

    // The listeners hold a Ref instead of a bare pointer, so a change reported after the gate has
    // gone does nothing.
    Ref<AgeData> self(this);
    auto regenerate = [self](int v) {
        if (AgeData* gate = self.Get()) gate->GenerateDayDropDown(v);
    };
    yearDropdown->onValueChanged.AddListener(kDayListener, regenerate);
    monthDropdown->onValueChanged.AddListener(kDayListener, regenerate);
    GenerateDayDropDown(0);
}

bool AgeData::Load() {
    if (Settings::HasKey(ageKey)) {
        Age() = Settings::GetInt(ageKey, 0);
        IsUnderage() = Age() < ageCutoff;
        Finish();
        return true;
    }
    agePanel->SetActive(true);
    return false;
}

void AgeData::GenerateDayDropDown(int) {
    Dropdown& days = *dayDropdown;
    // Selects the placeholder before the rows are cut, so the selection never points past the end
    // of the list.
    days.SetValue(0);
    if (days.options.size() > 1) days.options.resize(1);
    std::vector<std::string> list;
    for (int d = 1; d <= Calendar::DaysInMonth(Year(), Month()); ++d) list.push_back(std::to_string(d));
    days.AddOptions(list);
    days.RefreshShownValue();
}

std::string AgeData::IncorrectMessageKey() const {
    std::string key = "agegate.missing";
    const char* sep = ".";
    // The first missing part is joined with a dot, later ones with a dash: year and day missing
    // give "agegate.missing.year-day". With nothing missing the bare prefix comes back.
    for (const auto& [list, name] : {std::pair{yearDropdown.Get(), "year"}, {monthDropdown.Get(), "month"}, {dayDropdown.Get(), "day"}})
        if (list->Value() == 0) {
            key += sep;
            key += name;
            sep = "-";
        }
    return key;
}

std::string AgeData::GenerateIncorrectMessage() const { return Language::Text(IncorrectMessageKey()); }

void AgeData::OnPressOk() {
    if (yearDropdown->Value() == 0 || monthDropdown->Value() == 0 || dayDropdown->Value() == 0) {
        agePanel->SetActive(false);
        incorrectText->SetKey(IncorrectMessageKey());
        incorrectPanel->SetActive(true);
        return;
    }
    Age() = AgeOn(Application::Now(), Year(), Month(), Day());
    Settings::SetInt(ageKey, Age());
    IsUnderage() = Age() < ageCutoff;
    // A new age is a new player: consent is asked afresh (a child's never).
    AdMob::ResetAdConsentKey();
    // Finish decides through ConsentQuestion::Needed, so IsUnderage and the consent reset must
    // both be done by now.
    Finish();
}

void AgeData::OnPressCancel() {
    Age() = 0;
    // The stored 0 makes HasKey true on later launches, so Load does not show the panel again.
    Settings::SetInt(ageKey, 0);
    IsUnderage() = true;
    AdMob::ResetAdConsentKey();
    RemovePanel();
}

void AgeData::Finish() {
    ConsentQuestion* asks = consentQuestion.Get();
    if (!asks || !ConsentQuestion::Needed()) {
        RemovePanel();
        return;
    }
    agePanel->SetActive(false);
    // Needed on the way from Load, where Start returns without setting either flag; after
    // OnPressOk both are already true.
    IsActive() = true;
    asking_ = true;
    Ref<AgeData> self(this);
    asks->Ask([self] {
        if (AgeData* gate = self.Get()) gate->RemovePanel();
    });
}

void AgeData::RemovePanel() {
    Settings::Save();
    IsActive() = false;
    // Cleared before Destroy, so OnDestroy does not treat the gate as unanswered.
    asking_ = false;
    if (AdMob* manager = FindObjectOfType<AdMob>()) manager->Initialize();
    SetBannerHidden(false);
    Destroy(gameObject());
}

void AgeData::PlayButtonSFX() { StartCoroutine(PlayButtonSFXCo()); }

Routine AgeData::PlayButtonSFXCo() {
    GameObject& sfx = gameObject()->CreateChild("SFX");
    Ref<GameObject> object(&sfx);
    AudioSource& player = sfx.AddComponent<AudioSource>();
    player.clip = buttonSFX;
    player.Play();
    co_await WaitForSeconds{buttonSFX.length + 0.1};
    // NOTE: when the gate goes first (OK, Cancel) the sound object goes with it.
    if (GameObject* go = object.Get()) Destroy(go);
}

void AgeData::OnDestroy() {
    if (Dropdown* d = yearDropdown.Get()) d->onValueChanged.RemoveListeners(kDayListener);
    if (Dropdown* d = monthDropdown.Get()) d->onValueChanged.RemoveListeners(kDayListener);
    // A gate that goes unanswered (its scene was left) no longer holds the screen.
    if (asking_) IsActive() = false;
}

void AgeData::Bind(TypeBuilder<AgeData>& t) {
    t.Field("agePanel", &AgeData::agePanel)
        .Field("yearDropdown", &AgeData::yearDropdown)
        .Field("monthDropdown", &AgeData::monthDropdown)
        .Field("dayDropdown", &AgeData::dayDropdown)
        .Field("incorrectPanel", &AgeData::incorrectPanel)
        .Field("incorrectText", &AgeData::incorrectText)
        .Field("ageCutoff", &AgeData::ageCutoff)
        .Field("adMobManager", &AgeData::adMobManager)
        .Field("buttonSFX", &AgeData::buttonSFX)
        .Field("consentQuestion", &AgeData::consentQuestion)
        .Method("OnPressOk", &AgeData::OnPressOk)
        .Method("OnPressCancel", &AgeData::OnPressCancel)
        .Method("PlayButtonSFX", &AgeData::PlayButtonSFX)
        .Method("GenerateDayDropDown", &AgeData::GenerateDayDropDown);
}

}  // namespace pp
