// The age gate: the birth date asked once and turned into an age around birthdays, the cutoff,
// Cancel, the lists of years, months and days, the incomplete-date messages, and what the gate
// leaves behind (storage, the ad manager started, the banner, itself gone).
#include "ConsentFixture.h"
#include "platform/Language.h"
#include "platform/testing/MoWriter.h"
#include "platform/AudioSource.h"

namespace pp::test {
namespace {

// Drives the age gate through its real widgets and checks the result on several sides: the static
// AgeData state, the stored settings and the requests the fake ad backend received. A test sets
// the clock and any assets first, then launches, because the gate builds its lists from the clock
// as it starts. Reinstall gives a launch with no stored answer, while Restart keeps the data
// folder. Both put a new FakeAds in place, so the requests counted afterwards belong to the latest
// launch.
class AgeGate : public ConsentFixture {};

// Each row is a first launch at its own clock time, answered through the dropdowns. The age is the
// difference in years, less one while the birthday is still ahead: on 15 March 2026 a birth on 16
// March 2013 gives 12, at 23:59:59.999 too.
TEST_F(AgeGate, AgesAroundBirthdaysAtAFixedTime) {
    struct Case {
        const char* what;
        LocalDateTime now;
        int year, month, day;
        int age;
    };
    // Someone born on 29 February turns a year older on 28 February when the year has no 29th: 13
    // on 28 February 2025. In 2024 the 29th exists, so the 28th still gives 11. A birth date after
    // today gives -1, which is stored like any other age.
    const Case cases[] = {
        {"birthday today", {2026, 3, 15, 10, 30, 0, 0}, 2013, 3, 15, 13},
        {"birthday today, its first moment", {2026, 3, 15, 0, 0, 0, 0}, 2013, 3, 15, 13},
        {"birthday tomorrow", {2026, 3, 15, 23, 59, 59, 999}, 2013, 3, 16, 12},
        {"birthday yesterday", {2026, 3, 15, 10, 30, 0, 0}, 2013, 3, 14, 13},
        {"birthday later in the year", {2026, 3, 15, 10, 30, 0, 0}, 2013, 12, 1, 12},
        {"29 February, non-leap year, on 28 February", {2025, 2, 28, 8, 0, 0, 0}, 2012, 2, 29, 13},
        {"29 February, non-leap year, the day before", {2025, 2, 27, 23, 0, 0, 0}, 2012, 2, 29, 12},
        {"29 February, leap year, on 28 February", {2024, 2, 28, 8, 0, 0, 0}, 2012, 2, 29, 11},
        {"29 February, leap year, on the day", {2024, 2, 29, 8, 0, 0, 0}, 2012, 2, 29, 12},
        {"born today", {2026, 3, 15, 10, 30, 0, 0}, 2026, 3, 15, 0},
        {"a date in the future", {2026, 3, 15, 10, 30, 0, 0}, 2026, 3, 16, -1},
        {"the oldest year offered", {2026, 3, 15, 10, 30, 0, 0}, 1927, 1, 1, 99},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The clock goes first because Reinstall launches the game, and the year list starts at
        // the current year.
        backend.SetNow(c.now);
        Reinstall();
        ASSERT_TRUE(Shown(kAgePanel));
        Answer(c.year, c.month, c.day);
        const bool underage = c.age < 13;
        EXPECT_EQ(AgeData::Age(), c.age);
        // StoredInt returns -99 for a missing key, so the -1 of a future date cannot be mistaken
        // for nothing stored.
        EXPECT_EQ(StoredInt("Age"), c.age);
        EXPECT_EQ(AgeData::IsUnderage(), underage);
        EXPECT_EQ(StoredInt("AdConsent"), underage ? 0 : 1) << "a child has none; a grown-up the yes Answer gave";
        EXPECT_EQ(Stored("AdConsentAnswered"), !underage) << "only a grown-up is asked";
        // The count is asserted first, since the loop below would pass without checking anything
        // if no request had been sent.
        ASSERT_EQ(fake->Requests().size(), 2u) << "the banner and the interstitial";
        for (const auto& sent : fake->Requests()) {
            EXPECT_EQ(sent.request.ChildDirected(), std::optional<bool>(underage));
            // Npa tells whether the request carries the "npa" extra. The grown-ups here all answer
            // yes to personalised ads, so it is present exactly for the underage rows.
            EXPECT_EQ(Npa(sent.request), underage);
        }
    }
}

// The build's cutoff applies when the scene leaves ageCutoff out, and a scene value replaces it.
// An age equal to the cutoff is no longer underage: with 16, a birth in 2011 gives 15 and is
// underage, and one in 2010 gives 16 and is not.
TEST_F(AgeGate, TheCutoffComesFromTheBuildUnlessTheSceneSetsItsOwn) {
    struct Case {
        const char* what;
        int buildCutoff;
        std::string gate;
        int bornYear;  // birthday on 1 January: the age is 2026 minus this
        bool underage;
    };
    const Case cases[] = {
        {"default 13: twelve", 13, "", 2014, true},
        {"default 13: thirteen", 13, "", 2013, false},
        {"a build with 16: fifteen", 16, "", 2011, true},
        {"a build with 16: sixteen", 16, "", 2010, false},
        {"a scene with 18 in a build with 13: seventeen", 13, R"("components": [{"type": "AgeData", "ageCutoff": 18}])",
         2009, true},
        {"a scene with 18 in a build with 13: eighteen", 13, R"("components": [{"type": "AgeData", "ageCutoff": 18}])",
         2008, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The old runtime ends before the build's cutoff changes, so the new value is in place
        // when Reinstall starts the next one.
        runtime.reset();
        app.ageCutoff = c.buildCutoff;
        Reinstall(c.gate);
        Answer(c.bornYear, 1, 1);
        EXPECT_EQ(AgeData::Age(), 2026 - c.bornYear);
        EXPECT_EQ(AgeData::IsUnderage(), c.underage);
    }
}

TEST_F(AgeGate, CancelMakesTheUserUnderageForGoodAndTheGateAsksOnce) {
    LaunchGame();
    ASSERT_TRUE(Shown(kAgePanel));
    EXPECT_TRUE(AgeData::IsActive());
    Choose(1990, 5, 5);  // a date chosen and then cancelled counts for nothing
    AnswerCancel();
    EXPECT_EQ(AgeData::Age(), 0);
    EXPECT_TRUE(AgeData::IsUnderage());
    EXPECT_FALSE(AgeData::IsActive());
    EXPECT_EQ(StoredInt("Age"), 0);
    EXPECT_EQ(StoredInt("AdConsent"), 0);
    EXPECT_EQ(FindAnyByPath(kGate), nullptr) << "the gate removed itself";

    // The data folder is kept, so the age 0 stored by Cancel has to settle this launch without the
    // panel.
    Restart();
    EXPECT_EQ(FindAnyByPath(kGate), nullptr) << "a later launch finishes at once";
    EXPECT_FALSE(AgeData::IsActive());
    EXPECT_TRUE(AgeData::IsUnderage());
    EXPECT_TRUE(AdMob::IsInitialized());
    for (const auto& sent : fake->Requests()) {
        EXPECT_EQ(sent.request.ChildDirected(), std::optional<bool>(true));
        EXPECT_TRUE(Npa(sent.request));
    }
    EXPECT_FALSE(backend.LogContains("Exception"));
}

TEST_F(AgeGate, AStoredAgeSkipsThePanelOnEveryLaterLaunch) {
    struct Case {
        int stored;
        bool underage;
    };
    // 13 and 12 lie on either side of the default cutoff. 0 shows that a stored zero counts as an
    // answer and not as a missing age.
    for (const Case& c : {Case{13, false}, Case{40, false}, Case{12, true}, Case{0, true}}) {
        SCOPED_TRACE(c.stored);
        Reinstall();
        // 1 January is already past on 15 March 2026, so the difference in years is the exact age:
        // 2026 - 12 = 2014 gives 12.
        Answer(2026 - c.stored, 1, 1);
        ASSERT_EQ(StoredInt("Age"), c.stored);
        backend.SetNow({2040, 1, 1, 12, 0, 0, 0});  // years later: the stored age is not recomputed
        Restart();
        EXPECT_EQ(FindAnyByPath(kGate), nullptr);
        EXPECT_EQ(AgeData::Age(), c.stored);
        EXPECT_EQ(AgeData::IsUnderage(), c.underage);
        // Restart clears the log, so this line must come from the launch that skipped the panel.
        EXPECT_TRUE(backend.LogContains("AdMob initialized"));
        // Without the clock put back, the next row's birth year would be counted from 2040 and
        // give an age 14 years too high.
        backend.SetNow({2026, 3, 15, 10, 30, 0, 0});
    }
}

TEST_F(AgeGate, AnAnswerIsWrittenToStorageTheAdsStartAndTheBannerShows) {
    LaunchGame();
    EXPECT_TRUE(Banner().Hidden()) << "hidden while the gate is up";
    EXPECT_EQ(fake->Requests().size(), 0u) << "nothing is asked for before the age is known";
    Answer(1990, 6, 1);
    // Born on 1 June 1990, the player is still 35 on 15 March 2026. OnDisk opens the file afresh,
    // so a value held only in the running game's memory would not pass.
    EXPECT_EQ(OnDisk().GetInt("Age", -1), 35) << "on disk before any quit";
    EXPECT_TRUE(AdMob::IsInitialized());
    EXPECT_FALSE(Banner().Hidden());
    // An unhidden banner still has nothing to show until its load ends, so the test finishes the
    // load by hand before it looks at the backend's visible flag.
    fake->FinishLoad(fake->Last(AdFormat::Banner));
    Step();
    EXPECT_TRUE(fake->Last(AdFormat::Banner).visible);
    EXPECT_FALSE(Banner().Hidden());
    EXPECT_EQ(FindAnyByPath(kGate), nullptr);
    ExpectCleanLog();
}

TEST_F(AgeGate, TheYearListIsAHundredYearsNewestFirstAndTheMonthsComeFromTheLanguageSpoken) {
    std::map<std::string, std::string> german;
    const char* names[] = {"Januar", "Februar", "März", "April", "Mai", "Juni", "Juli", "August", "September",
                           "Oktober", "November", "Dezember"};
    // The catalogue keys run from month.1 to month.12, while the array counts from 0.
    for (int m = 1; m <= 12; ++m) german["month." + std::to_string(m)] = names[m - 1];
    backend.assets().AddFile("Locale/languages.txt", "en\nde\n");
    backend.assets().AddFile("Locale/de.mo", MoFileBytes(german));
    // The C library's names are not the game's: a locale may not be installed.
    backend.SetMonthNames({"janvier", "février", "mars", "avril", "mai", "juin", "juillet", "août", "septembre",
                           "octobre", "novembre", "décembre", ""});
    // The language files are added before this call and the language is chosen after it.
    // LaunchGame then keeps the same runtime, where Restart would throw it away.
    rt();
    ASSERT_TRUE(Language::Use("de"));
    LaunchGame();
    const auto& years = Comp<Dropdown>(kYear)->options;
    // One placeholder row and the hundred years from 2026 down to 1927.
    ASSERT_EQ(years.size(), 101u);
    EXPECT_EQ(years.front(), "Year");
    EXPECT_EQ(years[1], "2026");
    EXPECT_EQ(years[2], "2025");
    EXPECT_EQ(years.back(), "1927");
    const auto& months = Comp<Dropdown>(kMonth)->options;
    ASSERT_EQ(months.size(), 13u) << "the twelve months after the list's first row";
    EXPECT_EQ(months[0], "Month");
    // With the placeholder in row 0, a month's row is its number: row 3 is March.
    EXPECT_EQ(months[3], "März");
    EXPECT_EQ(months[12], "Dezember");
    for (const char* d : {"Year", "Month", "Day"}) EXPECT_EQ(Comp<Dropdown>(kAgePanel + "/Card/" + d)->Value(), 0) << d;
}

TEST_F(AgeGate, TheDayListFollowsTheChosenYearAndMonth) {
    LaunchGame();
    auto* year = Comp<Dropdown>(kYear);
    auto* month = Comp<Dropdown>(kMonth);
    auto* day = Comp<Dropdown>(kDay);
    // Row 0 is the placeholder, so 2026 is row 1, 2024 is row 3 and 1927 is row 100.
    auto yearIndex = [&](int y) { return 2026 - y + 1; };
    EXPECT_EQ(day->options.size(), 1u + 31) << "nothing chosen yet: the days of this month (March 2026)";
    EXPECT_EQ(day->options[0], "Day");
    EXPECT_EQ(day->options[31], "31");
    struct Case {
        int year, month;
        size_t days;
    };
    for (const Case& c :
         {Case{2023, 2, 28}, Case{2024, 2, 29}, Case{2025, 4, 30}, Case{2025, 1, 31}, Case{1900 + 27, 2, 28}}) {
        SCOPED_TRACE(std::to_string(c.year) + "-" + std::to_string(c.month));
        year->SetValue(yearIndex(c.year));
        month->SetValue(c.month);
        EXPECT_EQ(day->options.size(), 1 + c.days);
        EXPECT_EQ(day->options.back(), std::to_string(c.days));
    }
    // The loop left February 1927 chosen. Day 15 exists in March as well, yet it is dropped: any
    // change of month clears the day, even one that would still fit.
    day->SetValue(15);
    month->SetValue(3);
    EXPECT_EQ(day->Value(), 0) << "a new month resets the day to the placeholder";
    day->SetValue(29);
    month->SetValue(2);  // 1927: 28 days
    EXPECT_EQ(day->Value(), 0);
    // February is still chosen, so the year alone takes the list from 28 days to 29.
    year->SetValue(yearIndex(2024));
    EXPECT_EQ(day->options.size(), 1u + 29) << "a new year rebuilds the list too";

    // A day chosen before any month: this month's days; the month chosen afterwards rebuilds them.
    backend.SetNow({2026, 2, 10, 9, 0, 0, 0});
    Reinstall();
    // Reinstall built a new scene, so the dropdowns are looked up again: the year, month and day
    // pointers above belong to the launch that ended.
    EXPECT_EQ(Comp<Dropdown>(kDay)->options.size(), 1u + 28);
    Comp<Dropdown>(kDay)->SetValue(28);
    Comp<Dropdown>(kMonth)->SetValue(4);
    EXPECT_EQ(Comp<Dropdown>(kDay)->options.size(), 1u + 30);
    EXPECT_EQ(Comp<Dropdown>(kDay)->Value(), 0);
}

TEST_F(AgeGate, AnIncompleteDateSaysWhatIsMissingAndLeadsBack) {
    struct Case {
        bool year, month, day;  // chosen
        const char* message;
    };
    const Case cases[] = {
        {false, true, true, "Select a year"},
        {true, false, true, "Select a month"},
        {true, true, false, "Select a day"},
        {false, false, true, "Select a year and month"},
        {false, true, false, "Select a year and day"},
        {true, false, false, "Select a month and day"},
        {false, false, false, "Select a year, month and day"},
    };
    LaunchGame();
    // One launch serves all rows, because Back returns to the same panel and each row sets all
    // three lists. The day is set last, since a change of year or month would reset it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        Comp<Dropdown>(kYear)->SetValue(c.year ? 20 : 0);
        Comp<Dropdown>(kMonth)->SetValue(c.month ? 3 : 0);
        Comp<Dropdown>(kDay)->SetValue(c.day ? 7 : 0);
        // The message is checked at its source first and then, after OK, as the text the panel
        // shows.
        EXPECT_EQ(Gate()->GenerateIncorrectMessage(), c.message);
        Click(kOk);
        EXPECT_FALSE(Shown(kAgePanel));
        EXPECT_TRUE(Shown(kIncorrect));
        EXPECT_EQ(Comp<RichText>(kMessage)->text, c.message);
        EXPECT_TRUE(AgeData::IsActive());
        EXPECT_FALSE(Stored("Age"));
        EXPECT_FALSE(AdMob::IsInitialized());
        Click(kIncorrectBack);
        EXPECT_TRUE(Shown(kAgePanel));
        EXPECT_FALSE(Shown(kIncorrect));
        EXPECT_EQ(Comp<Dropdown>(kYear)->Value(), c.year ? 20 : 0) << "the choices made are kept";
    }
}

TEST_F(AgeGate, TheBackKeyChangesNothingWhileThePanelIsUp) {
    LaunchGame();
    Choose(2001, 7, 9);
    Tap({540, 680});  // the year list open over the panel
    // If the tap missed the list, the test stops here instead of passing without an open list.
    ASSERT_TRUE(Comp<Dropdown>(kYear)->Expanded());
    for (int i = 0; i < 3; ++i) Back();
    StepSeconds(2);
    EXPECT_TRUE(AgeData::IsActive());
    EXPECT_TRUE(Shown(kAgePanel));
    EXPECT_FALSE(Shown(kIncorrect));
    EXPECT_FALSE(Shown(kPanel));
    EXPECT_FALSE(SettingsMenu::IsOpen());
    EXPECT_EQ(Comp<Dropdown>(kMonth)->Value(), 7);
    EXPECT_EQ(Comp<Dropdown>(kDay)->Value(), 9);
    EXPECT_FALSE(Stored("Age"));
    EXPECT_TRUE(Banner().Hidden());
    EXPECT_EQ(fake->Requests().size(), 0u);
}

TEST_F(AgeGate, TheClickSoundPlaysOnItsOwnObjectAndGoesAfterItsLength) {
    LaunchGame();
    // An incomplete date keeps the gate alive, so its SFX child can be followed to its end. An
    // answer that finished the gate would take the child with it.
    Click(kOk);  // nothing chosen: the incomplete-date panel
    GameObject* sfx = Object(kGate)->FindChild("SFX");
    ASSERT_NE(sfx, nullptr);
    auto* player = sfx->GetComponent<AudioSource>();
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->clip.path, "Sounds/click");
    EXPECT_TRUE(player->IsPlaying());
    // The fixture registers the click as 0.2 seconds long. The extra kDt steps past the moment of
    // removal, 0.3 seconds after the click.
    StepSeconds(0.2 + 0.1 + kDt);
    EXPECT_EQ(Object(kGate)->FindChild("SFX"), nullptr) << "gone after the clip and a tenth of a second";
}

TEST_F(AgeGate, AGateLeftUnansweredNoLongerHoldsTheScreen) {
    LaunchGame();
    ASSERT_TRUE(AgeData::IsActive());
    // The new scene has no gate of its own, so the active state can be cleared only by the old
    // gate going away.
    AddScene("Elsewhere", R"({"objects": [{"name": "Canvas"}]})");
    Load("Elsewhere");
    Step();
    EXPECT_FALSE(AgeData::IsActive()) << "the back key must not stay ignored for the rest of the run";
    EXPECT_FALSE(Stored("Age")) << "and the next launch asks again";
}

}  // namespace
}  // namespace pp::test
