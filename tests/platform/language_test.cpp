// The game's languages: the catalogue reader, the choice of a language at launch and after, and
// texts that follow it.
#include <map>
#include <string>
#include <vector>

#include "platform/Language.h"
#include "platform/MoFile.h"
#include "platform/Text.h"
#include "platform/TextFlow.h"
#include "platform/Voice.h"
#include "platform/testing/MoWriter.h"
#include "platform/testing/RuntimeFixture.h"

namespace pp::test {
namespace {

// Little-endian unless asked otherwise, so the fixture's catalogues can leave the flag out.
std::string MoBytes(const std::map<std::string, std::string>& entries, bool bigEndian = false) {
    return MoFileBytes(entries, bigEndian);
}

TEST(MoFile, ReadsWhatMsgfmtWritesAndRefusesAnythingBroken) {
    // The second value holds a letter outside ASCII, so a reader that counted characters instead
    // of bytes would fail here.
    const std::map<std::string, std::string> entries{{"settings.title", "Einstellungen"}, {"month.3", "März"}};
    for (bool big : {false, true}) {
        auto read = ReadMoFile(MoBytes(entries, big));
        ASSERT_TRUE(read) << (big ? "big-endian" : "little-endian");
        EXPECT_EQ(*read, entries) << "the header entry is left out";
    }
    const std::string good = MoBytes(entries);
    struct Case {
        const char* what;
        std::string bytes;
    };
    std::string badMagic = good;
    badMagic[0] = 'x';
    std::string farString = good;
    farString[28 + 4] = '\x7f';  // the first key's offset far beyond the end
    std::string unterminated = good;
    // The last byte is the zero after the last string. Overwriting it keeps the file's length
    // right, so only a check of the terminator itself can refuse the file.
    unterminated.back() = 'x';
    // Each entry damages a file that is otherwise good, to reach a different check. Forty bytes,
    // for example, hold the 28-byte header and 12 bytes of the first table, which is one and a
    // half entries of 8 bytes (length and offset).
    const Case cases[] = {
        {"empty", ""},
        {"a wrong magic number", badMagic},
        {"cut inside the tables", good.substr(0, 40)},
        {"cut inside the strings", good.substr(0, good.size() - 4)},
        {"a string outside the file", farString},
        {"a string without its zero", unterminated},
    };
    for (const Case& c : cases) EXPECT_FALSE(ReadMoFile(c.bytes)) << c.what;
}

TEST(LanguageMatch, TakesTheFirstWantedLanguageThatIsShipped) {
    const std::vector<std::string> shipped{"en", "es", "fr", "de", "it", "pt_BR", "pl", "ro"};
    struct Case {
        std::vector<std::string> wanted;
        std::optional<std::string> chosen;
    };
    // The order of the wanted list decides, not that of the shipped one: pt-BR before en-US gives
    // pt_BR although en is shipped first. Encoding, modifier, letter case and the kind of
    // separator do not matter. Another region of the same language will do, so pt_PT gets pt_BR. C
    // and POSIX name no language and are passed over. No match gives nullopt, and the fallback is
    // left to the caller.
    const Case cases[] = {
        {{"de_DE.UTF-8"}, "de"},
        {{"de_AT@euro"}, "de"},
        {{"pt-BR", "en-US"}, "pt_BR"},
        {{"pt_PT.UTF-8"}, "pt_BR"},
        {{"PL-pl"}, "pl"},
        {{"C", "POSIX", "fr_CA.utf8"}, "fr"},
        {{"sv_SE", "nb", "ro_RO"}, "ro"},
        {{"en-GB", "de"}, "en"},
        {{"sv_SE", "ja"}, std::nullopt},
        {{}, std::nullopt},
        {{""}, std::nullopt},
    };
    for (const Case& c : cases) {
        // The wanted list joined with spaces, so that a failure shows which case it was.
        std::string named;
        for (const auto& w : c.wanted) named += w + " ";
        EXPECT_EQ(Language::Match(c.wanted, shipped), c.chosen) << named;
    }
}

// Ships three languages with catalogues of unequal size: only English has every key. German lacks
// settings.music and Polish lacks month.3, and the tests of the fallback need such gaps. Adding a
// key to de.mo or pl.mo can therefore take the point out of a test.
class Languages : public RuntimeFixture {
protected:
    Languages() {
        backend.assets().AddFile("Locale/languages.txt", "en\nde\npl\n");
        backend.assets().AddFile("Locale/en.mo", MoBytes({{"settings.title", "Settings"},
                                                          {"settings.music", "Music"},
                                                          {"language.en", "English"},
                                                          {"language.de", "Deutsch"},
                                                          {"language.pl", "Polski"},
                                                          {"month.3", "March"}}));
        backend.assets().AddFile("Locale/de.mo", MoBytes({{"settings.title", "Einstellungen"},
                                                          {"language.de", "Deutsch"},
                                                          {"month.3", "März"}}));
        backend.assets().AddFile("Locale/pl.mo", MoBytes({{"settings.title", "Ustawienia"}, {"language.pl", "Polski"}}));
    }
    // Drops the runtime and makes a new one on the same backend, so what was saved there is all
    // that carries over.
    void Restart() {
        runtime.reset();
        rt();
    }
};

TEST_F(Languages, AKeyReadsInTheChosenLanguageElseInEnglishElseAsItself) {
    rt();
    EXPECT_EQ(Language::Text("settings.title"), "Settings");
    ASSERT_TRUE(Language::Use("de"));
    EXPECT_EQ(Language::Text("settings.title"), "Einstellungen");
    EXPECT_EQ(Language::Text("settings.music"), "Music") << "not yet translated: English";
    EXPECT_EQ(Language::Text("no.such.key"), "no.such.key");
    // The list counts from 0 and the keys from 1: index 2 is month.3.
    EXPECT_EQ(Language::MonthNames()[2], "März");
    // The German catalogue holds neither of these two names, yet each comes out as its own
    // speakers write it.
    EXPECT_EQ(Language::NameOf("pl"), "Polski");
    EXPECT_EQ(Language::NameOf("en"), "English");
    // A refused language must leave the current one in place, which the check of the code after it
    // shows.
    EXPECT_FALSE(Language::Use("fr")) << "not shipped";
    EXPECT_EQ(Language::Code(), "de");
}

TEST_F(Languages, ABrokenCatalogueShowsEnglishAndSaysSo) {
    // Takes the place of the good German file from the constructor, and has to do so before the
    // language is loaded.
    backend.assets().AddFile("Locale/de.mo", "not a catalogue");
    rt();
    // A shipped language with a broken file is still accepted; its texts then fall through to
    // English.
    ASSERT_TRUE(Language::Use("de"));
    EXPECT_EQ(Language::Text("settings.title"), "Settings");
    EXPECT_TRUE(backend.LogContains("cannot be read")) << "the warning names the file";
}

TEST_F(Languages, TheLaunchTakesTheOptionThenTheKeptChoiceThenTheSystem) {
    // forced is the --lang option and kept is the stored setting, with an empty string for none.
    // keptAfter shows that starting never writes the setting: a followed system language is not
    // stored, and a kept "fr" stays although German is spoken.
    struct Case {
        const char* what;
        std::string forced, kept;
        std::vector<std::string> system;
        std::string spoken, keptAfter;
    };
    const Case cases[] = {
        {"first launch on a German system: followed, not kept", "", "", {"de_DE.UTF-8"}, "de", ""},
        {"first launch, no shipped system language", "", "", {"sv_SE", "ja"}, "en", ""},
        {"the player's choice over the system", "", "pl", {"de_DE"}, "pl", "pl"},
        {"a kept language no longer shipped", "", "fr", {"de_DE"}, "de", "fr"},
        {"--lang for this run alone", "pl", "de", {"de_DE"}, "pl", "de"},
        {"--lang of a language not shipped", "xx", "", {"pl_PL"}, "pl", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The old runtime goes before the system's languages change, so each case is a launch of
        // its own.
        runtime.reset();
        backend.SetPreferredLanguages(c.system);
        rt();
        if (!c.kept.empty()) Settings::SetString(Language::kSettingsKey, c.kept);
        Language::Start(c.forced);
        EXPECT_EQ(Language::Code(), c.spoken);
        EXPECT_EQ(Settings::GetString(Language::kSettingsKey), c.keptAfter);
        // The backend outlives the cases. The last one keeps nothing, so a "de" left over from the
        // case before it would be spoken in place of the system's Polish.
        Settings::DeleteKey(Language::kSettingsKey);
        Settings::Save();
    }
}

TEST_F(Languages, TheChosenLanguageSurvivesARestart) {
    backend.SetPreferredLanguages({"de_DE"});
    rt();
    Language::Start("");
    // Unlike a language that is only followed, a chosen one is stored, so at the second start it
    // wins over the German system.
    ASSERT_TRUE(Language::Choose("pl"));
    Settings::Save();
    Restart();
    EXPECT_EQ(Language::Code(), "en") << "a fresh runtime speaks English until it starts";
    Language::Start("");
    EXPECT_EQ(Language::Code(), "pl");
    EXPECT_EQ(Language::Text("settings.title"), "Ustawienia");
}

// The launch's language not here yet (a browser that fetched another): English, every language's
// fallback, until it is, and then spoken without being made the player's choice; a choice of the
// player's that cannot come is dropped and counted, so a screen can say so.
TEST_F(Languages, ALanguageNotHereYetWaitsInEnglishAndOneThatCannotComeIsDropped) {
    backend.SetPreferredLanguages({"de_DE"});
    // An entry here marks a language as still on its way, with the share that has arrived. Erasing
    // it means the language is here, and a negative value means that it cannot come.
    backend.languageArrived["de"] = 0.4f;
    rt();
    Language::Start("");
    EXPECT_EQ(Language::Code(), "en");
    EXPECT_EQ(Language::Held(), "de");
    EXPECT_EQ(Language::HeldArrived(), 0.4f);
    EXPECT_EQ(Language::Poll(), Language::Wait::Waiting);
    backend.languageArrived.erase("de");
    // Poll does the switch itself and reports it once; with nothing held any more the next call
    // gives None.
    EXPECT_EQ(Language::Poll(), Language::Wait::Applied);
    EXPECT_EQ(Language::Code(), "de");
    EXPECT_EQ(Language::Text("settings.title"), "Einstellungen");
    EXPECT_EQ(Language::HeldArrived(), std::nullopt);
    EXPECT_EQ(Settings::GetString(Language::kSettingsKey), "") << "followed, not chosen";
    EXPECT_EQ(Language::Poll(), Language::Wait::None);

    backend.languageArrived["pl"] = -1;
    // A failed choice leaves no trace but the count: German is still spoken, nothing is held and
    // no setting is written.
    EXPECT_FALSE(Language::Choose("pl"));
    EXPECT_EQ(Language::Code(), "de");
    EXPECT_EQ(Language::Held(), "");
    EXPECT_EQ(Language::CannotComeCount(), 1);
    EXPECT_EQ(Settings::GetString(Language::kSettingsKey), "");
    EXPECT_FALSE(Language::Choose("fr")) << "not shipped";
    // A language that is not shipped is refused without being counted, since it was never waited
    // for.
    EXPECT_EQ(Language::CannotComeCount(), 1);
}

TEST_F(Languages, AKeyedTextFollowsAChangeOfLanguageAtOnce) {
    AddScene("S", R"({"objects": [{"name": "T", "position": [540, 960], "size": [600, 100],
      "components": [{"type": "Text", "key": "settings.title", "fontSize": 40}]}]})");
    Load("S");
    Step();
    // Joins the text that is really drawn for T, so the test sees the screen and not just the
    // component's field.
    auto shown = [this] {
        std::string all;
        for (const DrawItem& it : DrawnBy("T"))
            if (it.kind == DrawItem::Kind::Text) all += it.text;
        return all;
    };
    EXPECT_EQ(shown(), "Settings");
    EXPECT_EQ(Comp<Text>("T")->text, "Settings") << "the key's text is there for readers too";
    Language::Use("de");
    // The drawn items are read only after a frame has run in the new language.
    Step();
    EXPECT_EQ(shown(), "Einstellungen");
    EXPECT_EQ(Comp<Text>("T")->Shown(), "Einstellungen");
    EXPECT_EQ(Comp<Text>("T")->text, "Einstellungen");
}

