#include "Host.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>

namespace pp::sdl::host {

namespace {
#if defined(__linux__) && !defined(__ANDROID__)
// The kernel lists the sound cards ALSA can open; a machine without one (a container, a server)
// has no such list, or says "--- no soundcards ---".
bool HasSoundCard() {
    std::ifstream cards("/proc/asound/cards");
    std::string first;
    if (!std::getline(cards, first)) return false;
    return first.find("no soundcards") == std::string::npos;
}
#endif
}  // namespace

float ScreenArrived(const std::string&) { return 1; }

float LanguageArrived(const std::string&) { return 1; }

int IdleAnimationSteps() { return 0; }

bool InternetReachable() {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return false;
    bool up = false;
    for (ifaddrs* a = list; a && !up; a = a->ifa_next) {
        if (!a->ifa_addr || (a->ifa_flags & IFF_LOOPBACK) || !(a->ifa_flags & IFF_UP) || !(a->ifa_flags & IFF_RUNNING)) continue;
        int family = a->ifa_addr->sa_family;
        up = family == AF_INET || family == AF_INET6;
    }
    freeifaddrs(list);
    return up;
}

std::string DefaultDataFolder(const std::string& maker, const std::string& product) {
    char* pref = SDL_GetPrefPath(maker.c_str(), product.c_str());
    if (!pref) return {};
    std::string folder = pref;
    SDL_free(pref);
    return folder;
}

std::string DefaultDataFolderName(const std::string& maker, const std::string& product) {
#if defined(__ANDROID__)
    return "the app's own files folder (" + maker + "/" + product + ")";
#elif defined(_WIN32)
    return "%APPDATA%\\" + maker + "\\" + product + "\\";
#elif defined(__APPLE__)
    return "~/Library/Application Support/" + maker + "/" + product + "/";
#else
    // As SDL_GetPrefPath finds it on Linux and the BSDs, which would make it.
    std::string base;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) base = xdg;
    else if (const char* home = std::getenv("HOME"); home && *home) base = std::string(home) + "/.local/share";
    else base = "~/.local/share";
    if (base.back() != '/') base += '/';
    return base + maker + "/" + product + "/";
#endif
}

std::vector<std::string> PreferredLanguages() {
    std::vector<std::string> wanted;
    auto env = [](const char* name) -> std::string {
        const char* v = std::getenv(name);
        return v ? v : "";
    };
    // LANGUAGE lists several, but only where a locale is chosen at all, as gettext reads it.
    const std::string messages = !env("LC_ALL").empty() ? env("LC_ALL") : !env("LC_MESSAGES").empty() ? env("LC_MESSAGES") : env("LANG");
    if (messages != "C" && messages != "POSIX") {
        const std::string list = env("LANGUAGE");
        for (size_t at = 0; at <= list.size();) {
            const size_t end = std::min(list.find(':', at), list.size());
            if (end > at) wanted.push_back(list.substr(at, end - at));
            at = end + 1;
        }
    }
    if (!messages.empty()) wanted.push_back(messages);
    return wanted;
}

bool DisplayNamed() {
#if defined(__unix__) && !defined(__ANDROID__)
    auto set = [](const char* name) {
        const char* v = std::getenv(name);
        return v && *v;
    };
    return set("SDL_VIDEODRIVER") || set("DISPLAY") || set("WAYLAND_DISPLAY");
#else
    return true;
#endif
}

bool KeepLogInDataFolder() { return true; }

std::string ChooseAudioDrivers() {
#if defined(__linux__) && !defined(__ANDROID__)
    if (const char* chosen = std::getenv("SDL_AUDIODRIVER"); chosen && *chosen) return {};
    if (HasSoundCard()) return {};
    // Without a card only a sound server can play (one reached through its socket, as a container's
    // may be): those SDL has, in its own order. ALSA, and sndio and OSS which play through it here,
    // would each print why not.
    std::string servers;
    for (int i = 0; i < SDL_GetNumAudioDrivers(); ++i) {
        std::string d = SDL_GetAudioDriver(i);
        if (d == "pulseaudio" || d == "pipewire" || d == "jack") servers += (servers.empty() ? "" : ",") + d;
    }
    if (servers.empty()) return {};
    SDL_SetHint(SDL_HINT_AUDIODRIVER, servers.c_str());
    return "no sound card, and no sound server answered";
#else
    return {};
#endif
}

int FixedAudioBufferFrames() { return 0; }

unsigned DecodeThreads() { return std::max(1u, std::min(std::thread::hardware_concurrency(), 4u)); }

void FileChanged(const std::string&) {}

SharedChanges& SharedData() { return LocalSharedChanges(); }

bool OfferDownload(const std::string&, const std::string&) { return false; }

}  // namespace pp::sdl::host
