/*
 * Saves a picture as a PNG in an album folder below the pictures folder. SaveImage checks the
 * folder, album and file name, then encodes, and makes the folder only once the encoding has
 * succeeded; each failure returns its reason. RemoveStaleTemporaries finds the folder through the
 * same AlbumFolder, so it cleans where SaveImage writes.
 */
#include "DesktopGallery.h"

#include <filesystem>
#include <system_error>

#include "Host.h"
#include "PngEncoder.h"
#include "platform/Files.h"

namespace pp::sdl {

namespace {
bool Plain(const std::string& part) {
    if (part.empty() || part == "." || part == "..") return false;
    // Read as unsigned, so the bytes of UTF-8 letters, 0x80 and up, are not taken for control
    // characters.
    for (unsigned char c : part)
        if (c < 0x20 || c == '/' || c == '\\') return false;
    return true;
}

// The album's folder below the pictures folder, or "" when the album would lead out of it.
std::string AlbumFolder(const std::string& pictures, std::string album) {
    // Erases the 8 letters but not the slash: "Pictures/Petal Press" becomes "/Petal Press", whose
    // empty first part the loop skips.
    if (album == "Pictures" || album.rfind("Pictures/", 0) == 0) album.erase(0, 8);
    std::string folder = pictures;
    size_t start = 0;
    while (start < album.size()) {
        size_t end = album.find('/', start);
        if (end == std::string::npos) end = album.size();
        std::string part = album.substr(start, end - start);
        if (!part.empty()) {
            if (!Plain(part)) return {};
            folder = Files::Join(folder, part);
        }
        start = end + 1;
    }
    return folder;
}
}  // namespace

void DesktopGallery::RemoveStaleTemporaries(const std::string& album) const {
    std::string pictures = picturesFolder_();
    if (pictures.empty()) return;
    std::string folder = AlbumFolder(pictures, album);
    if (!folder.empty()) Files::RemoveStaleTemporaries(folder);
}

SaveResult DesktopGallery::SaveImage(const RgbImage& picture, const std::string& album, const std::string& fileName) {
    std::string pictures = picturesFolder_();
    if (pictures.empty()) return {false, "", "there is no pictures folder (no home folder is known)"};
    std::string folder = AlbumFolder(pictures, album);
    if (folder.empty()) return {false, "", "the album name '" + album + "' is not a folder name"};
    std::string stem = fileName;
    // WriteNew gets the extension separately, so "rose.png" becomes "rose" here. A bare ".png" is
    // left as it is and refused below for its leading dot.
    if (stem.size() > 4 && stem.compare(stem.size() - 4, 4, ".png") == 0) stem.resize(stem.size() - 4);
    if (!Plain(stem) || stem[0] == '.') return {false, "", "the file name '" + fileName + "' is not a plain file name"};

    std::string why;
    auto bytes = EncodePng(picture, &why);
    if (!bytes) return {false, "", why};
    std::error_code made, seen;
    // An error here does not end the save: the directory check below decides, and made only adds
    // the reason to its message.
    std::filesystem::create_directories(folder, made);
    if (!std::filesystem::is_directory(folder, seen))
        return {false, "", "cannot make the folder " + folder + (made ? ": " + made.message() : std::string())};
    auto written = Files::WriteNew(folder, stem, ".png", *bytes, &why);
    if (!written) return {false, "", why};
    // A browser keeps no album of its own: the picture goes to the player as a download.
    host::OfferDownload(*written, std::filesystem::path(*written).filename().string());
    return {true, *written, ""};
}

}  // namespace pp::sdl
