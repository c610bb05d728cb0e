// The privacy texts as the build configured them, in English and in every translation: whole, with
// working links and readable markup.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/TextFile.h"

namespace {

std::string ReadText(const std::string& name) {
    std::ifstream in(std::string(PETALPRESS_TEST_ASSET_DIR) + "/Privacy Policy/" + name + ".txt");
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(PrivacyText, BothTextsAreConfiguredWithWebLinksAndBalancedMarkup) {
    for (const char* name : {"Underage", "Overage"}) {
        SCOPED_TRACE(name);
        const std::string text = ReadText(name);
        ASSERT_GT(text.size(), 200u) << "missing or nearly empty";
        EXPECT_EQ(text.find('@'), std::string::npos) << "a build setting was not filled in";
        std::regex link("<link=\"([^\"]*)\">");
        int links = 0;
        for (auto it = std::sregex_iterator(text.begin(), text.end(), link); it != std::sregex_iterator(); ++it) {
            const std::string url = (*it)[1];
            EXPECT_TRUE(url.rfind("https://", 0) == 0 || url.rfind("http://", 0) == 0) << url;
            EXPECT_EQ(url.find(' '), std::string::npos) << url;
            ++links;
        }
        EXPECT_GE(links, 1);
        auto count = [&](const std::string& tag) {
            int n = 0;
            for (size_t p = text.find(tag); p != std::string::npos; p = text.find(tag, p + 1)) ++n;
            return n;
        };
        EXPECT_EQ(count("<link="), count("</link>"));
        EXPECT_EQ(count("<b>"), count("</b>"));
    }
}

// The age the texts name is the age the gate uses: both come from the build's cutoff setting, so
// every age in the texts ("under N", "N or older") is that one.
TEST(PrivacyText, TheAgesTheTextsNameAreTheGatesCutoff) {
    const std::string cutoff = std::to_string(PETALPRESS_TEST_AGE_CUTOFF);
    std::regex age(R"((under|Under) ([0-9]+)|([0-9]+) or older)");
    for (const char* name : {"Underage", "Overage"}) {
        SCOPED_TRACE(name);
        const std::string text = ReadText(name);
        int ages = 0;
        for (auto it = std::sregex_iterator(text.begin(), text.end(), age); it != std::sregex_iterator(); ++it) {
            const std::string years = (*it)[2].matched ? (*it)[2].str() : (*it)[3].str();
            EXPECT_EQ(years, cutoff) << it->str();
            ++ages;
        }
        EXPECT_GE(ages, 1) << "the text never says which age counts";
    }
}

}  // namespace

namespace {

namespace fs = std::filesystem;

// Every match of `pattern`'s first group in `text`, in order.
std::vector<std::string> All(const std::string& text, const std::regex& pattern) {
    std::vector<std::string> out;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), pattern); it != std::sregex_iterator(); ++it)
        out.push_back((*it)[1]);
    return out;
}

// The languages with privacy texts of their own: the folders beside the English texts.
std::vector<std::string> TranslatedLanguages() {
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(PETALPRESS_TEST_PRIVACY_SOURCE))
        if (e.is_directory()) out.push_back(e.path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace

TEST(PrivacyText, EveryCatalogueLanguageHasBothTexts) {
    std::vector<std::string> catalogues;
    for (const auto& e : fs::directory_iterator(PETALPRESS_TEST_PO_DIR))
        if (e.path().extension() == ".po" && e.path().stem() != "en") catalogues.push_back(e.path().stem().string());
    std::sort(catalogues.begin(), catalogues.end());
    EXPECT_EQ(TranslatedLanguages(), catalogues);
}

// A translation says the same as the English text: the same build settings in it as often (the
// age cutoff, the product, the maker, the links), the same links in the same order once
// configured, and the same sections in bold.
TEST(PrivacyText, TranslationsKeepThePlaceholdersLinksAndSectionsOfTheEnglish) {
    const std::regex setting("(@[A-Z_]+@)"), link("<link=\"([^\"]*)\">"), bold("(<b>)");
    for (const std::string& language : TranslatedLanguages())
        for (const char* name : {"Underage", "Overage"}) {
            SCOPED_TRACE(language + "/" + name);
            const fs::path source = fs::path(PETALPRESS_TEST_PRIVACY_SOURCE) / language / (std::string(name) + ".txt.in");
            const std::string english = pp::test::ReadFile(fs::path(PETALPRESS_TEST_PRIVACY_SOURCE) / (std::string(name) + ".txt.in"));
            const std::string translated = pp::test::ReadFile(source);
            ASSERT_GT(translated.size(), english.size() / 2) << "missing or cut short: " << source;
            std::vector<std::string> want = All(english, setting), got = All(translated, setting);
            std::sort(want.begin(), want.end());
            std::sort(got.begin(), got.end());
            EXPECT_EQ(got, want);

            const std::string configured = ReadText(language + "/" + name);
            EXPECT_EQ(configured.find('@'), std::string::npos) << "a build setting was not filled in";
            EXPECT_EQ(All(configured, link), All(ReadText(name), link));
            EXPECT_EQ(All(configured, bold).size(), All(english, bold).size());
            auto count = [&](const std::string& tag) {
                size_t n = 0;
                for (size_t p = configured.find(tag); p != std::string::npos; p = configured.find(tag, p + 1)) ++n;
                return n;
            };
            EXPECT_EQ(count("<link="), count("</link>"));
            EXPECT_EQ(count("<b>"), count("</b>"));
        }
}
