// The shipped font is a cut of DejaVu Sans down to the characters of the eight shipped languages:
// each of their letters and signs must still be in it, and text must measure as it did with the
// whole font (the same glyphs, kerning and hinting), so that no screen moves by a pixel.
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

using FontPtr = std::unique_ptr<TTF_Font, decltype(&TTF_CloseFont)>;

struct Ttf {
    Ttf() { TTF_Init(); }
    ~Ttf() { TTF_Quit(); }
};

FontPtr Open(const std::string& file, int size) { return FontPtr(TTF_OpenFont(file.c_str(), size), &TTF_CloseFont); }

// The code points of UTF-8 text (a broken sequence is skipped).
std::vector<char32_t> CodePoints(const std::string& s) {
    std::vector<char32_t> out;
    for (size_t i = 0; i < s.size();) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        const int n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        if (n == 0 || i + n > s.size()) {
            ++i;
            continue;
        }
        char32_t cp = n == 1 ? c : c & (0x7F >> n);
        for (int k = 1; k < n; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        out.push_back(cp);
        i += n;
    }
    return out;
}

std::string ReadAll(const fs::path& f) {
    std::ifstream in(f, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct Font {
    const char* name;
    const char* original;
};
const Font kFonts[] = {{"DejaVuSans.ttf", PETALPRESS_TEST_FONT_REGULAR},
                       {"DejaVuSans-Bold.ttf", PETALPRESS_TEST_FONT_BOLD}};

std::string Shipped(const Font& f) { return std::string(PETALPRESS_TEST_ASSET_DIR) + "/Fonts/" + f.name; }

// A line of each shipped language with its own letters, and the typography the texts use.
const char* const kSamples[] = {
    "Take off everything she wears? Yes, you're right!",                      // English
    "¿Quieres tirar esta revista? ¡Sí! Año, niña, pequeño, acción",           // Spanish
    "Ça va ? « Où est la garçonnière ? » Élève, cœur, naïve, déjà, fenêtre",  // French
    "Größe, Übung, schön, Straße, Mädchen – „Ja“ oder ‚Nein‘",                // German
    "Perché è così? Città, più, università, là",                              // Italian
    "Ação, coração, você, irmã, avô, pôr, está",                              // Portuguese (Brazil)
    "Zażółć gęślą jaźń. Łódź, Śląsk, Źródło, Żółw, Ćma, Ńa",                  // Polish
    "Înțelegeți? Ștefan și Țara, mâine, păpușă; Şi ţară (cu sedilă)",         // Romanian
    "Loading… 3 – 5 — “quoted” ‘single’ • item ‹a› € 5™ ♥ ★ ♪ → ←",           // signs
};

}  // namespace

TEST(Font, EveryLetterOfTheShippedLanguagesIsInTheShippedFont) {
    Ttf ttf;
    for (const Font& f : kFonts) {
        SCOPED_TRACE(f.name);
        FontPtr font = Open(Shipped(f), 40);
        ASSERT_TRUE(font) << TTF_GetError();
        std::string missing;
        for (const char* sample : kSamples)
            for (char32_t cp : CodePoints(sample))
                if (!TTF_GlyphIsProvided32(font.get(), cp))
                    missing += " U+" + std::to_string(static_cast<unsigned>(cp));
        EXPECT_TRUE(missing.empty()) << "missing:" << missing;
    }
}

// Every character the game's own texts hold today: scene data, the privacy texts, the catalogue.
TEST(Font, EveryCharacterOfTheGamesTextsIsInTheShippedFont) {
    Ttf ttf;
    std::set<char32_t> used;
    for (const fs::path& dir :
         {fs::path(PETALPRESS_TEST_SCENE_DIR), fs::path(PETALPRESS_TEST_ASSET_DIR) / "Privacy Policy",
          fs::path(PETALPRESS_TEST_PO_DIR)}) {
        if (!fs::is_directory(dir)) continue;
        for (const auto& e : fs::recursive_directory_iterator(dir))
            if (e.is_regular_file())
                for (char32_t cp : CodePoints(ReadAll(e.path())))
                    if (cp >= 0x20) used.insert(cp);
    }
    ASSERT_FALSE(used.empty());
    for (const Font& f : kFonts) {
        SCOPED_TRACE(f.name);
        FontPtr font = Open(Shipped(f), 40);
        ASSERT_TRUE(font) << TTF_GetError();
        std::string missing;
        for (char32_t cp : used)
            if (!TTF_GlyphIsProvided32(font.get(), cp)) missing += " U+" + std::to_string(static_cast<unsigned>(cp));
        EXPECT_TRUE(missing.empty()) << "missing:" << missing;
    }
}

// Same widths and heights as the whole font at the sizes the game draws: kerning, hinting and
// metrics survived the cut.
TEST(Font, TextMeasuresAsWithTheWholeFont) {
    Ttf ttf;
    for (const Font& f : kFonts)
        for (int size : {36, 40, 44, 48, 56, 64, 72}) {
            SCOPED_TRACE(std::string(f.name) + " at " + std::to_string(size));
            FontPtr cut = Open(Shipped(f), size), whole = Open(f.original, size);
            ASSERT_TRUE(cut && whole) << TTF_GetError();
            for (const char* sample : kSamples) {
                int w1 = 0, h1 = 0, w2 = 0, h2 = 0;
                ASSERT_EQ(TTF_SizeUTF8(cut.get(), sample, &w1, &h1), 0);
                ASSERT_EQ(TTF_SizeUTF8(whole.get(), sample, &w2, &h2), 0);
                EXPECT_EQ(w1, w2) << sample;
                EXPECT_EQ(h1, h2) << sample;
            }
        }
}
