#pragma once

// The game's own screens for the benchmarks: each run as the game runs it (the start-up screen
// first, then the screen), headless, and the pictures its first frame draws as a list for the
// plain SDL2 reference program.
#include <memory>
#include <string>
#include <vector>

#include "PlainDraw.h"
#include "platform/Runtime.h"
#include "platform/sdl/SdlBackend.h"

namespace bench {

struct GameScreen {
    std::unique_ptr<pp::sdl::SdlBackend> backend;
    std::unique_ptr<pp::Runtime> runtime;
};

std::vector<std::string> ScreenNames();
// The game on `screen`, its first frame drawn.
GameScreen OpenScreen(const std::string& screen, bool redrawAlways);
// The pictures and fills of a drawn frame as the plain program draws them (text is left out).
std::vector<plain::Item> PlainItems(const pp::DrawList& list);
// Writes one list per screen into `dir` ("<screen>.list"), for bench/compare.sh.
void WriteLists(const std::string& dir);

}  // namespace bench
