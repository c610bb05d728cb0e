#include "PictureOffsets.h"

#include <charconv>

namespace pp::sdl {

namespace {

// Far larger than any picture the game draws (the store refuses more than 4096 on a side).
constexpr int kLargest = 1 << 16;

bool ReadNumber(const std::string& line, size_t& at, int& out) {
    if (at > line.size()) return false;  // the line ended before this number
    size_t end = line.find('\t', at);
    if (end == std::string::npos) end = line.size();
    const char* first = line.data() + at;
    const char* last = line.data() + end;
    auto [ptr, ec] = std::from_chars(first, last, out);
    if (ec != std::errc() || ptr != last || first == last) return false;
    at = end + 1;
    return true;
}

}  // namespace

PictureOffsets ParsePictureOffsets(const std::string& text, std::vector<std::string>* bad) {
    PictureOffsets out;
    size_t start = 0;
    for (int number = 1; start < text.size(); ++number) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        start = end + 1;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        const size_t tab = line.find('\t');
        PictureOffset o;
        size_t at = tab + 1;
        const bool read = tab != std::string::npos && tab > 0 && ReadNumber(line, at, o.x) && ReadNumber(line, at, o.y) &&
                          ReadNumber(line, at, o.width) && ReadNumber(line, at, o.height) && at == line.size() + 1;
        if (!read || o.x < 0 || o.y < 0 || o.width <= 0 || o.height <= 0 || o.x >= kLargest || o.y >= kLargest ||
            o.width > kLargest || o.height > kLargest) {
            if (bad) bad->push_back("line " + std::to_string(number) + ": '" + line + "'");
            continue;
        }
        out[line.substr(0, tab)] = o;
    }
    return out;
}

std::string FormatPictureOffsets(const PictureOffsets& offsets) {
    std::string text =
        "# Pictures stored cut to their visible part: the asset path, where the stored part sits in the\n"
        "# whole picture (x, y) and the whole picture's width and height, separated by tabs.\n";
    for (const auto& [path, o] : offsets)
        text += path + '\t' + std::to_string(o.x) + '\t' + std::to_string(o.y) + '\t' + std::to_string(o.width) + '\t' +
                std::to_string(o.height) + '\n';
    return text;
}

}  // namespace pp::sdl
