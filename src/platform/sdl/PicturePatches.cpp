/*
 * Turns the table of pictures stored as a difference into a map by the copy's path and back into
 * text. The parser's callback accepts a line of four fields and fills one entry; the formatter
 * writes those fields in the order the callback reads them.
 */
#include "PicturePatches.h"

#include "TabTable.h"

namespace pp::sdl {

namespace {

constexpr int kLargest = 1 << 16;  // far beyond any picture (the store refuses more than 4096)

// Accepts 0 to 65535. On failure `out` may already hold the refused number, so callers must drop
// the whole entry.
bool ReadCorner(const std::string& field, int& out) { return ReadTableNumber(field, out) && out >= 0 && out < kLargest; }

}  // namespace

PicturePatches ParsePicturePatches(const std::string& text, std::vector<std::string>* bad) {
    PicturePatches out;
    ReadTabTable(text, bad, [&](const std::vector<std::string>& f) {
        PicturePatch p;
        // The field count is tested first, since the later tests index up to f[3].
        if (f.size() != 4 || f[0].empty() || f[1].empty() || f[0] == f[1] || !ReadCorner(f[2], p.x) ||
            !ReadCorner(f[3], p.y))
            return false;
        p.below = f[1];
        out[f[0]] = p;
        return true;
    });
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
