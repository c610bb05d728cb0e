#pragma once

#include <vector>

#include "stage/Serilizer2.h"

namespace pp {

// The saved magazines, oldest first: the whole content of the save file.
struct Serilizer {
    std::vector<Serilizer2> Poze;

    friend bool operator==(const Serilizer&, const Serilizer&) = default;
};

}  // namespace pp
