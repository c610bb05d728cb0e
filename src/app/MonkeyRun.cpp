/*
 * Drives a seeded random run of the live game, one event at a time. Each round takes a script line
 * from the monkey, logs it, parses and executes it through the same runner type a script uses,
 * then checks the invariants; the next line is chosen from the game as that event left it. The
 * first failure ends the run, and a summary is printed however the loop ended.
 */
#include "MonkeyRun.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "Monkey.h"
#include "QuitSignals.h"
#include "Script.h"
#include "ScriptRunner.h"
#include "platform/Calendar.h"
#include "platform/Runtime.h"
#include "platform/sdl/SdlBackend.h"

namespace pp::app {

namespace {

// What a replay of a monkey's log needs on its command line to meet the same game.
std::string ReplayOptions(const Options& o, const LocalDateTime& start) {
    char latency[32];
    std::snprintf(latency, sizeof latency, "%g", o.adsLatency);
    char dt[32];
    // Seventeen significant digits are enough for a double to read back exactly, so the replay
    // steps time by the same amount.
    std::snprintf(dt, sizeof dt, "%.17g", o.fixedDt);
    std::string line =
        "--now " + Calendar::FormatIso(start) + " --ads " + o.ads + " --ads-latency " + latency + " --fixed-dt " + dt;
    if (!o.scene.empty()) line += " --scene " + o.scene;
    return line;
}

}  // namespace

// The count starts at the lines written when this is called, so earlier ones are never returned.
// The result refers to `backend`, which must outlive it.
Invariants::LogSource FreshLog(sdl::SdlBackend& backend) {
    return [&backend, seen = backend.LogLinesWritten()]() mutable {
        const auto& lines = backend.LogLines();
        uint64_t written = backend.LogLinesWritten();
        // Capped by what the backend still holds: with 30 lines written since the last call and 20
        // kept, those 20 are returned.
        size_t fresh = static_cast<size_t>(std::min<uint64_t>(written - seen, lines.size()));
        seen = written;
        return std::vector<std::string>(lines.end() - static_cast<long>(fresh), lines.end());
    };
}

// Returns 0 for a run that ended cleanly, 2 for an unwritable log or a line that failed to parse
// or execute, 3 for a broken invariant. `o.monkeySeed` must be set.
int RunMonkey(const Options& o, const LocalDateTime& start, Runtime& runtime, sdl::SdlBackend& backend,
              const std::function<void()>& step) {
    using Clock = std::chrono::steady_clock;
    std::FILE* log = nullptr;
    if (!o.monkeyLog.empty()) {
        log = std::fopen(o.monkeyLog.c_str(), "w");
        if (!log) {
            std::fprintf(stderr, "petalpress: cannot write the monkey log %s\n", o.monkeyLog.c_str());
            return 2;
        }
        std::fprintf(log,
                     "# Monkey run, seed %llu. Replays on a fresh data folder with:\n"
                     "#   petalpress --headless --data-dir FRESH --pictures FRESH/pictures --script THIS --invariants %s\n",
                     static_cast<unsigned long long>(*o.monkeySeed), ReplayOptions(o, start).c_str());
        std::fflush(log);
    }
    int lineNumber = 2;
    ScriptRunner runner(runtime, backend, step);
    Invariants invariants(runtime, backend.DataFolder(), FreshLog(backend), o.failOnLog, o.sharedFolder);
    Monkey monkey(*o.monkeySeed);
    const auto began = Clock::now();
    auto seconds = [&] { return std::chrono::duration<double>(Clock::now() - began).count(); };
    long long done = 0;
    int code = 0;
    std::string failure;
    // A quit signal ends the run as its time would: cleanly, with what it reached.
    auto stopped = [&] { return QuitSignal() != 0; };
    while (done < o.monkeyEvents && !stopped()) {
        // The time limit waits for the minimum: with 10 s and 200 events, a run at 150 events
        // after 10 s goes on to 200. Zero seconds means no limit.
        if (o.monkeySeconds > 0 && done >= o.monkeyMinEvents && seconds() >= o.monkeySeconds) break;
        std::string line = monkey.Next(runtime);
        ++lineNumber;
        if (log) {
            std::fputs((line + "\n").c_str(), log);
            // Flushed before the event runs, so that a crash leaves its cause as the log's last
            // line.
            std::fflush(log);
        }
        ParsedScript parsed = ParseScript(line);
        if (parsed.error || parsed.commands.size() != 1) {
            failure = "the monkey made a line that is no command: " + line;
            code = 2;
            break;
        }
        const std::string where = "event " + std::to_string(++done) + " (" + line +
                                  (log ? ", line " + std::to_string(lineNumber) + " of " + o.monkeyLog : "") + "): ";
        std::string failed = runner.Execute(parsed.commands.front());
        if (stopped()) break;  // the event's frames quit on it: that is no failure of the game
        if (!failed.empty()) {
            failure = where + failed;
            code = 2;
            break;
        }
        if (std::string why = invariants.Check(); !why.empty()) {
            failure = where + "broken invariant " + why;
            code = 3;
            break;
        }
    }
    if (log) std::fclose(log);
    double took = seconds();
    std::printf("monkey: seed %llu, %lld events in %.1f s (%.0f events/s)%s\n%s",
                static_cast<unsigned long long>(*o.monkeySeed), done, took,
                took > 0 ? static_cast<double>(done) / took : 0.0,
                stopped() ? (std::string(", stopped by ") + QuitSignalName(QuitSignal())).c_str() : "",
                invariants.Summary().c_str());
    std::fflush(stdout);
    if (code != 0) {
        std::fprintf(stderr, "petalpress: monkey: %s\n", failure.c_str());
        return code;
    }
    runtime.Quit();
    return 0;
}

}  // namespace pp::app
