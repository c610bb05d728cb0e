#pragma once

#include <string>

#include "Math.h"

namespace pp {

// Immediate drawing from OnGUI hooks, over everything the scene tree drew this frame.
namespace GUI {
// `screen` is in reference pixels with the origin at the top-left corner.
void DrawTexture(const Rect& screen, const std::string& texturePath);
}

}  // namespace pp
