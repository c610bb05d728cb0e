// The monkey test's driver: runs the game's monkey (random events from a seed, the invariants
// checked after each) in a child process, and when the game crashes, hangs or breaks an invariant,
// shrinks the events to the shortest script that still fails the same way, replaying each
// candidate with --script on a fresh data folder. docs/MONKEY.md tells the whole story.
#include <algorithm>
#include <atomic>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "Runs.h"
#include "Shrink.h"

namespace fs = std::filesystem;
using namespace pp::monkey;

namespace {

// What the command line sets, with the defaults for the rest. `seconds` at 0 means no time limit:
// neither it nor `minEvents` is then passed to the game.
struct Options {
    std::string game = PETALPRESS_MONKEY_GAME;
    std::string work = "monkey-out";
    unsigned long long seed = 1;
    long long events = 100000;
    double seconds = 0;
    long long minEvents = 5000;
    bool draw = false;
    double shrinkSeconds = 900;
    double stallSeconds = 120;
    int jobs = 4;
    double sharedPart = 0.25;           // of the run (its seconds, or its events) played by two games on one folder
    std::vector<std::string> gameArgs;  // after "--": passed to every run and replay
};

// The defaults are spelled out in this text as well as in Options, and the two must be changed
// together.
const char* kUsage =
    "Usage: petalpress-monkey [options] [-- game options]\n"
    "Runs the game's monkey test in a child process; on a crash, a hang or a broken invariant it\n"
    "writes the shortest script that still fails the same way.\n"
    "  --game BIN            the game to run (default: the one built beside this program)\n"
    "  --work DIR            where the runs and the scripts go (default monkey-out); emptied first,\n"
    "                        so it must be new, empty, or the folder of an earlier run\n"
    "  --seed N              the seed of the events (default 1)\n"
    "  --events N            at most N events (default 100000)\n"
    "  --seconds S           stop after S seconds, once --min-events N (default 5000) are done\n"
    "  --draw                draw every frame (slower; the invariants read no pixels)\n"
    "  --shrink-seconds S    time for shrinking a failure (default 900); the shortest script found\n"
    "                        by then is kept\n"
    "  --stall-seconds S     a run whose events stop for S seconds is a hang (default 120)\n"
    "  --jobs N              replays run at once while shrinking (default 4)\n"
    "  --shared-part F       after the run, two games play at once on one data folder for F of its\n"
    "                        time (or of its events), each its own seed (default 0.25; 0: not)\n"
    "Game options after \"--\" go to every run and replay, e.g. -- --ads nofill.\n"
    "Exit code: 0 the invariants held, 1 a failure was found, 2 bad usage or the game would not run.\n";

// Takes the number only when the whole string is one: "12x" fails because parsing stops before the
// end, and an empty string, a leading space or a plus sign fails at once. A minus sign fails for
// the unsigned seed.
template <class T> bool ParseNumber(const std::string& s, T& out) {
    auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    return r.ec == std::errc{} && r.ptr == s.data() + s.size();
}

// Fills `o` from left to right, so a repeated option keeps its last value. On false, `error` holds
// the reason and `o` may be partly filled; --help prints the usage and ends the program here with
// code 0.
bool Parse(int argc, char** argv, Options& o, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Checked before anything else, so that the words after it are taken as they are, even
        // those that look like options of this program.
        if (a == "--") {
            o.gameArgs.assign(argv + i + 1, argv + argc);
            return true;
        }
        if (a == "--help" || a == "-h") {
            std::fputs(kUsage, stdout);
            std::exit(0);
        }
        if (a == "--draw") {
            o.draw = true;
            continue;
        }
        // From here on an option takes a value, so a new flag without one must be handled above
        // this check.
        if (i + 1 >= argc) {
            error = a + " needs a value";
            return false;
        }
        std::string v = argv[++i];
        bool ok = true;
        if (a == "--game") o.game = v;
        else if (a == "--work") o.work = v;
        else if (a == "--seed") ok = ParseNumber(v, o.seed);
        else if (a == "--events") ok = ParseNumber(v, o.events) && o.events > 0;
        else if (a == "--min-events") ok = ParseNumber(v, o.minEvents) && o.minEvents > 0;
        else if (a == "--seconds") ok = ParseNumber(v, o.seconds) && o.seconds > 0;
        else if (a == "--shrink-seconds") ok = ParseNumber(v, o.shrinkSeconds) && o.shrinkSeconds >= 0;
        else if (a == "--stall-seconds") ok = ParseNumber(v, o.stallSeconds) && o.stallSeconds > 0;
        else if (a == "--jobs") ok = ParseNumber(v, o.jobs) && o.jobs > 0 && o.jobs <= 64;
        else if (a == "--shared-part") ok = ParseNumber(v, o.sharedPart) && o.sharedPart >= 0 && o.sharedPart < 1;
        else {
            error = "unknown option '" + a + "'";
            return false;
        }
        // The empty check is for --game and --work, which take their text as it is; the numeric
        // options already refuse an empty value.
        if (!ok || v.empty()) {
            error = a + ": '" + v + "' is not a good value";
            return false;
        }
    }
    return true;
}

