#pragma once

#include <functional>
#include <string>
#include <vector>

namespace pp::monkey {

// Delta debugging over the events of a failing run: chunks are left out while what remains
// still fails, the chunks halving down to single events, until no single event can go (the
// result is then 1-minimal) or `stop` says so (the shortest failing list found so far).
struct ShrinkResult {
    std::vector<std::string> events;
    int tries = 0;          // runs of the predicate
    bool finished = false;  // every single event was tried; false when stopped first
};

using StillFails = std::function<bool(const std::vector<std::string>&)>;

// `fails(events)` must hold for the list given. `improved` hears of every shorter failing list,
// so that a caller can keep it on disk in case the shrinking is cut short.
// `stop` is asked before every try (a time limit). With `parallel` above 1 that many tries of one
// round run at once, on threads: `fails` must then be safe to call so; the result is the same as
// one at a time, as the earliest chunk that can go is the one taken.
ShrinkResult Shrink(std::vector<std::string> events, const StillFails& fails, const std::function<bool()>& stop,
                    const std::function<void(const std::vector<std::string>&)>& improved = {}, int parallel = 1);

}  // namespace pp::monkey
