#include "PicturePatches.h"

#include <charconv>

namespace pp::sdl {

namespace {

constexpr int kLargest = 1 << 16;  // far beyond any picture (the store refuses more than 4096)

bool ReadCorner(const std::string& field, int& out) {
    const char* first = field.data();
    const char* last = field.data() + field.size();
    auto [ptr, ec] = std::from_chars(first, last, out);
    return ec == std::errc() && ptr == last && first != last && out >= 0 && out < kLargest;
}

std::vector<std::string> Fields(const std::string& line) {
    std::vector<std::string> out;
    for (size_t from = 0;;) {
        const size_t tab = line.find('\t', from);
        out.push_back(line.substr(from, tab == std::string::npos ? std::string::npos : tab - from));
        if (tab == std::string::npos) return out;
        from = tab + 1;
    }
}

}  // namespace

PicturePatches ParsePicturePatches(const std::string& text, std::vector<std::string>* bad) {
    PicturePatches out;
    size_t start = 0;
    for (int number = 1; start < text.size(); ++number) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        start = end + 1;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        const std::vector<std::string> f = Fields(line);
        PicturePatch p;
        const bool read = f.size() == 4 && !f[0].empty() && !f[1].empty() && f[0] != f[1] && ReadCorner(f[2], p.x) &&
                          ReadCorner(f[3], p.y);
        if (!read) {
            if (bad) bad->push_back("line " + std::to_string(number) + ": '" + line + "'");
            continue;
        }
        p.below = f[1];
        out[f[0]] = p;
    }
    return out;
}

std::string FormatPicturePatches(const PicturePatches& patches) {
    std::string text =
        "# Copies of pictures stored as the rectangle where they differ from the picture below: the\n"
        "# copy's asset path, the asset path below it and the rectangle's corner (x, y) in the whole\n"
        "# picture, separated by tabs.\n";
    for (const auto& [path, p] : patches)
        text += path + '\t' + p.below + '\t' + std::to_string(p.x) + '\t' + std::to_string(p.y) + '\n';
    return text;
}

}  // namespace pp::sdl