// A file that cannot be opened reads as an empty string, the same as an empty file, so callers get
// no error from here.
std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The options that make a replay meet the same game as the run: fixed here for both, so that
// every run of a seed is the same wherever and whenever it runs.
std::vector<std::string> SameGame(const Options& o) {
    std::vector<std::string> a = {"--now", "2026-03-15T10:30:00", "--ads", "fill", "--ads-latency", "0.5"};
    // Replays go through this function too, so --draw changes the run and its replays alike.
    if (!o.draw) {
        a.push_back("--redraw");
        a.push_back("never");
    }
    a.insert(a.end(), o.gameArgs.begin(), o.gameArgs.end());
    return a;
}

// Makes a command line to print or to put in a script's header; the runs themselves take their
// words as a list and need no quoting. A word with a space gets single quotes: {"--work", "my
// dir"} becomes --work 'my dir'.
std::string Join(const std::vector<std::string>& words) {
    std::string s;
    for (const auto& w : words) s += (s.empty() ? "" : " ") + (w.find(' ') == std::string::npos ? w : "'" + w + "'");
    return s;
}

// Keeps the lines that are events: empty lines and those starting with '#' are dropped, so the
// count of the result is the count of events that Shrink works on.
std::vector<std::string> Events(const std::string& log) {
    std::vector<std::string> out;
    std::istringstream in(log);
    for (std::string line; std::getline(in, line);)
        if (!line.empty() && line[0] != '#') out.push_back(line);
    return out;
}

// Replaces the file with the header, as '#' lines that Events skips, and then the events. A header
// entry must be a single line, since only its beginning gets the mark.
void WriteScript(const fs::path& p, const std::vector<std::string>& header, const std::vector<std::string>& events) {
    std::ofstream out(p, std::ios::trunc);
    for (const auto& h : header) out << "# " << h << "\n";
    for (const auto& e : events) out << e << "\n";
}

