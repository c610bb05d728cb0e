#pragma once

#include <string>
#include <vector>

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

}  // namespace assets_test
