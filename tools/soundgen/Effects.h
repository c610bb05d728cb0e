#pragma once

#include "Track.h"

namespace soundgen {

// One-shot effects; each starts and ends at exact silence.
Track Click();    // soft, short pop for every button
Track Shutter();  // camera shutter: the blade's clack and its return
Track Sparkle();  // glitter of little bells rising, for dressing
Track Flash();    // short bright whoosh of the camera flash
Track HintChime();  // two soft rising bell notes: "try this", never a fright

}  // namespace soundgen
