#pragma once

#include <optional>
#include <string>

#include "platform/Backend.h"

namespace pp::sdl {

// The picture as the bytes of a PNG file: 8-bit RGB, no alpha, rows from the top (a picture with
// rows from the bottom is written the right way up). Nothing in the file depends on when or where
// it was made, so the same pixels always give the same bytes. Nothing, with the reason in `why`,
// when the picture is not whole.
std::optional<std::string> EncodePng(const RgbImage& picture, std::string* why = nullptr);

}  // namespace pp::sdl
