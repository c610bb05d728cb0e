#pragma once

#include <string>
#include <vector>

#include "../Gallery.h"

namespace pp {

// A photo album in a test's hand: keeps every picture it is given, with its album and name, and
// fails every save with `failWith` while that is set.
class FakeGallery : public GallerySaver {
public:
    struct Saved {
        RgbImage picture;
        std::string album;
        std::string fileName;
    };
    SaveResult SaveImage(const RgbImage& picture, const std::string& album, const std::string& fileName) override;

    std::vector<Saved> saved;
    int attempts = 0;      // saves asked for, stored or not
    std::string failWith;  // set: every save fails with this reason
};

}  // namespace pp
