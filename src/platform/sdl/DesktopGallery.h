#pragma once

#include <functional>
#include <string>

#include "platform/Gallery.h"
#include "platform/Permissions.h"

namespace pp::sdl {

// The photo album on the desktop: PNG files in the user's pictures folder. An album is a folder
// in it: "Pictures/Petal Press" is "<pictures folder>/Petal Press" (the "Pictures/" that names the
// phone's shared pictures is the pictures folder itself). The folder is made when missing. A name
// already taken gets " (2)", " (3)" ... before ".png", and each file is written whole before it
// gets its name (Files::WriteNew). A save that did not reach the disk says why. In a browser the
// folder is the page's own memory, and each picture saved is offered to the player as a download.
class DesktopGallery : public GallerySaver {
public:
    // `picturesFolder` gives the pictures folder at each save (PicturesFolder(), or --pictures).
    explicit DesktopGallery(std::function<std::string()> picturesFolder) : picturesFolder_(std::move(picturesFolder)) {}
    SaveResult SaveImage(const RgbImage& picture, const std::string& album, const std::string& fileName) override;
    // Removes what a crash left of this game's pictures in the album's folder: the hidden
    // temporary files of writes that never finished (Files::RemoveStaleTemporaries).
    void RemoveStaleTemporaries(const std::string& album) const;

private:
    std::function<std::string()> picturesFolder_;
};

// The desktop holds every permission: a request is allowed at once.
class DesktopPermissions : public PermissionPlugin {
public:
    bool IsPermitted(const std::string&) override { return true; }
    void RequestPermission(const std::string&, std::function<void()> onAllow, std::function<void()>, std::function<void()>) override {
        if (onAllow) onAllow();
    }
};

}  // namespace pp::sdl
