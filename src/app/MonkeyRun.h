#pragma once

#include <functional>

#include "CommandLine.h"
#include "Invariants.h"

namespace pp {
class Runtime;
namespace sdl {
class SdlBackend;
}
}  // namespace pp

namespace pp::app {

// The --monkey run: random events from the seed until the count or the time is up, each written
// to the monkey log before it runs (so that a crash leaves the events up to it, as a script that
// replays them) and the invariants checked after it; then what the run reached, on standard
// output. 0 when they held throughout, 3 when one broke, 2 when the log cannot be written.
int RunMonkey(const Options& o, const LocalDateTime& start, Runtime& runtime, sdl::SdlBackend& backend,
              const std::function<void()>& step);

// The developer-log lines the backend got since the last call.
Invariants::LogSource FreshLog(sdl::SdlBackend& backend);

}  // namespace pp::app
