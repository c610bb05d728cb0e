// The privacy texts as the build configured them: whole, with working links and readable markup.
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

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
