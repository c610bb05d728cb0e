#pragma once

// The game's own screens for the benchmarks: each run as the game runs it (the start-up screen
// first, then the screen), headless or in a 540 x 960 window, and what its first frame draws as a
// list for the plain SDL2 reference program.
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
// The game on `screen`, its first frame drawn; in a window with the software renderer, as the
// reference draws.
GameScreen OpenScreen(const std::string& screen, bool redrawAlways, bool window = false);
// The pictures, fills and words of a drawn frame as the plain program draws them.
std::vector<plain::Item> PlainItems(const pp::DrawList& list);
// Where the game's fonts are, for the plain program.
std::string FontFolder();
// Writes one list per screen into `dir`: its first frame ("<screen>.list", for bench/compare.sh)
// and what it shows two seconds later, its curtain open ("<screen>.shown.list").
void WriteLists(const std::string& dir);

}  // namespace bench
