#pragma once

#include <optional>
#include <string>

namespace pp::sdl {

// The user's pictures folder on the desktop: XDG_PICTURES_DIR as the user-dirs file
// ($XDG_CONFIG_HOME/user-dirs.dirs, else ~/.config/user-dirs.dirs) names it, else ~/Pictures.
// The file is read as text, never run: a line XDG_PICTURES_DIR="$HOME/Bilder" or
// XDG_PICTURES_DIR="/data/pictures" (a backslash takes the next character as it is); any other
// form is ignored, and the last good line wins. Empty when there is no home folder to start from.
std::string PicturesFolder();

// The folder a user-dirs file's text names for XDG_PICTURES_DIR, with $HOME expanded to `home`.
std::optional<std::string> PicturesDirFromUserDirs(const std::string& text, const std::string& home);

}  // namespace pp::sdl
