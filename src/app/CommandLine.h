#pragma once

#include <optional>
#include <string>
#include <vector>

namespace pp::app {

struct Options {
    bool help = false;
    bool version = false;
    bool headless = false;
    std::string dataDir;
    std::string assets;
    std::string scenes;
    std::string scene;
    std::string script;
    std::optional<std::pair<int, int>> window;
    double fixedDt = 1.0 / 24;
    bool redrawAlways = false;  // --redraw always: every frame drawn and shown whole
};

struct ParsedCommandLine {
    Options options;
    std::string error;  // empty when the command line is good
};

// Reads "--flag value" and "--flag=value" forms; anything else is an error that names the culprit.
ParsedCommandLine ParseCommandLine(const std::vector<std::string>& args);
std::string Usage(const std::string& program);

}  // namespace pp::app
