#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "CommandLine.h"
#include "Invariants.h"
#include "Script.h"
#include "ScriptRunner.h"

namespace pp::app {

class GameSession;

// A run driven by a script (--script FILE): one command between frames, the game's invariants
// checked after each with --invariants, and the end of the script the end of the run.
class ScriptDriver {
public:
    ScriptDriver(std::shared_ptr<GameSession> session, ParsedScript script, const Options& options);

    // The next command: nothing while the script goes on, then the run's exit code (0 when every
    // command held, 2 or 3 when one failed, said on standard error).
    std::optional<int> Frame();

private:
    // NOTE: the session goes last: the runner and the checks look at its runtime.
    std::shared_ptr<GameSession> session_;
    ScriptRunner runner_;
    std::optional<Invariants> invariants_;
    ParsedScript script_;
    std::string file_;
};

}  // namespace pp::app
