#pragma once

namespace pp {

// When the game may put up an ad: the master switch (nothing in the game turns it off) and the
// clicks counted since the last interstitial. The shell's sound buttons count the clicks and its long
// changes of screen read them (as SoundManager::ActiveAds and NrClickuri); the interstitial starts the
// count again when it really shows.
struct AdPacing {
    bool ActiveAds = true;
    int NrClickuri = 4;  // a launch starts one click short of an interstitial
};

}  // namespace pp
