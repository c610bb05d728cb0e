#pragma once

#include <cstdint>
#include <map>
#include <random>
#include <string>

#include "platform/Math.h"

namespace pp {
class Component;
class Runtime;
}  // namespace pp

namespace pp::app {

// Makes the events of a monkey run from a seed: taps, swipes, back keys and waits, each as one
// script line, so that the run's log replays as a script. It looks at the live scene only to aim:
// most taps go to something pressable that a tap there reaches (the less tapped on this visit
// of the screen the likelier; the way on more often, the way back less),
// some anywhere; swipes move sliders, scroll bars, scroll views and open lists; an open list gets
// its entries tapped, a full-screen ad its close button. The same seed on the same game gives the
// same events. The only control it leaves alone is the exit dialog's Yes, which ends the game. At
// the parental gate it is now and then the grown-up: it reads the question off the gate, as a
// grown-up reads the panel, and taps the digit asked next; otherwise it taps as a child would.
class Monkey {
public:
    explicit Monkey(uint64_t seed);

    // The next event for the game as it stands, as a script line (no line break).
    std::string Next(Runtime& runtime);

private:
    uint64_t Below(uint64_t n) { return n == 0 ? 0 : rng_() % n; }
    int Between(int lo, int hi) { return lo + static_cast<int>(Below(static_cast<uint64_t>(hi - lo + 1))); }
    bool Chance(int percent) { return Below(100) < static_cast<uint64_t>(percent); }
    Vec2 PointIn(const Rect& r);

    std::string Wait();
    std::string Tap(Vec2 p);
    std::string TapAnywhere(Runtime& runtime);
    std::string TapSomething(Runtime& runtime);
    std::string SwipeSomething(Runtime& runtime);
    std::string OnOpenList(Runtime& runtime, Component& list);
    std::string OnFullScreenAd(Runtime& runtime);
    // A tap on the key of `digit`, or nothing when no press reaches it.
    std::string AnswerGate(Runtime& runtime, int digit);

    std::mt19937_64 rng_;
    std::map<std::string, int> taps_;  // taps aimed at each element on this visit of the screen
    std::string scene_;
};

}  // namespace pp::app
