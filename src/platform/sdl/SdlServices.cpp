#include "SdlServices.h"

#include <clocale>
#include <ctime>
#include <filesystem>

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

std::vector<std::string> LocaleMonthNames() {
    // NOTE: only the time category follows the user's locale; numbers keep the "C" formatting the
    // scene and settings files are written in.
    std::setlocale(LC_TIME, "");
    std::vector<std::string> names;
    for (int m = 0; m < 12; ++m) {
        std::tm tm{};
        tm.tm_mon = m;
        tm.tm_mday = 1;
        tm.tm_year = 100;
        char buf[128];
        size_t n = std::strftime(buf, sizeof buf, "%B", &tm);
        names.emplace_back(buf, n);
    }
    return names;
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
