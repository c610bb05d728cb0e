#pragma once

namespace pp {

// A change of screen handed over to an interstitial: whether it is waiting (from the hand-over
// until its scene starts loading) and the number of the scene to load when the ad closes. The
// shell's transition writes it (as Tranzition::AdIsPlayng and Nrs); the older interstitial script
// here moves on to that scene itself.
struct AdHandOver {
    bool AdIsPlayng = false;
    int Nrs = 0;
};

}  // namespace pp
