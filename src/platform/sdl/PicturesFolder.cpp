/*
 * Finds the pictures folder by settling the home folder first, then reading the user-dirs text
 * from the configuration folder, and falling back to Pictures under home. Each line goes through a
 * small hand-written parser that accepts one assignment form and returns nothing for the rest. The
 * folder is not checked for existence.
 */
#include "PicturesFolder.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <sstream>

#include "platform/Files.h"

namespace pp::sdl {

namespace {
std::string HomeFolder() {
    // A relative or empty HOME is passed over for the account's entry in the user database.
    if (const char* h = std::getenv("HOME"); h && h[0] == '/') return h;
    if (passwd* pw = getpwuid(getuid()); pw && pw->pw_dir && pw->pw_dir[0] == '/') return pw->pw_dir;
    return {};
}

std::optional<std::string> ParseLine(const std::string& line, const std::string& home) {
    const std::string key = "XDG_PICTURES_DIR";
    size_t i = line.find_first_not_of(" \t");
    if (i == std::string::npos || line.compare(i, key.size(), key) != 0) return std::nullopt;
    i = line.find_first_not_of(" \t", i + key.size());
    if (i == std::string::npos || line[i] != '=') return std::nullopt;
    i = line.find_first_not_of(" \t", i + 1);
    if (i == std::string::npos || line[i] != '"') return std::nullopt;
    ++i;
    std::string path;
    // $HOME counts only as a whole name: "$HOME/Bilder" with home /home/u gives /home/u/Bilder,
    // while "$HOMES/x" falls to the next branch and is refused for not starting with a slash.
    if (line.compare(i, 5, "$HOME") == 0 && (i + 5 >= line.size() || line[i + 5] == '/' || line[i + 5] == '"')) {
        path = home;
        i += 5;
    } else if (i >= line.size() || line[i] != '/') {
        return std::nullopt;
    }
    for (; i < line.size(); ++i) {
        char c = line[i];
        // Text after the closing quote is ignored. Trailing slashes are dropped, but a lone "/"
        // stays.
        if (c == '"') {
            while (path.size() > 1 && path.back() == '/') path.pop_back();
            return path.empty() ? std::nullopt : std::optional<std::string>(path);
        }
        // An escaped quote is taken here as a plain character, so it does not end the path.
        if (c == '\\' && i + 1 < line.size()) c = line[++i];
        path += c;
    }
    return std::nullopt;  // no closing quote
}
}  // namespace

std::optional<std::string> PicturesDirFromUserDirs(const std::string& text, const std::string& home) {
    std::optional<std::string> found;
    std::istringstream in(text);
    // A later line that does not parse leaves the earlier result in place.
    for (std::string line; std::getline(in, line);)
        if (auto p = ParseLine(line, home)) found = p;
    return found;
}

std::string PicturesFolder() {
    std::string home = HomeFolder();
    if (home.empty()) return {};
    std::string config;
    if (const char* c = std::getenv("XDG_CONFIG_HOME"); c && c[0] == '/') config = c;
    else config = Files::Join(home, ".config");
    if (auto text = Files::ReadAll(Files::Join(config, "user-dirs.dirs"), 64 * 1024))
        if (auto dir = PicturesDirFromUserDirs(*text, home)) return *dir;
    return Files::Join(home, "Pictures");
}

}  // namespace pp::sdl
