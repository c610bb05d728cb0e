#pragma once

#include "Track.h"

namespace soundgen {

// The two songs of the game. Both are exact whole-bar loops longer than 30 seconds.
Track MainTune();    // dressing and browsing: celesta lead, soft chords, gentle beat
Track PodiumTune();  // photo shoot on the stage: brighter, four-on-the-floor runway beat

}  // namespace soundgen
