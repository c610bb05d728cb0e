// The settings panel: what an underage and an adult user can reach, consent given, refused and
// withdrawn (in the stored key and in the next ad request), the volumes, every opening on the main
// page with the banner hidden meanwhile, and the links of the privacy text.
#include "ConsentFixture.h"
#include "platform/AudioSource.h"
#include "platform/Language.h"
#include "platform/ScrollView.h"
#include "shell/SoundManager.h"
#include "platform/testing/MoWriter.h"

namespace pp::test {
namespace {

// Drives the settings panel with simulated taps and direct component calls, and checks the outcome
// in the widgets, the settings held in memory, the settings on disk and the ad requests the fake
// network records. A test first answers the age question with a birth date, because the age group
// decides which privacy text is shown and whether the privacy settings can be reached. Privacy
// settings and links then wait behind the parental gate, so a test that wants the far side calls
// PassGrownUps after the tap. Replacement texts and language files go into the assets before the
// launch that uses them.
const std::string kMain = kPanel + "/Main";
const std::string kPolicy = kPanel + "/Policy";
const std::string kConsent = kPanel + "/Consent";
const std::string kWithdraw = kPanel + "/Withdraw";
const std::string kText = kPolicy + "/View/Text";

class Settings_ : public ConsentFixture {
protected:
    // The asserts pin the state the consent tests start from: an adult whose consent is already
    // on. A failed ASSERT returns only from this helper, so the calling test still runs on.
    void AdultWithConsent() {
        LaunchGame();
        Answer(1990, 6, 1);
        ASSERT_FALSE(AgeData::IsUnderage());
        ASSERT_TRUE(AdMob::AdConsent());
    }
    // Whether a birth date counts as underage depends on the cutoff and the current date, so the
    // assert checks that premise before a test builds on it.
    void Underage() {
        LaunchGame();
        Answer(2016, 6, 1);
        ASSERT_TRUE(AgeData::IsUnderage());
    }
    SettingsMenu& Menu() { return *Comp<SettingsMenu>(kPanel); }
    // The privacy settings, reached as a grown-up reaches them: through the parental gate.
    void OpenPrivacySettings() {
        // The click only raises the question; the consent page appears after the pass. Call this
        // with the panel open on its main page and an adult playing, since the button is dimmed
        // for a child.
        Click(kMain + "/Privacy");
        PassGrownUps();
    }
    bool Usable(const std::string& path) { return Comp<Button>(path)->Usable(); }
    // Two languages besides English, German with a privacy text of its own (returned).
    std::string AddGermanAndPolish() {
        // The order here is the order of the dropdown: English is 0, German 1 and Polish 2. The
        // tests choose languages by these numbers, so a new language belongs at the end.
        backend.assets().AddFile("Locale/languages.txt", "en\nde\npl\n");
        // Each catalogue carries the language's own name, which is where the list gets "Deutsch"
        // and "Polski", and a title that shows at a glance which language is spoken.
        backend.assets().AddFile("Locale/de.mo",
                                 MoFileBytes({{"settings.title", "Einstellungen"}, {"language.de", "Deutsch"}}));
        backend.assets().AddFile("Locale/pl.mo", MoFileBytes({{"settings.title", "Ustawienia"}, {"language.pl", "Polski"}}));
        const std::string germanText = "Für Kinder: <link=\"https://example.org/kids\">mehr</link>.";
        // Only the children's text is added, so a test that expects it must answer as a child.
        // Polish gets no text at all, which leaves a case for the fallback to English.
        backend.assets().AddText("Privacy Policy/de/Underage", germanText);
        return germanText;
    }
    // The next banner request, as the banner would make it after its current ad.
    const AdRequest& NextBannerRequest() {
        // Request adds an entry to the fake's record and the last entry is handed back by
        // reference. Read it before making another request.
        Banner().Request();
        return fake->Requests().back().request;
    }
    // The centre of the first laid-out piece of the privacy text that says `words`.
    Vec2 WhereTextSays(const std::string& words) {
        auto* text = Comp<RichText>(kText);
        // The layout uses the text's present place on screen, so a position found before a scroll
        // is stale afterwards and has to be looked up again.
        auto layout = text->LayOut(Object(kText)->ScreenRect(), backend.Fonts());
        // The words must equal a whole run, and the text is laid out word by word: "policy" finds
        // the second word of a link that reads "our policy".
        for (const auto& run : layout.runs)
            if (run.text == words) return {run.rect.x + run.rect.w / 2, run.rect.y + run.rect.h / 2};
        // ASSERT macros cannot be used in a function that returns a value. The failure is recorded
        // and the test goes on with a default position, so later failures in the same test may
        // only follow from this one.
        ADD_FAILURE() << "the text has no '" << words << "'";
        return {};
    }
};

TEST_F(Settings_, AnUnderageUserReadsTheChildrensTextAndCannotReachTheConsent) {
    Underage();
    OpenSettings();
    EXPECT_TRUE(SettingsMenu::IsOpen());
    EXPECT_TRUE(Shown(kMain));
    EXPECT_TRUE(Banner().Hidden());
    EXPECT_FALSE(Usable(kMain + "/Privacy"));
    EXPECT_FALSE(Usable(kConsent + "/Withdraw"));
    EXPECT_FALSE(Comp<Toggle>(kConsent + "/Yes")->IsOn());
    EXPECT_TRUE(Comp<Toggle>(kConsent + "/No")->IsOn());
    EXPECT_EQ(Comp<RichText>(kText)->text, kUnderageText);
    TapOn(kMain + "/Privacy");  // the dimmed button opens nothing
    EXPECT_TRUE(Shown(kMain));
    EXPECT_FALSE(Shown(kConsent));
    // Even a consent control reached some other way gives no consent to a child.
    Comp<Toggle>(kConsent + "/Yes")->SetIsOn(true);
    // SetIsOn goes round both the dimmed button and the parental gate, so here it is the handling
    // behind the toggle that has to refuse a child.
    EXPECT_FALSE(AdMob::AdConsent());
    EXPECT_EQ(StoredInt("AdConsent"), 0);
}

TEST_F(Settings_, AnAdultWithdrawsConsentThroughTheConfirmation) {
    AdultWithConsent();
    OpenSettings();
    EXPECT_TRUE(Usable(kMain + "/Privacy"));
    EXPECT_EQ(Comp<RichText>(kText)->text, kOverageText);
    OpenPrivacySettings();
    ASSERT_TRUE(Shown(kConsent));
    EXPECT_TRUE(Comp<Toggle>(kConsent + "/Yes")->IsOn());
    EXPECT_FALSE(Comp<Toggle>(kConsent + "/No")->IsOn());
    EXPECT_TRUE(Usable(kConsent + "/Withdraw"));
    Click(kConsent + "/Withdraw");
    ASSERT_TRUE(Shown(kWithdraw));
    Click(kWithdraw + "/No");  // changing one's mind keeps the consent
    EXPECT_TRUE(AdMob::AdConsent());
    Click(kConsent + "/Withdraw");
    Click(kWithdraw + "/Yes");
    EXPECT_TRUE(Shown(kConsent));
    EXPECT_FALSE(AdMob::AdConsent());
    EXPECT_EQ(StoredInt("AdConsent"), 0);
    // The default of -1 makes a key that is missing on disk fail the check; a default of 0 would
    // look like a stored refusal.
    EXPECT_EQ(OnDisk().GetInt("AdConsent", -1), 0) << "stored at once";
    EXPECT_FALSE(Comp<Toggle>(kConsent + "/Yes")->IsOn());
    EXPECT_TRUE(Comp<Toggle>(kConsent + "/No")->IsOn());
    EXPECT_FALSE(Usable(kConsent + "/Withdraw"));
    EXPECT_TRUE(Npa(NextBannerRequest()));
}

TEST_F(Settings_, ConsentSwitchedOffAndOnReachesTheKeyAndTheNextRequest) {
    AdultWithConsent();
    // Counted before any toggle is touched. The loop compares against it after each tap to show
    // that a change of consent sends no request by itself.
    const size_t first = fake->Requests().size();
    OpenSettings();
    OpenPrivacySettings();
    auto* yes = Comp<Toggle>(kConsent + "/Yes");
    auto* no = Comp<Toggle>(kConsent + "/No");
    // The trailing underscore keeps this type from hiding the fixture's Step().
    struct Step_ {
        const char* toggle;
        bool consent;
    };
    // Consent starts on and goes off, off, on, on, off. The second tap of each pair lands on the
    // toggle that is already lit, which must not switch it off and leave neither choice lit.
    for (const Step_& s :
         {Step_{"No", false}, Step_{"No", false}, Step_{"Yes", true}, Step_{"Yes", true}, Step_{"No", false}}) {
        SCOPED_TRACE(std::string("tap ") + s.toggle);
        TapOn(kConsent + "/" + s.toggle);
        EXPECT_EQ(AdMob::AdConsent(), s.consent);
        EXPECT_EQ(StoredInt("AdConsent"), s.consent ? 1 : 0);
        EXPECT_EQ(yes->IsOn(), s.consent) << "a tap on the lit toggle leaves the choice as it is";
        EXPECT_EQ(no->IsOn(), !s.consent);
        EXPECT_EQ(fake->Requests().size(), first) << "the current ads keep their requests";
    }
    const AdRequest& withoutConsent = NextBannerRequest();
    EXPECT_TRUE(Npa(withoutConsent));
    // Refusing consent does not make an adult a child: the flag must be present and false, and an
    // unset one would fail this comparison.
    EXPECT_EQ(withoutConsent.ChildDirected(), std::optional<bool>(false));
    TapOn(kConsent + "/Yes");
    EXPECT_FALSE(Npa(NextBannerRequest()));
    TapOn(kConsent + "/No");
    // The choice lasts: the next launch starts with it.
    Restart();
    EXPECT_FALSE(AdMob::AdConsent());
    // Without this check an empty list would let the loop below pass having looked at nothing.
    ASSERT_FALSE(fake->Requests().empty());
    for (const auto& sent : fake->Requests()) EXPECT_TRUE(Npa(sent.request));
}

// The language list names each language in its own words; a choice speaks at once, reaches the
// privacy text (English where a language has none of its own) and is kept for the next launch.
TEST_F(Settings_, TheLanguageListSpeaksTheChoiceAtOnceAndKeepsIt) {
    const std::string germanText = AddGermanAndPolish();
    Underage();
    OpenSettings();
    Dropdown& list = *Comp<Dropdown>(kMain + "/Language");
    EXPECT_EQ(list.options, (std::vector<std::string>{"English", "Deutsch", "Polski"}));
    EXPECT_EQ(list.Value(), 0);
    const std::string title = kMain + "/Title";
    EXPECT_EQ(Comp<Text>(title)->Shown(), "Settings");

    // All the files are at hand in this test, so the choice takes effect without a wait. The next
    // test covers files that are still on their way.
    list.SetValue(1);
    Step();
    EXPECT_EQ(Language::Code(), "de");
    EXPECT_EQ(Comp<Text>(title)->Shown(), "Einstellungen");
    EXPECT_EQ(Comp<RichText>(kText)->text, germanText);
    EXPECT_EQ(OnDisk().GetString(Language::kSettingsKey), "de") << "kept at once";

    list.SetValue(2);
    Step();
    EXPECT_EQ(Comp<Text>(title)->Shown(), "Ustawienia");
    EXPECT_EQ(Comp<RichText>(kText)->text, kUnderageText) << "no Polish privacy text: the English one";

    Restart();
    Language::Start("");
    // Polish was the last choice before the restart, so both the spoken language and the list, at
    // index 2, must come from what was stored.
    EXPECT_EQ(Language::Code(), "pl");
    OpenSettings();
    EXPECT_EQ(Comp<Dropdown>(kMain + "/Language")->Value(), 2);
}

// A browser fetches a language only once it is chosen: until its files are here the old language
// stays (no screen half in one, half in the other) and a bar under the list shows how far they
// have come, also with the panel closed; then everything changes at once and the choice is kept.
// Choosing the spoken language again ends the wait; a language that cannot come (offline, never
// fetched) is dropped, and the cloud says so.
TEST_F(Settings_, ALanguageWhoseFilesAreComingIsHeldWithItsBarThenSpokenAllAtOnce) {
    const std::string germanText = AddGermanAndPolish();
    // The screens' overlays as far as they matter here: what sees a held language through.
    const std::string wait = R"({"name": "LanguageWait",
        "components": [{"type": "LanguageWait", "Cloud": "Canvas/LanguageWait/Cloud"}],
        "children": [{"name": "Cloud", "active": false, "size": [480, 320], "components": [{"type": "Image"}]}]},)";
    // The fragment ends in a comma because it is placed in front of other objects in the scene's
    // list. Its cloud starts inactive, so seeing it later means that something switched it on.
    AddScene("WithWait", GateScene("", wait));
    Load("WithWait");
    Step();
    // Underage() is not used here, because it launches the game itself and this test needs the
    // scene loaded just above.
    Answer(2016, 6, 1);
    OpenSettings();
    Dropdown& list = *Comp<Dropdown>(kMain + "/Language");
    const std::string title = kMain + "/Title", bar = kMain + "/LanguageLoading";
    // The bar's progress is the width of the fill over the width of the track, which compares
    // directly with the share set in languageArrived.
    auto fill = [&] { return Object(bar + "/Fill")->Size().x / Object(bar + "/Track")->Size().x; };
    EXPECT_FALSE(Shown(bar + "/Track")) << "no bar while nothing is coming";

