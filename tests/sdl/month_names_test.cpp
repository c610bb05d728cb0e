// The month list of the age gate: the C library's names where it has them, the game's own English
// ones where it has none (a format copied out unchanged, nothing written, bytes that do not convert).
#include <gtest/gtest.h>

#include "platform/sdl/SdlServices.h"

namespace pp::sdl {
namespace {

const std::vector<std::string> kEnglish = {"January", "February", "March",     "April",   "May",      "June",
                                           "July",    "August",   "September", "October", "November", "December"};

struct Case {
    const char* what;
    std::string standalone;  // what "%OB" gives for March
    std::string inDate;      // what "%B" gives for March
    std::string codeset;
    std::string march;  // the name shown
};

TEST(MonthNames, TakeTheLibrarysNamesOrTheGamesOwn) {
    const Case cases[] = {
        {"the standalone form first", "marzec", "marca", "UTF-8", "marzec"},
        {"no standalone form: the form of a date", "", "marca", "UTF-8", "marca"},
        {"%OB copied out unchanged", "%OB", "März", "UTF-8", "März"},
        {"both copied out unchanged", "%OB", "%B", "UTF-8", "March"},
        {"an unknown conversion left in", "%OB", "%", "UTF-8", "March"},
        {"nothing written at all", "", "", "UTF-8", "March"},
        {"Latin-1 made UTF-8", "m\xe4rz", "", "ISO-8859-1", "m\xc3\xa4rz"},
        {"bytes that convert in no way", "\xff\xfe", "", "NO-SUCH-CODESET", "March"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> asked;
        auto names = MonthNamesFrom(
            [&](const char* format, int month) {
                asked.push_back(format);
                if (month != 2) return std::string(format);  // no names for the other months
                return std::string(format) == "%OB" ? c.standalone : c.inDate;
            },
            c.codeset);
        ASSERT_EQ(names.size(), 12u);
        EXPECT_EQ(names[2], c.march);
        for (int m = 0; m < 12; ++m) {
            if (m != 2) {
                EXPECT_EQ(names[m], kEnglish[m]);
            }
        }
        EXPECT_EQ(asked.front(), "%OB") << "the standalone form is asked for first";
    }
}

}  // namespace
}  // namespace pp::sdl
