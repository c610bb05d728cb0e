#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace pp {

// The language the game speaks and the catalogue of its texts (Locale/<code>.mo, compiled from
// po/<code>.po at build time). Every text is asked for by key; a key the chosen language lacks
// is shown in English, and a key no catalogue has shows as itself, so a slip is seen, not blank.
// The shipped languages are those the build lists in Locale/languages.txt, English first.
class Language {
public:
    static constexpr const char* kEnglish = "en";
    static constexpr const char* kSettingsKey = "Language";  // the player's choice, kept in the settings

    struct State {
        std::string code = kEnglish;
        std::map<std::string, std::string> chosen;   // the catalogue of `code`
        std::map<std::string, std::string> english;  // read once, the fallback of every key
        bool englishRead = false;
        std::optional<std::vector<std::string>> shipped;
        int generation = 0;     // counts changes of language, so a text laid out before knows
        std::string held;       // a language chosen whose files are still coming
        bool keepHeld = false;  // whether it was the player's choice, kept once it is spoken
        float heldArrived = 0;  // how far its files have come
        int cannotCome = 0;     // counts choices dropped because their files cannot come now
    };

    // What became of a language held until its files arrive (Poll).
    enum class Wait { None, Waiting, Applied, CannotCome };

    static const std::string& Code();
    static const std::string& Text(const std::string& key);
    // A language's own name for itself ("Deutsch"), from its own catalogue.
    static std::string NameOf(const std::string& code);
    static const std::vector<std::string>& Shipped();
    // Speaks `code` from now on: its texts, its voices, its pictures with words. False (and nothing
    // changes) for a language that is not shipped.
    static bool Use(const std::string& code);
    static int Generation();
    // The language of a launch: `forced` (--lang) for this run alone when it is shipped; else the
    // player's choice kept in the settings; else the first of the system's languages that is
    // shipped; else English. Only the player's choice is kept.
    static void Start(const std::string& forced);
    // The player's choice, kept in the settings once it is spoken: at once where its files are here;
    // otherwise the old language stays until they are (Poll), so that no screen is ever half in
    // one language and half in another, and a choice whose files cannot come now is dropped.
    // True when `code` is spoken now; false for a language that is not shipped, or one held.
    static bool Choose(const std::string& code);
    // The language chosen whose files are still coming (empty when none), and how far they have
    // come, from 0 to 1.
    static const std::string& Held();
    static std::optional<float> HeldArrived();
    // How many choices were dropped because their files could not come (a player offline), so a
    // screen can say so once for each.
    static int CannotComeCount();
    // Asks again after the held language's files: speaks it all at once when they are here.
    static Wait Poll();
    // "January".."December" in the language spoken.
    static std::vector<std::string> MonthNames();

    // The first of the wanted languages (as a system or a browser names them: "de_DE.UTF-8",
    // "pt-BR", "fr") that is shipped: the whole code first ("pt_BR"), then the language alone
    // ("de" for "de_AT", "pt_BR" for "pt"). nullopt when none is.
    static std::optional<std::string> Match(const std::vector<std::string>& wanted, const std::vector<std::string>& shipped);

    // The catalogue file of a language within the assets.
    static std::string CatalogueFile(const std::string& code) { return "Locale/" + code + ".mo"; }
};

}  // namespace pp
