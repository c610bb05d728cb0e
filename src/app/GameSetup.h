#pragma once

#include <string>

#include "CommandLine.h"
#include "Script.h"
#include "platform/Runtime.h"
#include "platform/SceneLibrary.h"

namespace pp::sdl {
struct SdlOptions;
}

namespace pp::app {

// Why a run cannot start: the exit code (1 the game cannot start, 2 bad usage) and what to say.
struct StartError {
    int code = 0;
    std::string message;
    explicit operator bool() const { return code != 0; }
};
// Says why on standard error and gives the exit code.
int Report(const StartError& e);

// The file of the data folder that keeps a window's developer log.
inline constexpr const char* kLogFileName = "petalpress.log";

// The facts of this build the runtime is told.
AppInfo BuildAppInfo();
// The asset and scene folders: the option's when given, else the installed tree beside the
// executable, the build tree, the configured install prefix.
std::string AssetFolder(const Options& options);
std::string SceneFolder(const Options& options);
// The headless backend's settings for these options (window size aside).
sdl::SdlOptions BackendOptions(const Options& options, const AppInfo& app, const std::string& assets);

// What a run reads before anything starts, each step checked in this order, so that the first
// thing wrong is what is said.
struct GameFiles {
    std::string assets;
    std::string scenesDir;
    SceneLibrary scenes;
};
// The asset and scene folders exist.
StartError FindFolders(const Options& options, GameFiles& out);
// The script file (--script), read and checked line by line; an empty script without one.
StartError ReadScript(const Options& options, ParsedScript& out);
// The scene list of the scene folder.
StartError ReadSceneList(GameFiles& files);
// The list has a scene 0 to start with, and the scene --scene asks for.
StartError CheckStartScenes(const Options& options, const GameFiles& files);

}  // namespace pp::app