// Two games at once on one data folder, each from a seed of its own, as two windows of one family
// computer: the invariants a game holds beside another (--shared-folder) after every event. Their
// events meet in an order no replay repeats, so a failure is reported with both games' events, not
// shrunk.
int TwoGamesOnOneFolder(const Options& o, const fs::path& work) {
    const fs::path dir = work / "shared";
    std::error_code ec;
    fs::create_directories(dir, ec);
    std::vector<ChildRun> runs(2);
    for (size_t g = 0; g < runs.size(); ++g) {
        ChildRun& run = runs[g];
        const std::string name = "game" + std::to_string(g + 1);
        const fs::path events = dir / (name + ".script");
        // Both games get the same --data-dir, while their pictures, logs, output and home folders
        // are apart. With the default options the seeds are 1001 and 2001, away from the main
        // run's 1, and each game gets 100000 * 0.25 = 25000 events; a tiny share still gives at
        // least 1.
        run.argv = {o.game,
                    "--headless",
                    "--data-dir",
                    (dir / "data").string(),
                    "--pictures",
                    (dir / (name + "-pictures")).string(),
                    "--monkey",
                    std::to_string(o.seed + 1000 * (g + 1)),
                    "--events",
                    std::to_string(std::max(1LL, static_cast<long long>(static_cast<double>(o.events) * o.sharedPart))),
                    "--monkey-log",
                    events.string(),
                    "--shared-folder"};
        // Both the time and the least number of events are scaled: 600 seconds and 5000 events at
        // 0.25 become 150 seconds and 1250 events.
        if (o.seconds > 0) {
            std::ostringstream seconds;
            seconds << o.seconds * o.sharedPart;
            const long long least =
                std::max(1LL, static_cast<long long>(static_cast<double>(o.minEvents) * o.sharedPart));
            for (const std::string& a :
                 {std::string("--seconds"), seconds.str(), std::string("--min-events"), std::to_string(least)})
                run.argv.push_back(a);
        }
        for (const auto& a : SameGame(o)) run.argv.push_back(a);
        run.stdoutFile = (dir / (name + "-stdout.txt")).string();
        run.stderrFile = (dir / (name + "-stderr.txt")).string();
        // The log of events doubles as the sign of life: a game that adds nothing to it for
        // `stallSeconds` counts as hung. No total time limit is set.
        run.progressFile = events.string();
        run.home = (dir / (name + "-home")).string();
        run.stallSeconds = o.stallSeconds;
    }
    std::printf("petalpress-monkey: two games on one data folder: %s\n", Join(runs[0].argv).c_str());
    std::fflush(stdout);
    std::vector<RunOutcome> outcomes(runs.size());
    std::vector<std::thread> threads;
    // `g` is captured by value because the loop goes on changing it. Each thread writes its own
    // element of `outcomes`, which has its full size before the first thread starts, and nothing
    // reads them before the joins.
    for (size_t g = 0; g < runs.size(); ++g) threads.emplace_back([&, g] { outcomes[g] = RunChild(runs[g]); });
    for (auto& t : threads) t.join();
    int code = 0;
    for (size_t g = 0; g < runs.size(); ++g) {
        std::printf("game %zu:\n%s", g + 1, ReadFile(runs[g].stdoutFile).c_str());
        Failure failure = Classify(outcomes[g], ReadFile(runs[g].stderrFile));
        // A game that passed does not end the loop: the other one is still printed and judged.
        if (failure.signature.empty()) continue;
        std::printf(
            "petalpress-monkey: FAILED with two games on one folder, game %zu: %s\n  %s\n  its log: %s\n  the events "
            "of both: %s, %s\n",
            g + 1, failure.signature.c_str(), failure.message.c_str(), runs[g].stderrFile.c_str(),
            runs[0].progressFile.c_str(), runs[1].progressFile.c_str());
        code = failure.usage ? 2 : 1;
    }
    if (code == 0)
        std::printf("petalpress-monkey: passed with two games on one folder; their events are in %s\n", dir.c_str());
    return code;
}

}  // namespace