TEST_F(Languages, ALineNotSpokenInTheLanguageIsSaidInEnglish) {
    backend.assets().AddClip("Sounds/voice/en/voice.saved", 1);
    backend.assets().AddClip("Sounds/voice/en/voice.oops", 1);
    backend.assets().AddClip("Sounds/voice/de/voice.oops", 1);
    rt();
    Language::Use("de");
    // Takes the voice with the highest key, which is the one started last. It must follow a Say,
    // because with no voice there is nothing to read.
    auto last = [this] { return backend.audio().Voices().rbegin()->second.clip; };
    Voice::Say("voice.oops");
    EXPECT_EQ(last(), "Sounds/voice/de/voice.oops");
    // German has no clip for this line, so the English one is played while the language stays
    // German.
    Voice::Say("voice.saved");
    EXPECT_EQ(last(), "Sounds/voice/en/voice.saved");
}

// MemoryFonts: a character is half the size wide, a line 1.25 sizes high.
TEST(TextFit, LongWordsBreakAtSoftHyphensThenTheTextShrinksDownToTheFloor) {
    // The soft hyphen, U+00AD, as its two bytes in UTF-8.
    const std::string shy = "\xC2\xAD";
    struct Case {
        const char* what;
        std::string text;
        Rect box;
        float size;
        std::vector<std::string> lines;
        // The size the text ends up with: the wanted size, or a smaller one down to 40. A text
        // that asks for less than 40 is not changed.
        float drawn;
    };
    const Case cases[] = {
        {"fits as it is: the soft hyphen is not drawn", "Kinder" + shy + "garten", {0, 0, 600, 100}, 48, {"Kindergarten"}, 48},
        {"too wide: broken at the soft hyphen", "Datenschutz" + shy + "einstellungen", {0, 0, 500, 200}, 48,
         {"Datenschutz-", "einstellungen"}, 48},
        {"the last soft hyphen that leaves the head on the line", "Daten" + shy + "schutz" + shy + "einstellungen" + shy + "seite",
         {0, 0, 550, 300}, 48, {"Datenschutz-", "einstellungenseite"}, 48},
        {"after other words: the head goes on their line", "Ihre Datenschutz" + shy + "einstellungen", {0, 0, 500, 200}, 48,
         {"Ihre Datenschutz-", "einstellungen"}, 48},
        {"two lines too high for the box: one line, smaller", "Datenschutz" + shy + "einstellungen", {0, 0, 500, 70}, 48,
         {"Datenschutzeinstellungen"}, 40},
        {"no break point: smaller until it fits", "Personalisierte", {0, 0, 300, 100}, 48, {"Personalisierte"}, 40},
        {"never below 40 pixels, even clipped", "Werbeeinwilligungswiderruf", {0, 0, 300, 100}, 60, {"Werbeeinwilligungswiderruf"}, 40},
        {"a text meant smaller than 40 keeps its size", "Werbeeinwilligungswiderruf", {0, 0, 300, 100}, 36,
         {"Werbeeinwilligungswiderruf"}, 36},
        {"wrapped lines that fit are left alone", "Tap the numbers seven, two, nine", {0, 0, 500, 200}, 40,
         {"Tap the numbers seven,", "two, nine"}, 40},
    };
    MemoryFonts fonts;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        detail::FittedText fitted = detail::Fit(detail::SplitPlain(c.text, false), c.box, c.size, TextAlign::Center, fonts);
        std::vector<std::string> lines;
        // Differs from the top of the first run, which must open a line: otherwise back() would be
        // called on an empty list.
        float y = -1;
        for (const TextRun& r : fitted.runs) {
            // Runs on one line share exactly the same top, so a plain comparison tells the lines
            // apart. Within a line the space between two runs is put back by hand.
            if (r.rect.y != y) lines.emplace_back();
            else lines.back() += " ";
            lines.back() += r.text;
            y = r.rect.y;
        }
        EXPECT_EQ(lines, c.lines);
        EXPECT_EQ(fitted.size, c.drawn);
    }
}

}  // namespace
}  // namespace pp::test