    // This map plays the download: a share such as 0.25 means the files are still coming, an
    // erased key means they are here, and -1 means they cannot come. Set it before choosing the
    // language, or the choice is spoken at once.
    backend.languageArrived["de"] = 0.25f;
    list.SetValue(1);
    Step();
    EXPECT_EQ(Language::Code(), "en");
    EXPECT_EQ(Language::Held(), "de");
    EXPECT_EQ(Comp<Text>(title)->Shown(), "Settings") << "the old language until the new one is all here";
    EXPECT_EQ(list.Value(), 1) << "the list shows the choice";
    ASSERT_TRUE(Shown(bar + "/Track") && Shown(bar + "/Fill"));
    EXPECT_NEAR(fill(), 0.25f, 0.01f);
    EXPECT_EQ(OnDisk().GetString(Language::kSettingsKey), "") << "kept only once it is spoken";

    backend.languageArrived["de"] = 0.5f;
    Step();
    Step();  // (the bar follows within a frame)
    EXPECT_NEAR(fill(), 0.5f, 0.01f);
    Menu().CloseSettings();
    Step();
    // The files arrive only after the panel has closed and a frame has run, so the switch to
    // German has to be made by something that works without the open panel.
    backend.languageArrived.erase("de");
    Step();
    EXPECT_EQ(Language::Code(), "de") << "spoken once here, the panel closed or not";
    EXPECT_EQ(Language::Held(), "");
    EXPECT_EQ(OnDisk().GetString(Language::kSettingsKey), "de");
    OpenSettings();
    EXPECT_EQ(Comp<Text>(title)->Shown(), "Einstellungen");
    EXPECT_EQ(Comp<RichText>(kText)->text, germanText);
    EXPECT_FALSE(Shown(bar + "/Track"));

