#pragma once

#include <string>
#include <vector>

namespace pp::app {

struct ScriptCommand;
class ScriptRunner;

// One command of the script language: the parser, the runner, --help and the fuzz target's
// dictionary all read it from the one table in ScriptCommands.cpp.
struct ScriptCommandSpec {
    const char* name;   // the first word of its line
    const char* usage;  // how its line is written: "press METHOD [ARG]"
    const char* help;   // what it does, for --help
    // Reads what follows the name (trimmed) into `c`; empty when the line is good, otherwise why
    // not, as the parser reports it.
    std::string (*parse)(const ScriptCommandSpec& self, const std::string& rest, ScriptCommand& c);
    // Runs it: empty when it held, otherwise why not.
    std::string (ScriptRunner::*run)(const ScriptCommand& c);
    // It reaches for something on the screen, which a full-screen ad covers.
    bool coveredByAds = false;
};

namespace ScriptCommands {

// Every command, in the order --help lists them.
const std::vector<ScriptCommandSpec>& All();
// The command of that name, or null.
const ScriptCommandSpec* Find(const std::string& name);
// The commands for --help: each usage and what it does, one under the other.
std::string Help();
// A libFuzzer dictionary of the words script lines are made of.
std::string FuzzDictionary();

}  // namespace ScriptCommands

}  // namespace pp::app
