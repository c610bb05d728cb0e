#pragma once

#include <array>
#include <memory>

#include "TCharacter.h"

namespace pp {

// The roster: one record per model, by character index (model number = index + 1).
// A fresh roster has five empty entries until a CharacterInit starts.
class TCharacters {
public:
    static constexpr int kCount = 5;
    std::array<std::shared_ptr<TCharacter>, kCount> Caracter{};
};

}  // namespace pp
