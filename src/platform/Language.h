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
        int generation = 0;  // counts changes of language, so a text laid out before knows
    };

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
    // The player's choice: spoken at once and kept in the settings.
    static bool Choose(const std::string& code);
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
