#include "export/PicturePace.h"

#include "platform/Runtime.h"

namespace pp {

bool PicturePace::Allow() {
    const double now = Time::TimeSinceStart();
    // A small margin: frames of game time add up to a second with rounding.
    if (last_ && now - *last_ < kSeconds - 1e-6) return false;
    last_ = now;
    return true;
}

}  // namespace pp
