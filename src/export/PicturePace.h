#pragma once

#include <optional>

namespace pp {

// At most one picture a second from one button: a flurry of taps (or a monkey) takes one picture,
// not hundreds, and the album stays the child's own. Counted in game time.
class PicturePace {
public:
    static constexpr double kSeconds = 1.0;
    // True, and the second begins, when no picture was allowed in the last second.
    bool Allow();

private:
    std::optional<double> last_;
};

}  // namespace pp
