#pragma once

#include <map>
#include <string>
#include <vector>

namespace pp::sdl {

// A language's copy of a picture with words mostly repeats the English picture: the pill, the
// bubble, the cover around the words. The art generator stores such a copy as the rectangle in
// which its pixels differ, and this file of the asset folder says, for each copy so stored, which
// picture it is drawn over and where that rectangle sits in the whole picture. The asset store
// decodes the picture below, then copies the rectangle's pixels over it (a plain copy, no
// blending), which gives the copy's pixels exactly. The rectangle lies inside the stored part of
// the picture below. Written by tools/artgen, read by the asset store.
inline constexpr const char* kPicturePatchesFile = "picture-patches.txt";

struct PicturePatch {
    std::string below;  // asset path of the picture the rectangle is copied over
    int x = 0, y = 0;   // the rectangle's top-left corner in the whole picture
    bool operator==(const PicturePatch&) const = default;
};

// By asset path of the copy (without extension).
using PicturePatches = std::map<std::string, PicturePatch>;

// One copy a line: its asset path, the asset path below it, x and y, separated by tabs; empty
// lines and lines starting with '#' are left out. A line that says something else (a missing
// field, a number no picture can have, a copy drawn over itself) is left out and described in `bad`.
PicturePatches ParsePicturePatches(const std::string& text, std::vector<std::string>* bad = nullptr);
// The text ParsePicturePatches reads, sorted by path, with a comment saying what it holds.
std::string FormatPicturePatches(const PicturePatches& patches);

}  // namespace pp::sdl