// Prepares the work folder, plays one long run and judges it. A pass leads to the two-game run,
// unless its share is 0. A failure leads to a replay of all the events, and to shrinking only if
// that replay fails the same way. Code 1 is returned for a failure found, even one that no replay
// repeats, and 2 when the options or the folder are refused or the game would not take its command
// line.
int main(int argc, char** argv) {
    Options o;
    std::string error;
    if (!Parse(argc, argv, o, error)) {
        std::fprintf(stderr, "petalpress-monkey: %s (try --help)\n", error.c_str());
        return 2;
    }
    // The sanitizers end the game at their first finding, so that it is a failure of the run.
    setenv("ASAN_OPTIONS", "detect_leaks=1:abort_on_error=1", 0);
    // The last argument, 0, leaves a value already set in the environment as it is, here and for
    // ASAN_OPTIONS above.
    setenv("UBSAN_OPTIONS", "print_stacktrace=1:halt_on_error=1", 0);

    // Made absolute because the paths built from it go to the game, into the script's header and
    // onto the screen, where they must not depend on the current folder.
    const fs::path work = fs::absolute(o.work);
    std::error_code ec;
    // Only a folder this program made is emptied: a mistyped --work must not cost anyone's files.
    const fs::path marker = work / ".petalpress-monkey";
    // This must come before remove_all below. A folder that is missing or empty passes, and one
    // with files in it passes only with the marker.
    if (fs::exists(work, ec) && !fs::is_empty(work, ec) && !fs::exists(marker, ec)) {
        std::fprintf(stderr, "petalpress-monkey: %s is not a folder of an earlier run; give a new or empty one\n",
                     work.c_str());
        return 2;
    }
    fs::remove_all(work, ec);
    fs::create_directories(work / "run", ec);
    // Written before the game starts, so that even a run cut short leaves a folder the next run
    // agrees to empty.
    if (!ec) std::ofstream(marker) << "made by petalpress-monkey; emptied by its next run\n";
    // The marker is looked for as well because a failed write to the stream does not set `ec`.
    if (ec || !fs::exists(marker)) {
        std::fprintf(stderr, "petalpress-monkey: cannot make %s: %s\n", work.c_str(), ec.message().c_str());
        return 2;
    }
    const fs::path log = work / "monkey.script";

    ChildRun run;
    run.argv = {o.game,         "--headless",
                "--data-dir",   (work / "run" / "data").string(),
                "--monkey",     std::to_string(o.seed),
                "--events",     std::to_string(o.events),
                "--monkey-log", log.string()};
    // The two-game run gets the rest of the time: 600 seconds at 0.25 leave 450 here and 150
    // there. The limits on events are not reduced here, so the two games' events come on top of
    // these.
    if (o.seconds > 0) {
        std::ostringstream seconds;
        seconds << o.seconds * (1 - o.sharedPart);
        for (const std::string& a :
             {std::string("--seconds"), seconds.str(), std::string("--min-events"), std::to_string(o.minEvents)})
            run.argv.push_back(a);
    }
    for (const auto& a : SameGame(o)) run.argv.push_back(a);
    run.stdoutFile = (work / "run" / "stdout.txt").string();
    run.stderrFile = (work / "run" / "stderr.txt").string();
    run.progressFile = log.string();
    run.home = (work / "run" / "home").string();
    run.stallSeconds = o.stallSeconds;
    std::printf("petalpress-monkey: %s\n", Join(run.argv).c_str());
    // The run can take long; without the flush this line could sit in the buffer until it ends
    // when the output goes to a file or a pipe.
    std::fflush(stdout);

    RunOutcome outcome = RunChild(run);
    std::string summary = ReadFile(run.stdoutFile);
    std::fputs(summary.c_str(), stdout);
    Failure failure = Classify(outcome, ReadFile(run.stderrFile));
    if (failure.signature.empty()) {
        std::printf("petalpress-monkey: passed; the events are in %s\n", log.c_str());
        // The main run has passed by now, so the two games alone decide the exit code.
        return o.sharedPart > 0 ? TwoGamesOnOneFolder(o, work) : 0;
    }
    std::printf("petalpress-monkey: FAILED: %s\n  %s\n  the game's log: %s\n", failure.signature.c_str(),
                failure.message.c_str(), run.stderrFile.c_str());
    // A refused command line or script line would be refused again in a replay, so there is
    // nothing to shrink.
    if (failure.usage) return 2;

    // Shrinking: each candidate is replayed as a script on a fresh data folder, with the same
    // checks after every line; it counts when it fails the same way.
    const std::vector<std::string> events = Events(ReadFile(log));
    // A replay that takes far longer than the run took to fail has hung.
    const double toFailure = std::max(0.0, outcome.seconds - (outcome.hung ? o.stallSeconds : 0));
    // For a hang, the wait that revealed it is taken off first. A run killed after 200 seconds
    // with a stall limit of 120 took 80 to fail, so a replay gets 120 + 3 * 80 = 360 seconds.
    const double replayTimeout = o.stallSeconds + 3 * toFailure;
    // Shrink may call `replay` from several threads at once; the atomic count gives each call a
    // folder of its own. The first replay of the whole list is counted too.
    std::atomic<int> replays{0};
    // The predicate given to Shrink: true when the candidate fails with the same signature as the
    // run. A pass or a different failure is false, which keeps the shrinking from drifting to
    // another problem.
    auto replay = [&](const std::vector<std::string>& candidate) {
        const fs::path dir = work / ("replay-" + std::to_string(replays++));
        std::error_code ignored;
        fs::create_directories(dir, ignored);
        WriteScript(dir / "candidate.script", {}, candidate);
        ChildRun r;
        r.argv = {o.game,        "--headless",
                  "--data-dir",  (dir / "data").string(),
                  "--script",    (dir / "candidate.script").string(),
                  "--invariants"};
        for (const auto& a : SameGame(o)) r.argv.push_back(a);
        r.stdoutFile = (dir / "stdout.txt").string();
        r.stderrFile = (dir / "stderr.txt").string();
        // No progress file is set for a replay, so this limit is what ends one that hangs. Such a
        // candidate takes the whole limit before it is judged.
        r.timeoutSeconds = replayTimeout;
        r.home = (dir / "home").string();
        RunOutcome result = RunChild(r);
        bool same = Classify(result, ReadFile(r.stderrFile)).signature == failure.signature;
        // Only after Classify has read the error file; a long shrinking would otherwise leave a
        // folder behind for every candidate.
        fs::remove_all(dir, ignored);
        return same;
    };
    // The result of the whole program. It is rewritten at each step, so it holds the shortest
    // failing list known so far if the driver is stopped midway.
    const fs::path failing = work / "failing.script";
    // The pictures a replay takes go beside its data, not into the album of whoever replays it.
    std::vector<std::string> replayLine = {"petalpress", "--headless", "--data-dir", "FRESH", "--pictures", "FRESH/pictures",
                                           "--script",   failing.string(), "--invariants"};
    // The printed command needs the same options as the runs, or it would meet a different game.
    // FRESH in it is for the reader to replace with an empty folder.
    for (const auto& a : SameGame(o)) replayLine.push_back(a);
    auto header = [&](const std::vector<std::string>& kept, const std::string& state) {
        return std::vector<std::string>{"Fails with: " + failure.signature, failure.message,
                                        "Monkey seed " + std::to_string(o.seed) + ", " + std::to_string(kept.size()) +
                                            " of " + std::to_string(events.size()) + " events, " + state,
                                        "Replay on an empty data folder: " + Join(replayLine)};
    };
    // Written before the first replay, so that the full list is there even if nothing after this
    // completes.
    WriteScript(failing, header(events, "not shrunk yet"), events);
    std::printf("petalpress-monkey: shrinking %zu events (at most %.0f s)...\n", events.size(), o.shrinkSeconds);
    std::fflush(stdout);
    // Shrink requires a list that fails to begin with, and this is where that is made sure of. If
    // the replay passes or fails differently, the full list is kept with a note saying so.
    if (!replay(events)) {
        WriteScript(failing, header(events, "the replay did not fail the same way, so it was not shrunk"), events);
        std::printf(
            "petalpress-monkey: the replay of all %zu events did not fail the same way; kept as they are in %s\n",
            events.size(), failing.c_str());
        return 1;
    }
    // Set after the replay of the whole list, so that replay does not use up the time for
    // shrinking. The limit is looked at between batches of replays: those already running finish
    // first, and the shrinking can end later than this. With 0 seconds the list stays as it is.
    auto deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(static_cast<long long>(o.shrinkSeconds * 1000));
    auto timeUp = [&] { return std::chrono::steady_clock::now() >= deadline; };
    // Shrink calls the function that saves a shorter list from this thread, after the replays of
    // the batch have been joined, so two writes to the script never overlap.
    ShrinkResult shrunk = Shrink(
        events, replay, timeUp,
        [&](const std::vector<std::string>& kept) { WriteScript(failing, header(kept, "shrinking"), kept); }, o.jobs);
    const std::string state =
        shrunk.finished ? "shrunk until no single event could go" : "shrinking cut short by its time limit";
    // The same events as in the last save, written again so that the header gives the final state
    // instead of "shrinking".
    WriteScript(failing, header(shrunk.events, state), shrunk.events);
    std::printf("petalpress-monkey: %zu of %zu events still fail the same way (%s, %d replays): %s\n",
                shrunk.events.size(), events.size(), state.c_str(), replays.load(), failing.c_str());
    std::printf("  replay: %s\n", Join(replayLine).c_str());
    return 1;
}
