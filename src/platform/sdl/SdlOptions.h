#pragma once

#include <optional>
#include <string>

#include "platform/Backend.h"
#include "platform/SimulatedAds.h"

namespace pp::sdl {

struct SdlOptions {
    bool headless = false;
    int windowWidth = 540;  // headless: the size screenshots are taken at
    int windowHeight = 960;
    std::string title = "Petal Press";
    std::string assetRoot;
    std::string fontFallbackDir;  // where the build found the font, for a tree without Fonts/
    std::string dataFolder;       // empty: the platform's per-user folder
    std::string maker = "Petal Press Studio";
    std::string product = "Petal Press";
    bool echoLog = true;  // every line of the developer log goes to standard error, not only warnings
    // A file of the data folder that keeps every line of the developer log (empty: none); its path
    // is printed once.
    std::string logFile;
    SimulatedAdsOptions ads;    // what the offline ads SDK does
    bool redrawAlways = false;  // draw and show every frame whole, changed or not (for comparison)
    bool drawNothing = false;   // headless: leave the canvas black (runs that read no pixels)
    // A clock set from outside (--now): the local time at start-up. It then runs on with game time
    // in a headless run, so that a run repeats exactly, and with the wall clock in a window.
    std::optional<LocalDateTime> startTime;
    std::string picturesDir;  // empty: the user's pictures folder (PicturesFolder)
};

}  // namespace pp::sdl
