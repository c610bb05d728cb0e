#include <clocale>
#include <cstdio>
#include <string>
#include <vector>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "BuildInfo.h"
#include "CommandLine.h"
#include "ExportMagazine.h"
#include "Game.h"
#include "platform/sdl/Host.h"

int main(int argc, char** argv) {
#if defined(__GLIBC__)
    // Pictures come and go in blocks of megabytes. With a fixed threshold every such block is
    // mapped on its own and handed back when freed; glibc's sliding threshold would move them to
    // the heap, where freed pictures stay resident between screens.
    mallopt(M_MMAP_THRESHOLD, 1 << 20);
#endif
    // Month names follow the user's language; everything else keeps the "C" locale, in which the
    // scene, settings and save files are written.
    std::setlocale(LC_TIME, "");
    std::vector<std::string> args(argv + 1, argv + argc);
    auto parsed = pp::app::ParseCommandLine(args);
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "petalpress: %s (try --help)\n", parsed.error.c_str());
        return 2;
    }
    if (parsed.options.help) {
        std::string data = pp::sdl::host::DefaultDataFolderName(PETALPRESS_MAKER, PETALPRESS_PRODUCT_NAME);
        std::fputs(pp::app::Usage("petalpress", data).c_str(), stdout);
        return 0;
    }
    if (parsed.options.version) {
        std::printf("%s %s\n", PETALPRESS_PRODUCT_NAME, PETALPRESS_VERSION);
        return 0;
    }
    if (parsed.options.exportMagazine) return pp::app::ExportMagazine(parsed.options);
    return pp::app::RunGame(parsed.options);
}
