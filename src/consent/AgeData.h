#pragma once

#include <string>

#include "platform/Backend.h"
#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/Resources.h"
#include "platform/Routine.h"

namespace pp {

class AdMob;
class ConsentQuestion;
class Dropdown;
class GameObject;
class RichText;
template <class C> class TypeBuilder;

// The age gate. The first time the game runs it asks for the date of birth with three dropdowns
// (year, month, day; entry 0 of each is its placeholder), turns it into an age in whole years,
// stores it under "Age" and decides from it whether the user counts as underage. On every launch,
// once the age is known (asked now or stored before), it starts the ad manager, lets the banner
// show and removes itself with its panels. Cancel counts as underage for good. A grown-up who has
// not yet said whether ads may be personalised is asked that first (ConsentQuestion), once: the ad
// manager starts only after the answer.
//
// It also answers for the user's age status, which decides how the game treats advertising and
// privacy: the ads keep it (AgeStatus), since every request reads it; only the gate writes it.
// Every launch starts not active, age 0, not underage. While it asks, the gate keeps the back key.
class AgeData : public Component {
public:
    AgeData();

    Ref<GameObject> agePanel;
    Ref<Dropdown> yearDropdown;
    Ref<Dropdown> monthDropdown;
    Ref<Dropdown> dayDropdown;
    Ref<GameObject> incorrectPanel;  // shown instead when OK is pressed with part of the date missing
    Ref<RichText> incorrectText;
    int ageCutoff = 13;       // years; below it a user counts as underage (the build's setting by default)
    Ref<AdMob> adMobManager;  // kept for scene data; the gate finds the active manager itself
    Ref<ConsentQuestion> consentQuestion;  // asked of a grown-up before the ads start; none: no consent
    AudioClip buttonSFX;

    static bool& IsActive();    // the gate is up and waiting for an answer (the age, then a grown-up's consent)
    static int& Age();          // whole years, as the gate last computed or loaded it
    static bool& IsUnderage();  // Age below the gate's cutoff
    static constexpr const char* ageKey = "Age";

    // The chosen date; while a part is not chosen, today's stands in for it.
    int Year() const;
    int Month() const;
    int Day() const;

    void OnPressOk();
    void OnPressCancel();
    void PlayButtonSFX();
    // "Select a year", "Select a month and day", ...: what is still missing.
    std::string GenerateIncorrectMessage() const;
    std::string IncorrectMessageKey() const;  // "agegate.missing.year-day": the catalogue's key of it
    // Rebuilds the day list for the chosen (or current) year and month; the day goes back to the
    // placeholder. The argument is the changed dropdown's value and is not used.
    void GenerateDayDropDown(int changedValue = 0);
    // Reads a stored age and finishes at once (true), or shows the panel (false).
    bool Load();
    // Writes the settings through to storage, starts the ad manager, lets the banner show and
    // destroys the gate's object.
    void RemovePanel();

    // Whole years from the birth date to `now`. A birthday counts from its first moment; one on
    // 29 February counts from 28 February in years without that day. A birth date after `now`
    // gives -1.
    static int AgeOn(const LocalDateTime& now, int year, int month, int day);

    static void Bind(TypeBuilder<AgeData>& t);
    void Start() override;
    void OnDestroy() override;
    bool OnBackKey() override { return asking_; }

private:
    Routine PlayButtonSFXCo();
    // The age is known: the consent question when a grown-up still owes its answer, then the end.
    void Finish();
    bool asking_ = false;  // a panel was shown and no answer has removed the gate yet
};

}  // namespace pp
