/*
 * Turns the table of cut pictures into a map by asset path and back into text. Parsing gives
 * ReadTabTable a callback that judges one line's fields and stores the entry only when all of them
 * pass. Formatting writes the same five fields in the same order, so the two must change together.
 */
#include "PictureOffsets.h"

#include "TabTable.h"

namespace pp::sdl {

namespace {

// Far larger than any picture the game draws (the store refuses more than 4096 on a side).
constexpr int kLargest = 1 << 16;

}  // namespace

PictureOffsets ParsePictureOffsets(const std::string& text, std::vector<std::string>* bad) {
    PictureOffsets out;
    ReadTabTable(text, bad, [&](const std::vector<std::string>& f) {
        PictureOffset o;
        if (f.size() != 5 || f[0].empty() || !ReadTableNumber(f[1], o.x) || !ReadTableNumber(f[2], o.y) ||
            !ReadTableNumber(f[3], o.width) || !ReadTableNumber(f[4], o.height))
            return false;
        // A corner must stay below 65536, while a size may equal it. Whether the stored part fits
        // inside the whole picture is not checked here, as the table lacks the part's own size;
        // SdlAssets::PlaceStoredPart does that.
        if (o.x < 0 || o.y < 0 || o.width <= 0 || o.height <= 0 || o.x >= kLargest || o.y >= kLargest ||
            o.width > kLargest || o.height > kLargest)
            return false;
        // A path listed twice keeps its later line.
        out[f[0]] = o;
        return true;
    });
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
