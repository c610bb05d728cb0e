#pragma once

#include <optional>
#include <string>
#include <vector>

namespace pp::monkey {

// One run of the game in a child process, its output in files.
struct ChildRun {
    std::vector<std::string> argv;  // the program first
    std::string stdoutFile;
    std::string stderrFile;
    // A run counts as hung when this file (the monkey's log) has not grown for `stallSeconds`, or
    // when it takes longer than `timeoutSeconds` in all (0: no limit).
    std::string progressFile;
    double stallSeconds = 0;
    double timeoutSeconds = 0;
    // When set, the child's home folder (made if missing, with no XDG_* folders of the user's): what
    // the game writes where its files go by default stays out of the user's own folders.
    std::string home;
};

struct RunOutcome {
    bool started = false;
    std::optional<int> exitCode;  // when it ended by itself
    std::optional<int> signal;    // when a signal ended it
    bool hung = false;            // killed for making no progress or taking too long
    double seconds = 0;
};

RunOutcome RunChild(const ChildRun& child);

// How a run went wrong, in words that tell two failures apart: a broken invariant by its name
// ("saves-kept"; a failed hook with the hook: "hook LoadReviste.OnPointerClick"), a sanitizer
// report by its kind and the first frame of the game's own code, a signal by its name, a hang.
// Empty when the run succeeded.
struct Failure {
    std::string signature;
    std::string message;  // the line that says what happened
    bool usage = false;   // the game refused its command line or a script line: not the game's fault
};
Failure Classify(const RunOutcome& outcome, const std::string& stderrText);

}  // namespace pp::monkey
