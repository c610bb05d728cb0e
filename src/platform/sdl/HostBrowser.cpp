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

std::string DefaultDataFolderName(const std::string&, const std::string&) {
    return std::string(kDataFolder) + " (kept in the browser's storage for the site, IndexedDB)";
}

bool DisplayNamed() { return true; }

bool KeepLogInDataFolder() { return false; }

std::string ChooseAudioDrivers() { return {}; }

unsigned DecodeThreads() { return 0; }

void FileChanged(const std::string& path) {
    if (path.rfind(kDataFolder, 0) != 0) return;
    EM_ASM({ if (Module.petalpressPersist) Module.petalpressPersist(); });
}

bool OfferDownload(const std::string& file, const std::string& name) {
    return EM_ASM_INT({ return Module.petalpressDownload ? Module.petalpressDownload(UTF8ToString($0), UTF8ToString($1)) : 0; },
                      file.c_str(), name.c_str()) != 0;
}

}  // namespace pp::sdl::host
