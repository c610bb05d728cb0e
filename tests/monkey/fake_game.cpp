// A stand-in for the game with the command line the monkey's driver uses, so that the driver's
// handling of a crash and of a hang can be tested on cue: the "failure" is a back key followed,
// at any distance, by a tap left of x = 50. `--fake crash` aborts on it, `--fake hang` stops
// making progress, `--fake clean` never fails; `--fake shared` fails so only beside another game
// (with --shared-folder), as two games' failure would. As a monkey (--monkey SEED --events N
// --monkey-log FILE) it makes N events from the seed, logging each before it "runs"; with
// --script FILE it runs the file's lines the same way.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <string>
#include <thread>

namespace {

std::string mode = "clean";
bool sawBack = false;
bool shared = false;

void Run(const std::string& line) {
    if (line == "key back") sawBack = true;
    if (mode == "shared" && shared && sawBack) std::abort();
    if (sawBack && line.rfind("tap ", 0) == 0 && std::atoi(line.c_str() + 4) < 50) {
        if (mode == "crash") std::abort();
        if (mode == "hang")
            for (;;) std::this_thread::sleep_for(std::chrono::seconds(1));
    }
}

}  // namespace

int main(int argc, char** argv) {
    unsigned long long seed = 0;
    long long events = 0;
    bool monkey = false;
    std::string log, script;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto next = [&] { return i + 1 < argc ? std::string(argv[++i]) : std::string(); };
        if (a == "--monkey") {
            monkey = true;
            seed = std::stoull(next());
        } else if (a == "--events") {
            events = std::stoll(next());
        } else if (a == "--monkey-log") {
            log = next();
        } else if (a == "--script") {
            script = next();
        } else if (a == "--fake") {
            mode = next();
        } else if (a == "--data-dir" || a == "--now" || a == "--ads" || a == "--ads-latency" || a == "--redraw" ||
                   a == "--seconds" || a == "--min-events" || a == "--pictures") {
            next();
        } else if (a == "--shared-folder") {
            shared = true;
        } else if (a != "--headless" && a != "--invariants") {
            std::fprintf(stderr, "petalpress: unknown option '%s'\n", a.c_str());
            return 2;
        }
    }
    if (monkey) {
        std::ofstream out(log);
        out << "# fake monkey\n";
        std::mt19937_64 rng(seed);
        for (long long n = 0; n < events; ++n) {
            std::string line = rng() % 10 == 0
                                   ? "key back"
                                   : "tap " + std::to_string(rng() % 1080) + " " + std::to_string(rng() % 1920);
            out << line << "\n" << std::flush;
            Run(line);
        }
        std::printf("monkey: seed %llu, %lld events in 0.0 s (0 events/s)\n", seed, events);
        return 0;
    }
    std::ifstream in(script);
    for (std::string line; std::getline(in, line);)
        if (!line.empty() && line[0] != '#') Run(line);
    return 0;
}
