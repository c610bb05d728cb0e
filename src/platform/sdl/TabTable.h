#pragma once

#include <charconv>
#include <string>
#include <vector>

namespace pp::sdl {

// The asset folder's small tables (written by tools/artgen, read by the asset store): one row a
// line, fields separated by tabs; empty lines and lines starting with '#' are left out, and a
// line ending in CR reads as if it did not.

inline std::vector<std::string> TabFields(const std::string& line) {
    std::vector<std::string> out;
    for (size_t from = 0;;) {
        const size_t tab = line.find('\t', from);
        out.push_back(line.substr(from, tab == std::string::npos ? std::string::npos : tab - from));
        if (tab == std::string::npos) return out;
        from = tab + 1;
    }
}

// A whole field of decimal digits (a sign allowed) that fits an int.
inline bool ReadTableNumber(const std::string& field, int& out) {
    const char* first = field.data();
    const char* last = first + field.size();
    auto [ptr, ec] = std::from_chars(first, last, out);
    return ec == std::errc() && ptr == last && first != last;
}

// Calls `row(fields)` for each row; a row it refuses (returns false for) is described in `bad`
// with its line number.
template <class Row>
void ReadTabTable(const std::string& text, std::vector<std::string>* bad, Row row) {
    size_t start = 0;
    for (int number = 1; start < text.size(); ++number) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        start = end + 1;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        if (!row(TabFields(line)) && bad) bad->push_back("line " + std::to_string(number) + ": '" + line + "'");
    }
}

}  // namespace pp::sdl
