#pragma once

#include <string>
#include <utility>
#include <vector>

namespace pp::app::HelpText {

// Rows of --help: each usage two spaces in, what it does from `column` on, wrapped at word breaks
// to lines of at most `width` characters (a line break in a text starts a new line); a usage that
// reaches the column puts two spaces before its text.
std::string Rows(const std::vector<std::pair<std::string, std::string>>& rows, size_t column, size_t width = 100);

}  // namespace pp::app::HelpText
