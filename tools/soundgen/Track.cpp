/*
 * Owns the mixed samples and applies the finishing passes, fades and peak scaling, across the
 * whole buffer.
 */
#include "Track.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace soundgen {

std::size_t Samples(double seconds) {
    // Negative times become 0 before the cast to an unsigned type.
    return static_cast<std::size_t>(std::lround(std::max(0.0, seconds) * kSampleRate));
}

Track::Track(std::size_t length, bool looping) : samples_(length, 0.0), looping_(looping) {
    if (length == 0) throw std::invalid_argument("a track needs at least one sample");
}

double Track::Peak() const {
    double peak = 0.0;
    for (double s : samples_) peak = std::max(peak, std::abs(s));
    return peak;
}

void Track::NormalizePeak(double peak) {
    const double current = Peak();
    // Silence has no peak to scale from; the division below would be by zero.
    if (current <= 0.0) throw std::logic_error("cannot normalise a silent track");
    const double gain = peak / current;
    for (double& s : samples_) s *= gain;
}

void Track::FadeEdges(double inSeconds, double outSeconds) {
    const std::size_t n = samples_.size();
    const std::size_t in = std::min(n, Samples(inSeconds));
    const std::size_t out = std::min(n, Samples(outSeconds));
    // The first sample is multiplied by 0, and the loop below does the same to the last. A
    // zero-length fade skips its loop.
    for (std::size_t i = 0; i < in; ++i) samples_[i] *= static_cast<double>(i) / static_cast<double>(in);
    for (std::size_t i = 0; i < out; ++i)
        samples_[n - 1 - i] *= static_cast<double>(i) / static_cast<double>(out);
}

}  // namespace soundgen