    backend.languageArrived["pl"] = 0.1f;
    list.SetValue(2);
    Step();
    EXPECT_EQ(Language::Held(), "pl");
    list.SetValue(1);
    Step();
    EXPECT_EQ(Language::Held(), "") << "the spoken language chosen again: nothing to wait for";
    EXPECT_EQ(Language::Code(), "de");
    EXPECT_FALSE(Shown(bar + "/Track"));

    // Checked before the failing choice, so that the cloud seen below comes from that failure and
    // not from the finished wait or the abandoned one.
    EXPECT_FALSE(Shown("Canvas/LanguageWait/Cloud"));
    backend.languageArrived["pl"] = -1;
    list.SetValue(2);
    Step();
    Step();
    EXPECT_EQ(Language::Code(), "de") << "what cannot come leaves the language as it is";
    EXPECT_EQ(Language::Held(), "");
    EXPECT_EQ(list.Value(), 1) << "the list shows the language spoken again";
    EXPECT_TRUE(Shown("Canvas/LanguageWait/Cloud")) << "said with a picture";
    EXPECT_EQ(OnDisk().GetString(Language::kSettingsKey), "de");
}

TEST_F(Settings_, TheVolumeSlidersActAtOnceAndAreStored) {
    AdultWithConsent();
    OpenSettings();
    auto* music = Comp<Slider>(kMain + "/Music");
    auto* sound = Comp<Slider>(kMain + "/Sound");
    EXPECT_EQ(music->Value(), 1);
    EXPECT_EQ(sound->Value(), 1);
    Rect track = Object(kMain + "/Music")->ScreenRect();
    // The knob is taken to be as wide as the track is high, so its centre travels from half a knob
    // inside the left end to half a knob inside the right end. Pressing at the first of these
    // points gives exactly 0.
    const float knob = track.h;
    Press({track.x + knob / 2, track.y + track.h / 2});  // the left end
    Step();
    EXPECT_EQ(SoundManager::MusicVolume(), 0);
    EXPECT_EQ(SoundManager::musicSource()->Volume(), 0) << "the music follows while dragging";
    EXPECT_EQ(rt().Prefs().GetFloat("MusicVolume", -1), 0);
    // With the default of -1 this also holds when the key has never been written; only a 0 already
    // on disk would fail.
    EXPECT_NE(OnDisk().GetFloat("MusicVolume", -1), 0) << "not written at every step of a drag";
    // A quarter of the knob's travel, not of the track's width. On a track 400 wide and 80 high
    // the travel is 320, so the pointer goes to 40 + 80 = 120 from the left edge and the value is
    // 0.25.
    rt().Queue({InputEvent::Kind::PointerMove, {track.x + knob / 2 + (track.w - knob) * 0.25f, track.y + 40}});
    Release({track.x + knob / 2 + (track.w - knob) * 0.25f, track.y + 40});
    Step();
    EXPECT_FLOAT_EQ(SoundManager::MusicVolume(), 0.25f);
    EXPECT_FLOAT_EQ(SoundManager::musicSource()->Volume(), 0.25f);
    EXPECT_FLOAT_EQ(rt().Prefs().GetFloat("MusicVolume", -1), 0.25f);
    EXPECT_FLOAT_EQ(OnDisk().GetFloat("MusicVolume", -1), 0.25f) << "letting go writes it to storage";
    // Set without a pointer, so there is no release to write it to disk. The value is in the
    // preferences at once, and the disk is checked only after Close.
    sound->SetValue(0.5f);
    EXPECT_FLOAT_EQ(SoundManager::SoundVolume(), 0.5f);
    EXPECT_FLOAT_EQ(rt().Prefs().GetFloat("SoundVolume", -1), 0.5f);
    Click(kMain + "/Close");
    EXPECT_FLOAT_EQ(OnDisk().GetFloat("SoundVolume", -1), 0.5f) << "closing writes them to storage";
    EXPECT_FLOAT_EQ(OnDisk().GetFloat("MusicVolume", -1), 0.25f);

    // This changes the volume without touching the slider, which still stands at 0.25. The opening
    // below has to read the volume again for the slider to show 0.75.
    SoundManager::MusicVolume() = 0.75f;  // changed elsewhere meanwhile
    OpenSettings();
    EXPECT_FLOAT_EQ(music->Value(), 0.75f);
    EXPECT_FLOAT_EQ(sound->Value(), 0.5f);
}

