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

// Reads a script: one command a line (see ScriptCommands.h), blank lines and lines starting with
// '#' skipped.
ParsedScript ParseScript(const std::string& text);

// The pieces a command's line is made of, for the commands' readers.
namespace ScriptWords {

std::string Trim(const std::string& s);
// Words separated by blanks; a word in double quotes may hold blanks. Nothing when a quote is
// left open.
std::optional<std::vector<std::string>> Words(const std::string& s);
// A path that may be written in double quotes.
std::string Unquoted(const std::string& s);
// "A B C" -> {"A B", "C"}: the last word is the value, the rest may hold spaces (object names do).
// With double quotes, either part may hold spaces: "A B" "C D".
bool SplitLast(const std::string& rest, std::string& head, std::string& last);
std::optional<double> Number(const std::string& s);  // finite
std::optional<long long> Whole(const std::string& s);

}  // namespace ScriptWords

}  // namespace pp::app
