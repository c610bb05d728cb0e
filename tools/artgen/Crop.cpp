/*
 * Works out which rectangle of a picture needs storing, cuts it out, and keeps the side files of
 * offsets and patches. CropToVisible goes by the alpha of one picture; Difference compares two,
 * and the Area it returns has the form Region takes to copy pixels out. The readers and writers
 * turn a folder into a file path and leave the text format to pp::sdl. Pixels lie in rows without
 * padding, 3 bytes each when opaque, otherwise 4 with alpha last.
 */
#include "Crop.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <vector>

namespace art {

namespace {

std::string OffsetsFile(const std::string& dir) {
    return (std::filesystem::path(dir) / pp::sdl::kPictureOffsetsFile).string();
}

std::string PatchesFile(const std::string& dir) {
    return (std::filesystem::path(dir) / pp::sdl::kPicturePatchesFile).string();
}

int Channels(const StraightPixels& p) { return p.opaque ? 3 : 4; }

}  // namespace

std::optional<Area> Difference(const StraightPixels& a, const StraightPixels& b) {
    // The opaque flags must match too, because both buffers are walked with one pixel size.
    if (a.width != b.width || a.height != b.height || a.opaque != b.opaque)
        throw std::logic_error("pictures of other sizes or layouts are not compared");
    const size_t px = static_cast<size_t>(Channels(a));
    const size_t row = static_cast<size_t>(a.width) * px;
    // The box starts inverted, so the first differing row sets it and y1 stays -1 when there is
    // none.
    int x0 = a.width, y0 = a.height, x1 = -1, y1 = -1;
    for (int y = 0; y < a.height; ++y) {
        const unsigned char* ra = a.bytes.data() + y * row;
        const unsigned char* rb = b.bytes.data() + y * row;
        // Skipping equal rows also guarantees that the two scans below stop, since a row that gets
        // past here has a differing pixel. Differences at x = 3 and x = 7 leave first = 3 and last
        // = 7, a width of 7 - 3 + 1 = 5.
        if (std::memcmp(ra, rb, row) == 0) continue;
        y0 = std::min(y0, y), y1 = y;
        int first = 0, last = a.width - 1;
        while (std::memcmp(ra + first * px, rb + first * px, px) == 0) ++first;
        while (std::memcmp(ra + last * px, rb + last * px, px) == 0) --last;
        x0 = std::min(x0, first), x1 = std::max(x1, last);
    }
    if (y1 < 0) return std::nullopt;
    return Area{x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

StraightPixels Region(const StraightPixels& from, const Area& area) {
    const size_t px = static_cast<size_t>(Channels(from));
    StraightPixels out;
    out.width = area.width;
    out.height = area.height;
    out.opaque = true;
    // Stops at the first pixel whose alpha is below 255. An opaque source skips the loop, as it
    // has no fourth byte to read. The area must lie inside `from`: no index is checked.
    for (int y = 0; y < area.height && !from.opaque; ++y)
        for (int x = 0; x < area.width && out.opaque; ++x)
            out.opaque = from.bytes[((static_cast<size_t>(area.y + y)) * from.width + area.x + x) * 4 + 3] == 255;
    const size_t outPx = out.opaque ? 3 : 4;
    out.bytes.reserve(static_cast<size_t>(area.width) * area.height * outPx);
    for (int y = 0; y < area.height; ++y)
        for (int x = 0; x < area.width; ++x) {
            // Steps by the source's pixel size but copies outPx bytes, so an opaque part of a
            // picture with alpha drops its fourth byte here.
            const unsigned char* p = from.bytes.data() + ((static_cast<size_t>(area.y + y)) * from.width + area.x + x) * px;
            out.bytes.insert(out.bytes.end(), p, p + outPx);
        }
    return out;
}

StoredPicture CropToVisible(const StraightPixels& drawn) {
    StoredPicture out;
    // The width and height in the offset stay those of the whole picture; only x and y change
    // below.
    out.offset = {0, 0, drawn.width, drawn.height};
    out.pixels = drawn;
    if (drawn.opaque || drawn.width <= 0 || drawn.height <= 0) return out;
    const auto alpha = [&](int x, int y) { return drawn.bytes[(static_cast<size_t>(y) * drawn.width + x) * 4 + 3]; };
    int x0 = drawn.width, y0 = drawn.height, x1 = -1, y1 = -1;  // the visible pixels, inclusive
    for (int y = 0; y < drawn.height; ++y)
        for (int x = 0; x < drawn.width; ++x)
            if (alpha(x, y) != 0) {
                x0 = std::min(x0, x), x1 = std::max(x1, x);
                y0 = std::min(y0, y), y1 = std::max(y1, y);
            }
    if (x1 < 0) {
        x0 = x1 = y0 = y1 = 0;  // nothing visible: one transparent pixel stands for it
    } else {
        // The rim stops at the picture's edge: in a width of 10, visible columns 4 to 5 become 3
        // to 6, and 0 to 5 become 0 to 6.
        x0 = std::max(0, x0 - 1), y0 = std::max(0, y0 - 1);
        x1 = std::min(drawn.width - 1, x1 + 1), y1 = std::min(drawn.height - 1, y1 + 1);
    }
    const int w = x1 - x0 + 1, h = y1 - y0 + 1;
    // The rim can widen the box back to the whole picture; the full copy made at the top is then
    // the result.
    if (w == drawn.width && h == drawn.height) return out;
    out.offset.x = x0;
    out.offset.y = y0;
    out.pixels.width = w;
    out.pixels.height = h;
    out.pixels.bytes.assign(static_cast<size_t>(w) * h * 4, 0);
    for (int y = 0; y < h; ++y)
        std::memcpy(out.pixels.bytes.data() + static_cast<size_t>(y) * w * 4,
                    drawn.bytes.data() + (static_cast<size_t>(y0 + y) * drawn.width + x0) * 4, static_cast<size_t>(w) * 4);
    return out;
}

pp::sdl::PictureOffsets ReadPictureOffsets(const std::string& dir) {
    std::ifstream in(OffsetsFile(dir), std::ios::binary);
    if (!in) return {};
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::vector<std::string> bad;
    pp::sdl::PictureOffsets offsets = pp::sdl::ParsePictureOffsets(text, &bad);
    // One unreadable entry rejects the whole file, so a damaged file does not pass for a shorter
    // list.
    if (!bad.empty()) throw std::runtime_error(OffsetsFile(dir) + ": cannot read " + bad.front());
    return offsets;
}

void WritePictureOffsets(const std::string& dir, const pp::sdl::PictureOffsets& offsets) {
    // The text is complete before the file is touched, so a failure while formatting leaves the
    // old file as it was.
    const std::string text = pp::sdl::FormatPictureOffsets(offsets);
    WriteFileAtomically(OffsetsFile(dir), std::vector<unsigned char>(text.begin(), text.end()));
}

pp::sdl::PicturePatches ReadPicturePatches(const std::string& dir) {
    std::ifstream in(PatchesFile(dir), std::ios::binary);
    if (!in) return {};
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::vector<std::string> bad;
    pp::sdl::PicturePatches patches = pp::sdl::ParsePicturePatches(text, &bad);
    // The same strictness as for the offsets: the first bad entry is named and no patches are
    // returned.
    if (!bad.empty()) throw std::runtime_error(PatchesFile(dir) + ": cannot read " + bad.front());
    return patches;
}

void WritePicturePatches(const std::string& dir, const pp::sdl::PicturePatches& patches) {
    const std::string text = pp::sdl::FormatPicturePatches(patches);
    WriteFileAtomically(PatchesFile(dir), std::vector<unsigned char>(text.begin(), text.end()));
}

}  // namespace art
