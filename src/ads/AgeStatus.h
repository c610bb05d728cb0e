#pragma once

namespace pp {

// The player's age status, as the age gate (AgeData, in the consent layer) last decided it: whether
// its question is up, the age in whole years and whether that makes the player a child. The gate is
// its only writer; it lives here, below the gate, because every ad request reads it. A launch starts
// not asking, at age 0, not underage.
struct AgeStatus {
    bool IsActive = false;    // the gate is up and waiting for an answer (the age, then a grown-up's consent)
    int Age = 0;              // whole years, as the gate last computed or loaded it
    bool IsUnderage = false;  // Age below the gate's cutoff
};

}  // namespace pp
