#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace pp {

// A compiled gettext catalogue (.mo, as msgfmt writes it) read into key -> text. The header
// entry (the empty key) is left out, and so is every entry without a text. nullopt for anything
// that is not a whole catalogue: a wrong magic number, a table or a string outside the file, a
// string without its terminating zero.
std::optional<std::map<std::string, std::string>> ReadMoFile(std::string_view bytes);

}  // namespace pp
