#pragma once

#include <string>
#include <vector>

namespace art {

// The browser page's icons, from the app icon as drawn (a PNG): a 192-pixel one for home screens
// and tab strips, and a maskable one, where a phone cuts its own shape out of the whole square, so
// the icon sits inside the middle 80 % on the page's blush. Returns the files written into `dir`.
std::vector<std::string> WritePageIcons(const std::string& iconPng, const std::string& dir);

}  // namespace art
