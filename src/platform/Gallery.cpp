/*
 * Takes a picture of the screen and stores it in the photo album. A capture runs from
 * ScreenReadingCapturer through ReadScreenForAlbum, which refuses while a full-screen ad shows,
 * reads the backend's screen and sets it upright, and ends at the backend's gallery saver. A
 * refusal travels back as a reason string that becomes the error of the SaveResult. The namespace
 * functions at the end look up the current Runtime on each call and forward to its platform.
 */
#include "Gallery.h"

#include <algorithm>
#include <cstring>

#include "Ads.h"
#include "Permissions.h"
#include "Runtime.h"

namespace pp {

void MakeUpright(RgbImage& picture) {
    if (!picture.rowsFromBottom) return;
    const size_t row = static_cast<size_t>(picture.width) * 3;
    if (picture.pixels.size() >= row * static_cast<size_t>(picture.height)) {
        std::vector<uint8_t> swap(row);
        // Swaps rows in pairs from the outside in: with height 5, rows 0 and 4 then 1 and 3 change
        // places and row 2 stays. A height of 0 or 1 swaps nothing.
        for (int top = 0, bottom = picture.height - 1; top < bottom; ++top, --bottom) {
            uint8_t* a = picture.pixels.data() + row * static_cast<size_t>(top);
            uint8_t* b = picture.pixels.data() + row * static_cast<size_t>(bottom);
            std::memcpy(swap.data(), a, row);
            std::memcpy(a, b, row);
            std::memcpy(b, swap.data(), row);
        }
    }
    // Cleared so that a second call returns early instead of turning the picture upside down
    // again.
    picture.rowsFromBottom = false;
}

std::optional<RgbImage> ReadScreenForAlbum(Backend& backend, std::string& why) {
    // Asked before the read, so a refused capture fetches no pixels.
    if (backend.Ads().FullScreenAdShowing()) {
        why = "a full-screen ad covers the screen";
        return std::nullopt;
    }
    std::optional<RgbImage> screen = backend.ReadScreen();
    if (!screen) {
        why = "the screen cannot be read";
        return std::nullopt;
    }
    MakeUpright(*screen);
    return screen;
}

SaveResult ScreenReadingCapturer::CaptureAndSave(const std::string& album, const std::string& fileName) {
    std::string why;
    std::optional<RgbImage> screen = ReadScreenForAlbum(backend_, why);
    if (!screen) return {false, "", why};
    return backend_.Gallery().SaveImage(*screen, album, fileName);
}

namespace Gallery {
SaveResult SaveImage(const RgbImage& picture, const std::string& album, const std::string& fileName) {
    return Runtime::Current().Platform().Gallery().SaveImage(picture, album, fileName);
}
SaveResult CaptureScreenAndSave(const std::string& album, const std::string& fileName) {
    return Runtime::Current().Platform().ScreenCapture().CaptureAndSave(album, fileName);
}
}  // namespace Gallery

namespace Permissions {
bool IsPermitted(const std::string& permission) { return Runtime::Current().Platform().Permissions().IsPermitted(permission); }
void Request(const std::string& permission, std::function<void()> onAllow, std::function<void()> onDeny,
             std::function<void()> onDenyAndNeverAskAgain) {
    Runtime::Current().Platform().Permissions().RequestPermission(permission, std::move(onAllow), std::move(onDeny),
                                                                  std::move(onDenyAndNeverAskAgain));
}
}  // namespace Permissions

}  // namespace pp
