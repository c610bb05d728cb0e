#include "Host.h"

#include <emscripten.h>

namespace pp::sdl::host {

namespace {
// The page's loader (web/pre.js) mounts the browser's lasting storage here and fills it from the
// last visit before the game starts.
constexpr const char* kDataFolder = "/data/";
}  // namespace

bool InternetReachable() { return EM_ASM_INT({ return navigator.onLine ? 1 : 0; }) != 0; }

std::string DefaultDataFolder(const std::string&, const std::string&) { return kDataFolder; }

unsigned DecodeThreads() { return 0; }

// About 46 ms at a time: quick enough for a tap's sound, and the page's audio callback, which
// runs on the one thread, comes 21 times a second rather than 86.
int FixedAudioBufferFrames() { return 2048; }

void FileChanged(const std::string& path) {
    if (path.rfind(kDataFolder, 0) != 0) return;
    EM_ASM({ if (Module.petalpressPersist) Module.petalpressPersist(); });
}

bool OfferDownload(const std::string& file, const std::string& name) {
    return EM_ASM_INT({ return Module.petalpressDownload ? Module.petalpressDownload(UTF8ToString($0), UTF8ToString($1)) : 0; },
                      file.c_str(), name.c_str()) != 0;
}

}  // namespace pp::sdl::host