TEST_F(Settings_, EveryOpeningStartsOnTheMainPageAndClosingLetsTheBannerShow) {
    AdultWithConsent();
    // The banner becomes visible only once its load has finished, and the fake finishes a load
    // only when told to. Without this the checks that it hides and returns would prove nothing.
    fake->FinishLoad(fake->Last(AdFormat::Banner));
    Step();
    ASSERT_TRUE(fake->Last(AdFormat::Banner).visible);
    OpenSettings();
    EXPECT_FALSE(fake->Last(AdFormat::Banner).visible) << "no ad under a finger on the panel";
    OpenPrivacySettings();
    Click(kConsent + "/Policy");  // the privacy page reached from the consent page has its own way back
    EXPECT_TRUE(Shown(kPolicy));
    EXPECT_FALSE(Shown(kPolicy + "/BackToMain"));
    EXPECT_TRUE(Shown(kPolicy + "/BackToConsent"));
    // Closed on purpose from the privacy page while its way back leads to the consent page. This
    // is the leftover state that the next opening has to clear.
    Menu().CloseSettings();
    Step();
    EXPECT_FALSE(SettingsMenu::IsOpen());
    EXPECT_FALSE(Shown(kPanel));
    EXPECT_TRUE(fake->Last(AdFormat::Banner).visible);
    EXPECT_FALSE(Banner().Hidden());
    OpenSettings();
    EXPECT_TRUE(Shown(kMain));
    for (const std::string& page : {kPolicy, kConsent, kWithdraw}) EXPECT_FALSE(Object(page)->ActiveSelf()) << page;
    // ActiveSelf and not Shown, because the privacy page is hidden at this point and Shown would
    // be false for both buttons whatever their own state.
    EXPECT_TRUE(Object(kPolicy + "/BackToMain")->ActiveSelf());
    EXPECT_FALSE(Object(kPolicy + "/BackToConsent")->ActiveSelf());
    Click(kMain + "/Policy");
    Click(kPolicy + "/BackToMain");
    EXPECT_TRUE(Shown(kMain));
    Click(kMain + "/Close");
    EXPECT_FALSE(SettingsMenu::IsOpen());
    ExpectCleanLog();
}

