/*
 * Pushes one sample per call through the filter and derives all three outputs from two integrator
 * states carried between calls.
 */
#include "Filter.h"

#include "Track.h"

#include <algorithm>
#include <numbers>
#include <cmath>

namespace soundgen {

Filter::Output Filter::Process(double input, double cutoffHz) {
    const double nyquistSafe = 0.45 * kSampleRate;
    // The clamp keeps the tangent below finite and positive; at 22050 Hz the ceiling is 9922.5 Hz.
    const double fc = std::clamp(cutoffHz, 10.0, nyquistSafe);
    const double g = std::tan(std::numbers::pi * fc / kSampleRate);
    const double a1 = 1.0 / (1.0 + g * (g + k_));
    const double a2 = g * a1;
    const double a3 = g * a2;
    const double v3 = input - ic2_;
    const double v1 = a1 * ic1_ + a2 * v3;
    const double v2 = ic2_ + a2 * ic1_ + a3 * v3;
    ic1_ = 2.0 * v1 - ic1_;
    ic2_ = 2.0 * v2 - ic2_;
    return {v2, v1, input - k_ * v1 - v2};
}

}  // namespace soundgen
