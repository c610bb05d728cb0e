#pragma once

#include "platform/Component.h"

namespace pp {

// The user's age status, which decides how the game treats advertising and privacy. Only the age
// gate writes it; everyone else reads it. Every launch starts not active, age 0, not underage.
class AgeData : public Component {
public:
    inline static bool IsActive = false;    // the age panel is up and waiting for an answer
    inline static int Age = 0;              // whole years, as the gate last computed or loaded it
    inline static bool IsUnderage = false;  // Age below the gate's cutoff
    static constexpr const char* ageKey = "Age";

    // Back to the values of a fresh launch; for tests that run many launches in one process.
    static void ResetForTesting();
};

}  // namespace pp