TEST_F(Settings_, ALinkInThePrivacyTextOpensExactlyItsUrl) {
    // Takes the place of the adults' text before the launch. The first address contains "=" and
    // "&", so the exact comparison below also shows that a query reaches the platform unchanged.
    backend.assets().AddText(
        SettingsMenu::kOverageText,
        "Read <link=\"https://example.org/privacy?lang=en&v=2\">our policy</link> or\n"
        "<link=\"javascript:alert(1)\">this</link> and <link=\"file:///etc/passwd\">that</link> text.");
    AdultWithConsent();
    OpenSettings();
    Click(kMain + "/Policy");
    Step();
    Tap(WhereTextSays("Read"));
    EXPECT_TRUE(backend.OpenedUrls().empty()) << "plain text opens nothing";
    EXPECT_FALSE(GrownUps().IsOpen()) << "and asks nothing";
    Tap(WhereTextSays("policy"));
    EXPECT_TRUE(backend.OpenedUrls().empty()) << "a link waits for a grown-up";
    PassGrownUps();
    EXPECT_EQ(backend.OpenedUrls(), (std::vector<std::string>{"https://example.org/privacy?lang=en&v=2"}));
    for (const char* words : {"this", "that"}) {
        // Both links are tapped and the grown-up's question is answered for each, so an unanswered
        // question cannot be the reason that neither opens. The single entry counted below is
        // still the first link's.
        Tap(WhereTextSays(words));
        PassGrownUps();
    }
    EXPECT_EQ(backend.OpenedUrls().size(), 1u) << "only web addresses are handed to the platform";
    EXPECT_TRUE(backend.LogContains("Refused to open a link that is not a web address: javascript:alert(1)"));
    EXPECT_TRUE(backend.LogContains("Refused to open a link that is not a web address: file:///etc/passwd"));
}

