/*
 * Measures how far a copy of a sound strays from its original, band by band in decibels. Both
 * sounds are cut into overlapping windowed frames, each frame is transformed and its energy summed
 * into third-octave bands, giving two grids of frames by bands. The grids are then compared cell
 * by cell at equal positions, so a copy shifted in time shows up as a difference too. Only the
 * original decides which cells count.
 */
#include "BandCompare.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdio>
#include <numbers>

namespace soundgen {

namespace {

// Must stay a power of two, which Fft relies on.
constexpr size_t kFrame = 1024;
constexpr size_t kHop = 512;
// A cell counts when it is within this of the loudest cell of the sound...
constexpr double kAudibleRangeDb = 60.0;
// ...and within this of the loudest band of its own frame: quieter ones are masked by it.
constexpr double kMaskedBelowDb = 35.0;

// In place and unscaled: reorders by bit-reversed index, then merges blocks of doubling length.
void Fft(std::vector<std::complex<double>>& a) {
    const size_t n = a.size();
    for (size_t i = 1, j = 0; i < n; ++i) {
        size_t bit = n >> 1;
        for (; j & bit; bit >>= 1) j ^= bit;
        j ^= bit;
        // Swapping only when i < j keeps a pair from being swapped back.
        if (i < j) std::swap(a[i], a[j]);
    }
    for (size_t len = 2; len <= n; len <<= 1) {
        const std::complex<double> step = std::polar(1.0, -2 * std::numbers::pi / static_cast<double>(len));
        for (size_t i = 0; i < n; i += len) {
            std::complex<double> w = 1;
            for (size_t k = 0; k < len / 2; ++k) {
                const std::complex<double> u = a[i + k], v = a[i + k + len / 2] * w;
                a[i + k] = u + v;
                a[i + k + len / 2] = u - v;
                w *= step;
            }
        }
    }
}

struct Bands {
    std::vector<double> centres;
    std::vector<std::pair<size_t, size_t>> bins;  // [first, last) of each band
};

Bands ThirdOctaves(int rate) {
    Bands b;
    for (double c = 50.0; c * std::pow(2.0, 1.0 / 6) < rate / 2.0; c *= std::pow(2.0, 1.0 / 3)) {
        auto bin = [&](double f) { return static_cast<size_t>(std::lround(f * kFrame / rate)); };
        // Low bands are narrower than a bin, so each takes at least one: at 44100 Hz the 50 Hz
        // band rounds to 1 and 1, and becomes [1, 2). The 63 Hz band gets the same bin.
        size_t lo = bin(c / std::pow(2.0, 1.0 / 6)), hi = std::max(bin(c * std::pow(2.0, 1.0 / 6)), lo + 1);
        b.centres.push_back(c);
        b.bins.emplace_back(lo, std::min(hi, kFrame / 2));
    }
    return b;
}

// Band energies in dB, frame by frame.
std::vector<std::vector<double>> Spectrogram(const std::vector<float>& s, const Bands& bands) {
    std::vector<std::vector<double>> out;
    std::vector<std::complex<double>> a(kFrame);
    // Samples that do not fill a last frame are left out; a sound shorter than one frame gives no
    // rows.
    for (size_t start = 0; start + kFrame <= s.size(); start += kHop) {
        for (size_t i = 0; i < kFrame; ++i) {
            const double hann = 0.5 - 0.5 * std::cos(2 * std::numbers::pi * static_cast<double>(i) / kFrame);
            a[i] = s[start + i] * hann;
        }
        Fft(a);
        std::vector<double> row;
        for (const auto& [lo, hi] : bands.bins) {
            // The tiny start value keeps log10 off zero: a silent band reads -200 dB.
            double e = 1e-20;
            for (size_t k = lo; k < hi; ++k) e += std::norm(a[k]);
            row.push_back(10 * std::log10(e));
        }
        out.push_back(std::move(row));
    }
    return out;
}

}  // namespace

BandDifference CompareBands(const std::vector<float>& original, const std::vector<float>& copy, int rate) {
    const Bands bands = ThirdOctaves(rate);
    const auto a = Spectrogram(original, bands), b = Spectrogram(copy, bands);
    double loudest = -1e9;
    for (const auto& row : a)
        for (double v : row) loudest = std::max(loudest, v);
    std::vector<double> diffs;
    std::vector<double> bandSum(bands.centres.size(), 0.0);
    std::vector<int> bandCount(bands.centres.size(), 0);
    for (size_t f = 0; f < std::min(a.size(), b.size()); ++f) {
        const double frameLoudest = *std::max_element(a[f].begin(), a[f].end());
        for (size_t k = 0; k < bands.centres.size(); ++k) {
            // The stricter limit wins: with a loudest cell of 40 dB, a frame peaking at 30 dB
            // needs -5 dB, one peaking at 0 dB needs -20 dB.
            if (a[f][k] < loudest - kAudibleRangeDb || a[f][k] < frameLoudest - kMaskedBelowDb) continue;
            // Positive where the copy is louder.
            const double d = b[f][k] - a[f][k];
            diffs.push_back(std::abs(d));
            bandSum[k] += d;
            ++bandCount[k];
        }
    }
    BandDifference r;
    r.cells = static_cast<int>(diffs.size());
    if (diffs.empty()) return r;
    for (double d : diffs) r.meanAbsDb += d;
    r.meanAbsDb /= static_cast<double>(diffs.size());
    std::sort(diffs.begin(), diffs.end());
    // With 200 cells this is index 198, the second largest; up to 100 cells it is the largest.
    r.p99AbsDb = diffs[std::min(diffs.size() - 1, diffs.size() * 99 / 100)];
    for (size_t k = 0; k < bands.centres.size(); ++k) {
        // A band heard in only a few frames says little about a steady loss.
        if (bandCount[k] < 20) continue;
        // Signed, so errors of +2 and -2 dB cancel here though they raise the mean above.
        const double bias = bandSum[k] / bandCount[k];
        if (std::abs(bias) > std::abs(r.worstBandBiasDb)) {
            r.worstBandBiasDb = bias;
            r.worstBandHz = bands.centres[k];
        }
    }
    return r;
}

std::string BandDifference::Describe() const {
    char s[200];
    std::snprintf(s, sizeof s, "mean %.2f dB, 99th percentile %.2f dB, worst band %.0f Hz at %+.2f dB, over %d cells",
                  meanAbsDb, p99AbsDb, worstBandHz, worstBandBiasDb, cells);
    return s;
}

}  // namespace soundgen
