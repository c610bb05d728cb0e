#pragma once

#include <vector>

namespace pp {

// One saved magazine: the 21 slots of a magazine record, as the save file holds them.
struct Serilizer2 {
    static constexpr int kSlots = 21;
    std::vector<int> Vec = std::vector<int>(kSlots, 0);

    friend bool operator==(const Serilizer2&, const Serilizer2&) = default;
};

}  // namespace pp
