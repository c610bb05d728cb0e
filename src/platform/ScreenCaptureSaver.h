#pragma once

#include <string>

#include "Component.h"
#include "Gallery.h"

namespace pp {

struct LocalDateTime;

// The screen-capturing gallery saver placed in a scene: captures the whole screen as it was last
// drawn and stores it in the album under names of its own settings, "<prefix>yyyy-MM-dd at
// HH.mm.ss.png" in local time (a name already taken gets " (2)", " (3)" ... from the album).
class ScreenCaptureSaver : public Component {
public:
    std::string albumName;                  // empty: "Pictures/" + the product name
    std::string fileNamePrefix = "Screen ";

    SaveResult CaptureAndSaveToAlbum();
    std::string Album() const;
    std::string FileName(const LocalDateTime& t) const;

    static void Bind(TypeBuilder<ScreenCaptureSaver>& t);
};

}  // namespace pp
