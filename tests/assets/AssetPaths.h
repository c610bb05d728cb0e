#pragma once

#include <optional>
#include <string>
#include <vector>

#include "Png.h"
#include "platform/sdl/PictureOffsets.h"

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
// The shipped picture whole, as the game draws it (its stored part placed by its offset), and its size.
Picture Shipped(const std::string& assetPath);
std::optional<PngSize> ShippedSize(const std::string& assetPath);

// The first `max` names, one a line, for a failure message (and how many more there are).
std::string Join(const std::vector<std::string>& v, size_t max = 20);

}  // namespace assets_test
