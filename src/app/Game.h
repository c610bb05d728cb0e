#pragma once

#include <string>

#include "CommandLine.h"
#include "platform/Runtime.h"

namespace pp::sdl {
struct SdlOptions;
}

namespace pp::app {

// The whole program after the command line: finds the assets and scenes, opens the window (or the
// headless canvas), starts the game and runs it until it quits or the script ends.
// Returns the process exit code: 0 done, 1 the game could not start, 2 bad usage or a failed script.
int RunGame(const Options& options);

// The pieces of a start both the game and the magazine export need.
AppInfo BuildAppInfo();
// The asset and scene folders: the option's when given, else the installed tree beside the
// executable, the build tree, the configured install prefix.
std::string AssetFolder(const Options& options);
std::string SceneFolder(const Options& options);
// The headless backend's settings for these options (window size aside).
sdl::SdlOptions BackendOptions(const Options& options, const AppInfo& app, const std::string& assets);

}  // namespace pp::app
