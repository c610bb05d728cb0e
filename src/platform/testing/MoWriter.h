#pragma once

#include <map>
#include <string>

namespace pp {

// A compiled catalogue (.mo) holding `entries`, laid out as msgfmt lays one out, for tests that
// give the game a language of their own.
std::string MoFileBytes(const std::map<std::string, std::string>& entries, bool bigEndian = false);

}  // namespace pp
