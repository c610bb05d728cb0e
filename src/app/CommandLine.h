#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/Backend.h"

namespace pp::app {

struct Options {
    bool help = false;
    bool version = false;
    bool headless = false;
    bool debugOverlay = false;
    bool verbose = false;  // the developer log on the console, also in a window
    std::string dataDir;
    std::string assets;
    std::string scenes;
    std::string scene;
    std::string lang;  // the language of this run alone (a shipped code), over the player's choice
    std::string script;
    std::optional<std::pair<int, int>> window;
    double fixedDt = 1.0 / 24;
    std::string ads = "fill";  // what the simulated ads network does: fill, nofill or error
    double adsLatency = 0.5;   // seconds from a request to its answer
    std::string adsLog;        // file for one JSON line per ad request and initialise
    bool redrawAlways = false;  // --redraw always: every frame drawn and shown whole
    bool drawNothing = false;   // --redraw never (headless): nothing drawn, for runs that read no pixels
    std::optional<LocalDateTime> now;  // the local date and time the run starts at (the clock then runs on)
    std::string pictures;       // the pictures folder the album goes in (default the user's)
    long long exportMagazine = 0;  // from 1: draw saved magazine N (newest first) into `out`, no window
    std::string out;

    // The monkey test (docs/MONKEY.md): random events from a seed instead of a script, the
    // game's invariants checked after each.
    std::optional<uint64_t> monkeySeed;  // --monkey SEED
    long long monkeyEvents = 100000;     // --events N: at most this many
    double monkeySeconds = 0;            // --seconds S: stop after S seconds (0: no limit) ...
    long long monkeyMinEvents = 5000;    // --min-events N: ... but not before N events
    std::string monkeyLog;               // --monkey-log FILE: every event as a script line
    bool sharedFolder = false;           // --shared-folder: another game plays on the same data folder
    bool invariants = false;             // --invariants: the same checks after every script command
    std::string failOnLog;               // --fail-on-log TEXT: a log line with TEXT counts as a failure
};

struct ParsedCommandLine {
    Options options;
    std::string error;  // empty when the command line is good
};

// Reads "--flag value" and "--flag=value" forms; anything else is an error that names the culprit.
ParsedCommandLine ParseCommandLine(const std::vector<std::string>& args);
// The help text; `dataFolder` names the data folder used without --data-dir.
std::string Usage(const std::string& program, const std::string& dataFolder);

}  // namespace pp::app