TEST_F(Settings_, TheLongTextScrollsUnderTheFingerAndADragOpensNoLink) {
    std::string text = "<b>Top</b>\n";
    // Sixty lines make the text far taller than its view, which gives the drag of 300 room to
    // scroll and keeps the link at the end out of sight at first.
    for (int i = 0; i < 60; ++i) text += "A line of the privacy text.\n";
    text += "<link=\"https://example.org/end\">last</link>";
    backend.assets().AddText(SettingsMenu::kOverageText, text);
    AdultWithConsent();
    OpenSettings();
    Click(kMain + "/Policy");
    Step();
    auto* view = Comp<ScrollView>(kPolicy + "/View");
    ASSERT_GT(view->MaxOffset(), 1000);
    Rect shown = Object(kPolicy + "/View")->ScreenRect();
    Vec2 from{shown.x + 200, shown.y + shown.h - 100};
    Press(from);
    rt().Queue({InputEvent::Kind::PointerMove, {from.x, from.y - 300}});
    Release({from.x, from.y - 300});
    Step();
    // The text follows the finger one to one: 300 up from offset 0 gives exactly 300, with nothing
    // lost to the distance that tells a drag from a tap.
    EXPECT_EQ(view->Offset(), 300);
    // Far more than the text's length, so the offset stops at its maximum and the last line comes
    // into view.
    view->ScrollBy(100000);
    Step();
    Vec2 link = WhereTextSays("last");
    ASSERT_TRUE(shown.Contains(link)) << "the end of the text is in view";
    // The view is already at its end, so this upward drag has nothing left to scroll. It still
    // must not count as a tap on the link where it began.
    Press(link);
    rt().Queue({InputEvent::Kind::PointerMove, {link.x, link.y - 200}});
    Release({link.x, link.y - 200});
    Step();
    EXPECT_TRUE(backend.OpenedUrls().empty()) << "a drag that began on a link is a scroll";
    EXPECT_FALSE(GrownUps().IsOpen()) << "and asks nothing";
    Tap(WhereTextSays("last"));
    PassGrownUps();
    EXPECT_EQ(backend.OpenedUrls(), (std::vector<std::string>{"https://example.org/end"}));
    // The text is still scrolled to its end here, so the offset of 0 below can only come from
    // opening the page again.
    Click(kPolicy + "/BackToMain");
    Click(kMain + "/Policy");
    EXPECT_EQ(view->Offset(), 0) << "the text opens at its top again";
}

}  // namespace
}  // namespace pp::test
