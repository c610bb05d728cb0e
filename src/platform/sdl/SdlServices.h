#pragma once

#include <string>
#include <vector>

#include "platform/Backend.h"

namespace pp::sdl {

// Services of the machine that have nothing to do with the window.
LocalDateTime LocalNow();
// "January".."December" as the process's time locale (LC_TIME) spells them, in UTF-8; English in
// the C locale.
std::vector<std::string> LocaleMonthNames();
// The folder for the game's files: `override` when given (made if missing), otherwise the
// platform's per-user folder for this maker and product. Empty when neither can be made.
std::string ResolveDataFolder(const std::string& override, const std::string& maker, const std::string& product);

}  // namespace pp::sdl
