/*
 * Looks up texts by key, first in the chosen catalogue, then in the English one, and holds a
 * chosen language until its files have arrived. Start and Choose hand a shipped code to Speak,
 * which holds it and polls at once; Poll then applies it, goes on waiting or drops it. Applying
 * runs through Use, which swaps the catalogue, refreshes the keyed texts of the open scene and
 * tells the voices and the asset store. All of them work on one shared State.
 */
#include "Language.h"

#include <algorithm>
#include <cctype>
#include <sstream>

#include "Backend.h"
#include "MoFile.h"
#include "Runtime.h"
#include "Settings.h"
#include "Text.h"
#include "Voice.h"

namespace pp {

namespace {

Language::State& Shared() { return Service<Language::State>(); }

std::map<std::string, std::string> ReadCatalogue(const std::string& code) {
    AssetStore& assets = Runtime::Current().Platform().Assets();
    std::optional<std::string> bytes = assets.Bytes(Language::CatalogueFile(code));
    if (!bytes) {
        Debug::LogWarning("No catalogue of the language '" + code + "' at " + Language::CatalogueFile(code));
        return {};
    }
    auto read = ReadMoFile(*bytes);
    if (!read) {
        Debug::LogWarning("The catalogue " + Language::CatalogueFile(code) + " cannot be read; its texts show in English");
        return {};
    }
    return std::move(*read);
}

const std::map<std::string, std::string>& English() {
    Language::State& s = Shared();
    // The flag, not an empty map, records that the read was tried, so a missing English catalogue
    // is looked for and warned about once, not at each lookup.
    if (!s.englishRead) {
        s.english = ReadCatalogue(Language::kEnglish);
        s.englishRead = true;
    }
    return s.english;
}

// "de_DE.UTF-8@euro" -> "de_DE", "pt-BR" -> "pt_BR".
std::string Normalised(std::string name) {
    name = name.substr(0, name.find_first_of(".@"));
    std::replace(name.begin(), name.end(), '-', '_');
    // Without an underscore `cut` is npos, above every index, so the whole name is lowered: "FR"
    // -> "fr". With one, the rest is raised: "PT-br" -> "pt_BR".
    const size_t cut = name.find('_');
    for (size_t i = 0; i < name.size(); ++i) {
        const auto c = static_cast<unsigned char>(name[i]);
        name[i] = static_cast<char>(i < cut ? std::tolower(c) : std::toupper(c));
    }
    return name;
}

}  // namespace

const std::string& Language::Code() { return Shared().code; }

// The reference points into a catalogue or, for an unknown key, at the argument itself. Copy it
// when the key is a temporary, or when it must outlast a change of language, which replaces
// `chosen`.
const std::string& Language::Text(const std::string& key) {
    const State& s = Shared();
    if (auto it = s.chosen.find(key); it != s.chosen.end()) return it->second;
    const auto& english = English();
    if (auto it = english.find(key); it != english.end()) return it->second;
    return key;
}

std::string Language::NameOf(const std::string& code) {
    const std::string key = "language." + code;
    if (code == Code()) return Text(key);
    // Only the spoken language and English are kept in memory; any other catalogue is read from
    // the assets again at each call.
    const auto own = code == kEnglish ? English() : ReadCatalogue(code);
    if (auto it = own.find(key); it != own.end()) return it->second;
    if (auto it = English().find(key); it != English().end()) return it->second;
    return code;
}

const std::vector<std::string>& Language::Shipped() {
    State& s = Shared();
    if (!s.shipped) {
        // English goes in before the list is read, so the result is never empty, and the duplicate
        // check drops the "en" of the file.
        std::vector<std::string> codes{kEnglish};
        if (auto list = Runtime::Current().Platform().Assets().Bytes("Locale/languages.txt")) {
            std::istringstream in(*list);
            for (std::string code; in >> code;)
                if (std::find(codes.begin(), codes.end(), code) == codes.end()) codes.push_back(code);
        }
        s.shipped = std::move(codes);
    }
    return *s.shipped;
}

bool Language::Use(const std::string& code) {
    const auto& shipped = Shipped();
    if (std::find(shipped.begin(), shipped.end(), code) == shipped.end()) return false;
    State& s = Shared();
    // A language other than English whose catalogue came out empty does not count as spoken, so
    // asking for it again retries the read.
    if (code == s.code && (code == kEnglish || !s.chosen.empty())) return true;
    s.code = code;
    s.chosen = code == kEnglish ? std::map<std::string, std::string>{} : ReadCatalogue(code);
    // The early returns above leave this number alone, so asking for the language already spoken
    // makes no text lay itself out again.
    ++s.generation;
    // What readers of a keyed text's `text` see follows too (what is drawn asks the catalogue).
    std::vector<GameObject*> open = Runtime::Current().Roots();
    while (!open.empty()) {
        GameObject* o = open.back();
        open.pop_back();
        for (Component* c : o->Components())
            if (auto* t = dynamic_cast<pp::Text*>(c); t && !t->key.empty()) t->text = Text(t->key);
        for (int i = 0; i < o->ChildCount(); ++i) open.push_back(o->GetChild(i));
    }
    Service<Voice::State>().language = code;
    Runtime::Current().Platform().Assets().PreferLanguage(code);
    Debug::Log("Language " + code);
    return true;
}

int Language::Generation() { return Shared().generation; }

namespace {

bool IsShipped(const std::string& code) {
    const auto& shipped = Language::Shipped();
    return std::find(shipped.begin(), shipped.end(), code) != shipped.end();
}

// Speaks `code` once its files are here; the language spoken until then (at a launch, English,
// every language's fallback) stays meanwhile.
void Speak(const std::string& code, bool keep) {
    // There is room for one held language: a new choice replaces one still waiting, along with its
    // progress and whether to keep it.
    Language::State& s = Shared();
    s.held = code;
    s.keepHeld = keep;
    s.heldArrived = 0;
    if (Language::Poll() == Language::Wait::Waiting)
        Debug::Log("Language " + code + " chosen; " + s.code + " until its files are here");
}

}  // namespace

void Language::Start(const std::string& forced) {
    if (!forced.empty()) {
        if (IsShipped(forced)) return Speak(forced, false);
        Debug::LogWarning("The language '" + forced + "' is not shipped; the game chooses as without --lang");
    }
    const std::string kept = Settings::GetString(kSettingsKey);
    // `keep` is false because this code already stands in the settings.
    if (!kept.empty() && IsShipped(kept)) return Speak(kept, false);
    if (!kept.empty()) Debug::LogWarning("The language '" + kept + "' kept in the settings is not shipped");
    // Not kept: until the player chooses, the game follows the system, also when it changes.
    std::optional<std::string> system = Match(Runtime::Current().Platform().PreferredLanguages(), Shipped());
    Speak(system.value_or(kEnglish), false);
}

bool Language::Choose(const std::string& code) {
    if (!IsShipped(code)) return false;
    Speak(code, true);
    // An empty `held` is not proof enough: Poll also clears it when the files cannot come, and
    // then the old code is still the one spoken.
    return Held().empty() && Code() == code;
}

const std::string& Language::Held() { return Shared().held; }

std::optional<float> Language::HeldArrived() {
    const State& s = Shared();
    if (s.held.empty()) return std::nullopt;
    return s.heldArrived;
}

int Language::CannotComeCount() { return Shared().cannotCome; }

Language::Wait Language::Poll() {
    State& s = Shared();
    if (s.held.empty()) return Wait::None;
    // Below 0 the files cannot come, from 0 to under 1 they are on their way, and from 1 they are
    // here: 0.4 is stored for HeldArrived and the wait goes on.
    const float arrived = Runtime::Current().Platform().LanguageArrived(s.held);
    if (arrived < 0) {
        Debug::LogWarning("The files of the language '" + s.held + "' cannot come now; the game goes on in " + s.code);
        s.held.clear();
        ++s.cannotCome;
        return Wait::CannotCome;
    }
    if (arrived < 1) {
        s.heldArrived = arrived;
        return Wait::Waiting;
    }
    const std::string code = std::move(s.held);
    // A moved-from string has no guaranteed content, and an empty `held` is what marks that
    // nothing is awaited.
    s.held.clear();
    Use(code);
    // Written only after the switch, so a choice that was dropped never reaches the settings.
    if (s.keepHeld) Settings::SetString(kSettingsKey, code);
    return Wait::Applied;
}

std::vector<std::string> Language::MonthNames() {
    std::vector<std::string> names;
    for (int m = 1; m <= 12; ++m) names.push_back(Text("month." + std::to_string(m)));
    return names;
}

std::optional<std::string> Language::Match(const std::vector<std::string>& wanted, const std::vector<std::string>& shipped) {
    // The order of the wishes outranks exactness: with "pt_PT", "de" wanted and "en", "de",
    // "pt_BR" shipped, the first wish already gives "pt_BR" by its language part, and "de" is not
    // looked at.
    for (const std::string& raw : wanted) {
        const std::string name = Normalised(raw);
        if (name.empty() || name == "c" || name == "posix") continue;
        if (std::find(shipped.begin(), shipped.end(), name) != shipped.end()) return name;
        const std::string lang = name.substr(0, name.find('_'));
        for (const std::string& code : shipped)
            if (code.substr(0, code.find('_')) == lang) return code;
    }
    return std::nullopt;
}

}  // namespace pp
