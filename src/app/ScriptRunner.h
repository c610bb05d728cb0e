#pragma once

#include <functional>
#include <optional>
#include <string>

#include "Script.h"
#include "platform/Math.h"

namespace pp {
class GameObject;
class Runtime;
namespace sdl {
class SdlBackend;
}
}  // namespace pp

namespace pp::app {

// Runs a script's commands between frames. Every command that gives the game input is followed by
// one frame, so the next command sees its effect.
class ScriptRunner {
public:
    ScriptRunner(Runtime& runtime, sdl::SdlBackend& backend, std::function<void()> stepFrame);

    // 0 when every command held (or the game quit), 2 on the first that failed, 3 when the check
    // below failed after a command; `error` then says which line and why.
    int Run(const ParsedScript& script, std::string& error);
    // Runs the script's next command: nothing while commands remain, then what Run returns. For a
    // frame loop that must return between commands.
    std::optional<int> Next(const ParsedScript& script, std::string& error);

    // Runs after every command of Run and Next: empty when all is well, otherwise what went wrong.
    void CheckAfterEachCommand(std::function<std::string()> check) { check_ = std::move(check); }

    // One command. Empty when it succeeded, otherwise why not.
    std::string Execute(const ScriptCommand& c);
    bool GameOver() const;

    // Each command as the table in ScriptCommands.cpp runs it: empty when it held, otherwise why
    // not.
    std::string Press(const ScriptCommand& c);
    std::string PressEach(const ScriptCommand& c);
    std::string Click(const ScriptCommand& c);
    std::string Tap(const ScriptCommand& c);
    std::string TapWindow(const ScriptCommand& c);
    std::string Drag(const ScriptCommand& c);
    std::string Select(const ScriptCommand& c);
    std::string Swipe(const ScriptCommand& c);
    std::string Pinch(const ScriptCommand& c);
    std::string Key(const ScriptCommand& c);
    std::string Wait(const ScriptCommand& c);
    std::string Frames(const ScriptCommand& c);
    std::string Scene(const ScriptCommand& c);
    std::string Screenshot(const ScriptCommand& c);
    std::string ExpectActive(const ScriptCommand& c);
    std::string ExpectInactive(const ScriptCommand& c);
    std::string ExpectSprite(const ScriptCommand& c);
    std::string ExpectLog(const ScriptCommand& c);
    std::string DumpTree(const ScriptCommand& c);
    std::string Call(const ScriptCommand& c);
    std::string Age(const ScriptCommand& c);
    std::string Log(const ScriptCommand& c);
    std::string Quit(const ScriptCommand& c);

private:
    // The object at the command's path (active, when asked); null with `why` set when it is not.
    GameObject* Object(const ScriptCommand& c, bool mustBeActive, std::string& why);
    // A press and release at a canvas point, then a frame.
    void TapAt(Vec2 p);

    Runtime& runtime_;
    sdl::SdlBackend& backend_;
    std::function<void()> step_;
    std::function<std::string()> check_;
    bool quitCommand_ = false;
    size_t next_ = 0;
};

}  // namespace pp::app
