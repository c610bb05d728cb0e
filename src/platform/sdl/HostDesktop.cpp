#include "Host.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

#include <SDL.h>

#include <algorithm>
#include <thread>

namespace pp::sdl::host {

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

unsigned DecodeThreads() { return std::max(1u, std::min(std::thread::hardware_concurrency(), 4u)); }

void FileChanged(const std::string&) {}

SharedChanges& SharedData() { return LocalSharedChanges(); }

bool OfferDownload(const std::string&, const std::string&) { return false; }

}  // namespace pp::sdl::host
