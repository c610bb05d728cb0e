// The translated catalogues beside po/en.po: each says which language it is, has every key of the
// English one and nothing else, leaves nothing untranslated or fuzzy, keeps the placeholders the
// game fills in, and breaks words only where a soft hyphen stands between two letters.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "Catalogue.h"
#include "support/TextFile.h"

namespace fs = std::filesystem;

namespace {

using Catalogue = std::map<std::string, voicegen::Message>;

Catalogue Read(const fs::path& po) {
    Catalogue out;
    for (voicegen::Message& m : voicegen::ReadCatalogue(pp::test::ReadFile(po))) out[m.key] = m;
    return out;
}

// Every translation shipped, by language code ("de", "pt_BR").
std::map<std::string, fs::path> Translations() {
    std::map<std::string, fs::path> out;
    for (const auto& e : fs::directory_iterator(PETALPRESS_TEST_PO_DIR))
        if (e.path().extension() == ".po" && e.path().stem() != "en") out[e.path().stem().string()] = e.path();
    return out;
}

// What the game puts into a text: printf's conversions (%d, %s, %1$s; "%%" is a plain sign) and
// named fields ({name}), sorted, so that only their order may differ between languages.
std::vector<std::string> Placeholders(const std::string& text) {
    static const std::regex kField(
        R"(%%|%[0-9]*\$?[-+ #0]*[0-9]*(?:\.[0-9]+)?[hlLqjzt]*[diouxXeEfFgGaAcsp]|\{[A-Za-z_][A-Za-z0-9_.]*\})");
    std::vector<std::string> out;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), kField); it != std::sregex_iterator(); ++it)
        if (it->str() != "%%") out.push_back(it->str());
    std::sort(out.begin(), out.end());
    return out;
}

// The code point that ends at byte `end` (exclusive) and the one that starts at `begin` of UTF-8
// text, 0 where there is none.
char32_t Before(const std::string& s, size_t end) {
    size_t at = end;
    while (at > 0 && (static_cast<unsigned char>(s[at - 1]) & 0xC0) == 0x80) --at;
    if (at == 0) return 0;
    --at;
    const unsigned char lead = static_cast<unsigned char>(s[at]);
    const size_t n = end - at;
    char32_t cp = n == 1 ? lead : lead & (0x7F >> n);
    for (size_t k = 1; k < n; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[at + k]) & 0x3F);
    return cp;
}
char32_t After(const std::string& s, size_t begin) {
    if (begin >= s.size()) return 0;
    size_t end = begin + 1;
    while (end < s.size() && (static_cast<unsigned char>(s[end]) & 0xC0) == 0x80) ++end;
    return Before(s, end);
}

// Letters of the eight languages: ASCII ones and everything from Latin-1's À on, less the signs
// among them (the no-break space, the soft hyphen itself, × and ÷).
bool IsLetter(char32_t cp) {
    if (cp < 0x80) return std::isalpha(static_cast<int>(cp)) != 0;
    return cp >= 0xC0 && cp != 0xD7 && cp != 0xF7 && cp < 0x2000;
}

// Where a soft hyphen (U+00AD) stands without a letter on either side: a break there would leave
// a lone "-" at a line's end or start.
std::vector<size_t> LooseSoftHyphens(const std::string& text) {
    std::vector<size_t> out;
    for (size_t at = text.find("\xC2\xAD"); at != std::string::npos; at = text.find("\xC2\xAD", at + 2))
        if (!IsLetter(Before(text, at)) || !IsLetter(After(text, at + 2))) out.push_back(at);
    return out;
}

TEST(Catalogue, SevenLanguagesBesideEnglish) {
    std::set<std::string> codes;
    for (const auto& [code, path] : Translations()) codes.insert(code);
    EXPECT_EQ(codes, (std::set<std::string>{"de", "es", "fr", "it", "pl", "pt_BR", "ro"}));
}

TEST(Catalogue, EveryTranslationHasEveryKeyTranslatedAndNoOther) {
    const Catalogue english = Read(fs::path(PETALPRESS_TEST_PO_DIR) / "en.po");
    ASSERT_FALSE(english.empty());
    for (const auto& [code, path] : Translations()) {
        SCOPED_TRACE(code);
        const std::string text = pp::test::ReadFile(path);
        EXPECT_NE(text.find("\"Language: " + code + "\\n\""), std::string::npos) << "its header names another language";
        EXPECT_NE(text.find("\"Plural-Forms: nplurals="), std::string::npos) << "no plural forms in its header";
        EXPECT_NE(text.find("charset=UTF-8"), std::string::npos);
        const Catalogue translated = Read(path);
        for (const auto& [key, m] : english) {
            auto it = translated.find(key);
            if (it == translated.end()) {
                ADD_FAILURE() << key << " is missing";
                continue;
            }
            EXPECT_FALSE(it->second.text.empty()) << key << " is not translated (line " << it->second.line << ")";
            EXPECT_FALSE(it->second.fuzzy) << key << " is fuzzy (line " << it->second.line << ")";
            EXPECT_EQ(Placeholders(it->second.text), Placeholders(m.text))
                << key << ": \"" << it->second.text << "\" against \"" << m.text << "\"";
            EXPECT_EQ(LooseSoftHyphens(it->second.text), std::vector<size_t>{})
                << key << ": a soft hyphen outside a word in \"" << it->second.text << "\"";
        }
        for (const auto& [key, m] : translated)
            EXPECT_TRUE(english.count(key)) << key << " (line " << m.line << ") is no key of en.po";
    }
}

TEST(Catalogue, PlaceholdersAndSoftHyphensAreFoundWhereTheyStand) {
    const struct {
        const char* text;
        std::vector<std::string> fields;
        std::vector<size_t> loose;
    } cases[] = {
        {"Hallo {name}, du hast %d Zeit\u00adschriften", {"%d", "{name}"}, {}},
        {"%1$s und %2$s, 100%% sicher", {"%1$s", "%2$s"}, {}},
        {"{ name } and %", {}, {}},
        {"\u00adam Anfang", {}, {0}},
        {"am Ende\u00ad", {}, {7}},
        {"zwei\u00ad\u00admal", {}, {4, 6}},
        {"vor \u00adLeer", {}, {4}},
        {"Bună\u00adziua", {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Placeholders(c.text), c.fields);
        EXPECT_EQ(LooseSoftHyphens(c.text), c.loose);
    }
}

}  // namespace
