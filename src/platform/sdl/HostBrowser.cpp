#include "Host.h"

#include <emscripten.h>

#include <algorithm>
#include <cstring>
#include <exception>
#include <map>

namespace pp::sdl::host {

namespace {
// The page's loader (web/pre.js) mounts the browser's lasting storage here and fills it from the
// last visit before the game starts.
constexpr const char* kDataFolder = "/data/";

// The changes the page has been asked to run, by number, until it says they are done.
// NOTE: process-wide on purpose: a change may be run after the game that asked for it has ended
// (the page lives on), so it holds only values of its own, never the game's objects.
struct Pending {
    SharedChanges::Change change;
    SharedChanges::Done done;
    SharedChanges::Result result;
};
std::map<int, Pending>& Waiting() {
    static std::map<int, Pending> waiting;
    return waiting;
}
bool g_inChange = false;

class BrowserChanges : public SharedChanges {
public:
    void Run(const std::string&, Change change, Done done) override {
        const int id = next_++;
        Waiting()[id] = {std::move(change), std::move(done), {}};
        EM_ASM({ Module.petalpressShared($0); }, id);
    }
    bool Busy() const override { return !Waiting().empty(); }

private:
    int next_ = 1;
};
}  // namespace

// The page holds the lock and the folder is as the other tabs left it: the change runs now.
extern "C" EMSCRIPTEN_KEEPALIVE void petalpress_shared_run(int id) {
    auto it = Waiting().find(id);
    if (it == Waiting().end()) return;
    g_inChange = true;
    try {
        it->second.result = it->second.change();
    } catch (const std::exception& e) {
        it->second.result = {false, e.what(), {}};
    }
    g_inChange = false;
}

// Its files reached the browser's storage (`stored`), or could not: the change is done.
extern "C" EMSCRIPTEN_KEEPALIVE void petalpress_shared_done(int id, int stored) {
    auto it = Waiting().find(id);
    if (it == Waiting().end()) return;
    Pending pending = std::move(it->second);
    Waiting().erase(it);
    SharedChanges::Result result = pending.result;
    if (result.ok && !stored) result = {false, "the browser could not keep the files in its storage", result.notes};
    if (pending.done) pending.done(result);
}

float ScreenArrived(const std::string& scene) {
    return static_cast<float>(EM_ASM_DOUBLE(
        { return Module.petalpressScreenArrived ? Module.petalpressScreenArrived(UTF8ToString($0)) : 1; }, scene.c_str()));
}

float LanguageArrived(const std::string& code) {
    return static_cast<float>(EM_ASM_DOUBLE(
        { return Module.petalpressLanguageArrived ? Module.petalpressLanguageArrived(UTF8ToString($0)) : 1; }, code.c_str()));
}

int IdleAnimationSteps() { return 15; }

bool InternetReachable() { return EM_ASM_INT({ return navigator.onLine ? 1 : 0; }) != 0; }

std::string DefaultDataFolder(const std::string&, const std::string&) { return kDataFolder; }

std::string DefaultDataFolderName(const std::string&, const std::string&) {
    return std::string(kDataFolder) + " (kept in the browser's storage for the site, IndexedDB)";
}

bool DisplayNamed() { return true; }

bool KeepLogInDataFolder() { return false; }

std::string ChooseAudioDrivers() { return {}; }

unsigned DecodeThreads() { return 0; }

// About 46 ms at a time: quick enough for a tap's sound, and the page's audio callback, which
// runs on the one thread, comes 21 times a second rather than 86.
int FixedAudioBufferFrames() { return 2048; }

void FileChanged(const std::string& path) {
    // A shared change's files are copied to the storage as part of it.
    if (g_inChange || path.rfind(kDataFolder, 0) != 0) return;
    EM_ASM({ if (Module.petalpressPersist) Module.petalpressPersist(); });
}

SharedChanges& SharedData() {
    static BrowserChanges changes;
    return changes;
}

bool OfferDownload(const std::string& file, const std::string& name) {
    return EM_ASM_INT({ return Module.petalpressDownload ? Module.petalpressDownload(UTF8ToString($0), UTF8ToString($1)) : 0; },
                      file.c_str(), name.c_str()) != 0;
}

std::vector<std::string> PreferredLanguages() {
    // The browser's list, most wanted first, one a line: measured there, then copied in here.
    const int size = EM_ASM_INT({
        var list = (navigator.languages && navigator.languages.length) ? navigator.languages : [navigator.language || ""];
        Module.petalpressLanguages = list.join("\n");
        return lengthBytesUTF8(Module.petalpressLanguages) + 1;
    });
    std::string all(static_cast<size_t>(std::max(size, 1)), '\0');
    EM_ASM({ stringToUTF8(Module.petalpressLanguages, $0, $1); }, all.data(), size);
    all.resize(std::strlen(all.c_str()));
    std::vector<std::string> wanted;
    for (size_t at = 0; at <= all.size();) {
        const size_t end = std::min(all.find('\n', at), all.size());
        if (end > at) wanted.push_back(all.substr(at, end - at));
        at = end + 1;
    }
    return wanted;
}

}  // namespace pp::sdl::host
