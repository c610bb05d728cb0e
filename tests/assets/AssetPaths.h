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

// The shipped file of a picture's asset path inside the asset folder (WebP).
std::string FileOf(const std::string& assetPath);
// The PNG the generator drew of it, outside the asset folder.
std::string PngOf(const std::string& assetPath);

}  // namespace assets_test
