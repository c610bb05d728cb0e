#pragma once

#include <optional>
#include <string>
#include <vector>

namespace pp::app {

// One line of a script, checked for form when the script is read, so a typo stops the run before
// anything happens.
struct ScriptCommand {
    int line = 0;
    std::string name;  // "press", "click", "tap", ...
    std::string path;  // object path, method name, scene name, file or text
    std::string text;  // the optional argument of press; the picture of expect-sprite
    bool hasText = false;
    double x = 0;      // tap point; swipe start; drag value; wait seconds
    double y = 0;
    double x2 = 0;     // swipe end
    double y2 = 0;
    long long count = 0;  // frames; dropdown index; age in years; swipe moves
    std::string component;  // call: the component type; age: "underage" or "adult"
    std::string arg;        // call: the argument, when given
    bool hasArg = false;
};

struct ParsedScript {
    std::vector<ScriptCommand> commands;
    std::optional<std::string> error;  // "line N: ..." when a line is malformed
};

ParsedScript ParseScript(const std::string& text);

}  // namespace pp::app
