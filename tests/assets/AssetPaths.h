#pragma once

#include <optional>
#include <string>
#include <vector>

#include "Png.h"
#include "platform/sdl/PictureOffsets.h"
#include "platform/sdl/PicturePatches.h"

namespace assets_test {

enum class Canvas { Figure, Stage, Other };

struct ExpectedPicture {
    std::string path;  // asset path without extension
    Canvas canvas;
    int width = 0, height = 0;  // for Canvas::Other; 0 = any
};

// Every picture the game can ask for, written down from the game's side (prefixes and number
// ranges), independently of the generator's own list.
std::vector<ExpectedPicture> GamePictures();

// The worn pictures that take a colour (every item, and each model's own hair): each has a
// fabric and a details picture beside it.
std::vector<std::string> ColourablePictures();

// The cover's stickers: Sprites/stickers/sticker1 to this.
inline const std::string kStickers = "Sprites/stickers/sticker";
constexpr int kStickerCount = 18;

// The shipped file of a picture's asset path inside the asset folder (WebP).
std::string FileOf(const std::string& assetPath);
// The PNG the generator drew of it, outside the asset folder.
std::string PngOf(const std::string& assetPath);

// Where the shipped file's pixels sit in the picture, for a picture stored cut to its visible part.
std::optional<pp::sdl::PictureOffset> OffsetOf(const std::string& assetPath);
// For a language's copy stored as the rectangle in which it differs: the picture below and where
// the rectangle goes.
std::optional<pp::sdl::PicturePatch> PatchOf(const std::string& assetPath);
// The English picture of a language's copy ("Sprites/UI/btn-yes" of "Sprites/UI/btn-yes.de"), or
// nothing for a path that names no copy.
std::optional<std::string> EnglishOf(const std::string& assetPath);
// Whether the path is a language's copy shipped as no file of its own (the game shows the English
// picture for it).
bool LeftOut(const std::string& assetPath);
// The shipped picture whole, as the game draws it (its stored part placed by its offset; a copy's
// rectangle over the picture below it; the English picture for a copy left out), and its size.
Picture Shipped(const std::string& assetPath);
std::optional<PngSize> ShippedSize(const std::string& assetPath);

// The first `max` names, one a line, for a failure message (and how many more there are).
std::string Join(const std::vector<std::string>& v, size_t max = 20);

}  // namespace assets_test
