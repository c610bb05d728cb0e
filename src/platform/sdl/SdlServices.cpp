#include "SdlServices.h"

#include <clocale>
#include <langinfo.h>
#include <locale.h>
#include <ctime>
#include <filesystem>

#include <SDL.h>

#include "Host.h"

namespace pp::sdl {

LocalDateTime LocalNow() {
    timespec ts{};
    clock_gettime(CLOCK_REALTIME, &ts);
    std::tm tm{};
    time_t seconds = ts.tv_sec;
    localtime_r(&seconds, &tm);
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec,
            static_cast<int>(ts.tv_nsec / 1000000)};
}

namespace {

bool ValidUtf8(const std::string& s) {
    size_t i = 0;
    while (i < s.size()) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
        if (n == 0 || i + n > s.size()) return false;
        for (size_t k = 1; k < n; ++k)
            if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
        i += n;
    }
    return true;
}

// The character set the time locale writes its names in ("UTF-8", "ISO-8859-1", ...).
std::string TimeCodeset() {
    const char* name = std::setlocale(LC_TIME, nullptr);
    locale_t loc = newlocale(LC_CTYPE_MASK, name ? name : "C", static_cast<locale_t>(0));
    if (loc == static_cast<locale_t>(0)) return "UTF-8";
    std::string codeset = nl_langinfo_l(CODESET, loc);
    freelocale(loc);
    return codeset;
}

}  // namespace

std::vector<std::string> MonthNamesFrom(const MonthFormatter& format, const std::string& codeset) {
    static const char* const kEnglish[] = {"January", "February", "March",     "April",   "May",      "June",
                                           "July",    "August",   "September", "October", "November", "December"};
    // NOTE: a C library that knows no such conversion may copy it out as it stands (the browser's
    // writes "%OB"): that is no name.
    auto named = [&format](const char* pattern, int month) {
        std::string out = format(pattern, month);
        return out == pattern || out.find('%') != std::string::npos ? std::string() : out;
    };
    std::vector<std::string> names;
    for (int m = 0; m < 12; ++m) {
        // %OB is the name standing alone (nominative), as a list of months shows it; %B is the form
        // used inside a date, which differs in languages with cases.
        std::string name = named("%OB", m);
        if (name.empty()) name = named("%B", m);
        if (!name.empty() && !ValidUtf8(name)) {
            char* utf8 = SDL_iconv_string("UTF-8", codeset.c_str(), name.c_str(), name.size() + 1);
            name = utf8 ? std::string(utf8) : std::string();
            SDL_free(utf8);
        }
        // The font draws UTF-8 only: a name that cannot be made readable is shown in English.
        names.push_back(!name.empty() && ValidUtf8(name) ? name : kEnglish[m]);
    }
    return names;
}

std::vector<std::string> LocaleMonthNames() {
    // NOTE: this reads the process's LC_TIME as main() set it from the environment at start-up;
    // numbers keep the "C" formatting the scene and settings files are written in.
    return MonthNamesFrom(
        [](const char* pattern, int month) {
            std::tm tm{};
            tm.tm_mon = month;
            tm.tm_mday = 1;
            tm.tm_year = 100;
            char buf[128];
            return std::string(buf, std::strftime(buf, sizeof buf, pattern, &tm));
        },
        TimeCodeset());
}

std::string ResolveDataFolder(const std::string& override, const std::string& maker, const std::string& product) {
    if (!override.empty()) {
        std::error_code ec;
        std::filesystem::create_directories(override, ec);
        if (!std::filesystem::is_directory(override, ec)) return {};
        return override;
    }
    return host::DefaultDataFolder(maker, product);
}

}  // namespace pp::sdl
