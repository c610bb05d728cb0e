#include <cstdio>
#include <string>
#include <vector>

#include "BuildInfo.h"
#include "CommandLine.h"
#include "Game.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    auto parsed = pp::app::ParseCommandLine(args);
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "petalpress: %s (try --help)\n", parsed.error.c_str());
        return 2;
    }
    if (parsed.options.help) {
        std::fputs(pp::app::Usage("petalpress").c_str(), stdout);
        return 0;
    }
    if (parsed.options.version) {
        std::printf("%s %s\n", PETALPRESS_PRODUCT_NAME, PETALPRESS_VERSION);
        return 0;
    }
    return pp::app::RunGame(parsed.options);
}
