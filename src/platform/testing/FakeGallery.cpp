/*
 * Counts each save attempt, then refuses it with the set reason or keeps the picture.
 */
#include "FakeGallery.h"

namespace pp {

SaveResult FakeGallery::SaveImage(const RgbImage& picture, const std::string& album, const std::string& fileName) {
    ++attempts;
    if (!failWith.empty()) return {false, "", failWith};
    saved.push_back({picture, album, fileName});
    return {true, album + "/" + fileName, ""};
}

}  // namespace pp
