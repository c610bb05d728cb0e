#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/Backend.h"

namespace pp::sdl {

// Services of the machine that have nothing to do with the window.
LocalDateTime LocalNow();
// "January".."December" as the process's time locale (LC_TIME) spells them, in UTF-8; English in
// the C locale.
std::vector<std::string> LocaleMonthNames();
// The same from a formatter standing in for strftime: what it writes for a format ("%OB", "%B")
// and a month (0..11), in the time locale's `codeset`. A name the C library cannot give (a format
// it returns unchanged or leaves empty, bytes that do not convert) is the game's own English one.
using MonthFormatter = std::function<std::string(const char* format, int month)>;
std::vector<std::string> MonthNamesFrom(const MonthFormatter& format, const std::string& codeset);
// The folder for the game's files: `override` when given (made if missing), otherwise the
// platform's per-user folder for this maker and product. Empty when neither can be made.
std::string ResolveDataFolder(const std::string& override, const std::string& maker, const std::string& product);

}  // namespace pp::sdl
