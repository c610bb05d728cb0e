#pragma once

#include <map>
#include <string>
#include <vector>

namespace pp::sdl {

// The art generator stores each picture cut to the rectangle around its visible pixels; outside
// it the picture is fully transparent with the colour zero. This file of the asset folder says,
// for each picture so stored, where the stored part sits in the whole picture and how large the
// whole picture is: the size the game lays it out and scales it at. A picture the file does not
// name is stored whole. Written by tools/artgen, read by the asset store.
inline constexpr const char* kPictureOffsetsFile = "picture-offsets.txt";

struct PictureOffset {
    int x = 0, y = 0;           // the stored part's top-left corner in the whole picture
    int width = 0, height = 0;  // the whole picture's size
    bool operator==(const PictureOffset&) const = default;
};

// By asset path (without extension).
using PictureOffsets = std::map<std::string, PictureOffset>;

// One picture a line: the asset path, x, y, width and height, separated by tabs; empty lines and
// lines starting with '#' are left out. A line that says something else, or numbers no picture
// can have (negative, larger than any picture), is left out and described in `bad`.
PictureOffsets ParsePictureOffsets(const std::string& text, std::vector<std::string>* bad = nullptr);
// The text ParsePictureOffsets reads, sorted by path, with a comment saying what it holds.
std::string FormatPictureOffsets(const PictureOffsets& offsets);

}  // namespace pp::sdl
