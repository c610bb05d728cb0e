#pragma once

#include <string>
#include <vector>

namespace soundgen {

// How far a lossy copy of a sound strays from the original, measured the way an ear is most
// sensitive to loss: loudness in third-octave bands, over short frames (46 ms at 22050 Hz).
// Only cells an ear can hear count: those of the original within 60 dB of its loudest cell and
// within 35 dB of the loudest band of their frame (a crude mask: quieter ones are covered by it).
struct BandDifference {
    double meanAbsDb = 0;        // over every audible cell
    double p99AbsDb = 0;         // the 99th percentile of the same
    double worstBandBiasDb = 0;  // the largest mean difference of one band, signed: < 0 is loss
    double worstBandHz = 0;      // that band's centre
    int cells = 0;
    std::string Describe() const;
};

BandDifference CompareBands(const std::vector<float>& original, const std::vector<float>& copy, int rate);

}  // namespace soundgen
