#pragma once

#include <optional>
#include <string>

namespace pp {

// A picture by asset path. Empty when the store holds no such picture.
struct Sprite {
    std::string path;
    int width = 0;
    int height = 0;
    bool Empty() const { return path.empty(); }
    friend bool operator==(const Sprite&, const Sprite&) = default;
};

struct AudioClip {
    std::string path;
    float length = 0;  // seconds
    bool Empty() const { return path.empty(); }
};

// The asset store, asked at the moment of use; a missing asset gives an empty value, never an error.
namespace Resources {
Sprite LoadSprite(const std::string& path);
AudioClip LoadClip(const std::string& path);
std::optional<std::string> LoadText(const std::string& path);
}

}  // namespace pp
