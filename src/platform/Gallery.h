#pragma once

#include <optional>
#include <string>

#include "Backend.h"

namespace pp {

// What became of one picture sent to the photo album.
struct SaveResult {
    bool ok = false;
    std::string where;  // ok: where the picture now is (a file on the desktop)
    std::string error;  // not ok: why, to follow "Could not save the picture: " in a log line
};

// The device's photo album: stores a picture under an album ("Pictures/Petal Press") and a file
// name. A name already taken in the album never loses its picture: the new one gets another name.
// The desktop stores PNG files in the user's pictures folder; on a phone it is the media store.
class GallerySaver {
public:
    virtual ~GallerySaver() = default;
    // `picture` rows from the top (see MakeUpright). Synchronous: the picture is stored, or known
    // not to be, when this returns.
    virtual SaveResult SaveImage(const RgbImage& picture, const std::string& album, const std::string& fileName) = 0;
};

// A gallery saver that captures the screen by itself: the frame drawn last, whole, stored under
// the album and file name its caller's settings give.
class ScreenCapturer {
public:
    virtual ~ScreenCapturer() = default;
    virtual SaveResult CaptureAndSave(const std::string& album, const std::string& fileName) = 0;
};

// The screen capturer of a backend that can read its screen: reads it, sets it upright and hands
// it to the backend's gallery saver.
class ScreenReadingCapturer : public ScreenCapturer {
public:
    explicit ScreenReadingCapturer(Backend& backend) : backend_(backend) {}
    SaveResult CaptureAndSave(const std::string& album, const std::string& fileName) override;

private:
    Backend& backend_;
};

// The frame drawn last, upright, as the album may have it: nothing (with the reason in `why`)
// when it cannot be read or while a full-screen ad covers it, so no ad ever reaches the album.
std::optional<RgbImage> ReadScreenForAlbum(Backend& backend, std::string& why);

// Turns a picture whose rows come from the bottom (a screen read from its bottom-left corner, as
// OpenGL reads) into one whose rows come from the top, as pictures are stored; one already upright
// is left as it is.
void MakeUpright(RgbImage& picture);

// How game code reaches the album and the capturer of the platform.
namespace Gallery {
SaveResult SaveImage(const RgbImage& picture, const std::string& album, const std::string& fileName);
SaveResult CaptureScreenAndSave(const std::string& album, const std::string& fileName);
}  // namespace Gallery

}  // namespace pp
