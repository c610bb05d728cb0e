/*
 * Works out an album name and a time-stamped file name from the component's settings and passes
 * both to the gallery, which captures and saves.
 */
#include "ScreenCaptureSaver.h"

#include <cstdio>

#include "Registry.h"
#include "Runtime.h"

namespace pp {

std::string ScreenCaptureSaver::Album() const {
    return albumName.empty() ? "Pictures/" + Application::ProductName() : albumName;
}

std::string ScreenCaptureSaver::FileName(const LocalDateTime& t) const {
    char stamp[64];
    // Zero padding keeps names in time order when sorted: 9 h 7 min 2 s gives "09.07.02", which
    // sorts before "10.00.00".
    std::snprintf(stamp, sizeof stamp, "%04d-%02d-%02d at %02d.%02d.%02d", t.year, t.month, t.day, t.hour, t.minute, t.second);
    return fileNamePrefix + stamp + ".png";
}

SaveResult ScreenCaptureSaver::CaptureAndSaveToAlbum() { return Gallery::CaptureScreenAndSave(Album(), FileName(Application::Now())); }

void ScreenCaptureSaver::Bind(TypeBuilder<ScreenCaptureSaver>& t) {
    t.Field("albumName", &ScreenCaptureSaver::albumName).Field("fileNamePrefix", &ScreenCaptureSaver::fileNamePrefix);
}

}  // namespace pp
