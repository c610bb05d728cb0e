#pragma once

#include "CommandLine.h"

namespace pp::app {

// The whole program after the command line: finds the assets and scenes, opens the window (or the
// headless canvas), starts the game and runs it until it quits or the script ends.
// Returns the process exit code: 0 done, 1 the game could not start, 2 bad usage or a failed script.
int RunGame(const Options& options);

}  // namespace pp::app
