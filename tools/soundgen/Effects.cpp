#include "Effects.h"

#include "Filter.h"
#include "Instruments.h"
#include "Random.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace soundgen {
namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

double Seconds(std::size_t samples) { return static_cast<double>(samples) / kSampleRate; }

Track OneShot(double seconds) { return Track(Samples(seconds), false); }

// One blade movement: a filtered snap of noise over a small body thump and a faint ring.
void Blade(Track& track, double at, double snapHz, double gain, Random& random) {
    const std::size_t count = Samples(0.09);
    Filter snap(2.0);
    track.Mix(Samples(at), count, [&](std::size_t i) {
        const double t = Seconds(i);
        const double attack = std::min(1.0, t / 0.0008);
        const double noise = snap.Process(random.Noise(), snapHz).band * std::exp(-t / 0.010);
        const double thump = 0.6 * std::exp(-t / 0.018) * std::sin(kTwoPi * 170.0 * t);
        const double ring = 0.12 * std::exp(-t / 0.03) *
                            (std::sin(kTwoPi * 2150.0 * t) + 0.6 * std::sin(kTwoPi * 3420.0 * t));
        return gain * attack * (noise * 2.5 + thump + ring);
    });
}

}  // namespace

Track Click() {
    Track track = OneShot(0.07);
    track.Mix(0, track.Length(), [](std::size_t i) {
        const double t = Seconds(i);
        // A quick downward glide from about 1 kHz to 380 Hz reads as a rounded "pop".
        const double phase = kTwoPi * (380.0 * t + 700.0 * 0.008 * (1.0 - std::exp(-t / 0.008)));
        return std::min(1.0, t / 0.0015) * std::exp(-t / 0.016) * std::sin(phase);
    });
    track.FadeEdges(0.0, 0.01);
    track.NormalizePeak(0.35);
    return track;
}

Track Shutter() {
    Track track = OneShot(0.3);
    Random random(0x5EED0010);
    Blade(track, 0.0, 3200.0, 1.0, random);
    Blade(track, 0.085, 2500.0, 0.7, random);
    track.FadeEdges(0.0, 0.02);
    track.NormalizePeak(0.45);
    return track;
}

Track Sparkle() {
    Track track = OneShot(1.4);
    Random random(0x5EED0020);
    // Pentatonic bells climbing two octaves from C6, in a slightly scattered run; the top
    // stays near 4.7 kHz, bright without piercing.
    static constexpr int kSteps[] = {0, 2, 4, 7, 9};
    constexpr int kBells = 16;
    for (int n = 0; n < kBells; ++n) {
        const double progress = static_cast<double>(n) / (kBells - 1);
        const double at = 0.85 * progress * (0.75 + 0.25 * progress) + 0.02 * random.Unit();
        const int degree = n * 2 / 3 + static_cast<int>(random.Unit() * 2.0);
        const int midi = 84 + 12 * (degree / 5) + kSteps[degree % 5];
        const double fall = 1.0 - 0.45 * progress;
        voice::Twinkle(track, Samples(at), NoteHz(midi), 0.3 * fall);
    }
    // A breath of airy shimmer under the bells.
    Filter air(0.7);
    const std::size_t count = Samples(1.1);
    track.Mix(0, count, [&](std::size_t i) {
        const double x = static_cast<double>(i) / static_cast<double>(count);
        const double swell = std::sin(std::numbers::pi * x) * std::sin(std::numbers::pi * x);
        return 0.05 * swell * air.Process(random.Noise(), 7000.0).high;
    });
    track.FadeEdges(0.002, 0.05);
    track.NormalizePeak(0.4);
    return track;
}

Track Flash() {
    Track track = OneShot(0.45);
    Random random(0x5EED0030);
    Filter sweep(1.6);
    const std::size_t count = track.Length();
    track.Mix(0, count, [&](std::size_t i) {
        const double t = Seconds(i);
        const double x = static_cast<double>(i) / static_cast<double>(count);
        // Cutoff climbs exponentially from 600 Hz to 7 kHz: the ear hears a rising whoosh.
        const double cutoff = 600.0 * std::pow(7000.0 / 600.0, x);
        const double rise = std::min(1.0, t / 0.06);
        const double fall = std::pow(1.0 - x, 1.5);
        const double whoosh = sweep.Process(random.Noise(), cutoff).band;
        const double ting = 0.25 * std::exp(-t / 0.12) * std::min(1.0, t / 0.004) *
                            std::sin(kTwoPi * 3520.0 * t);
        return rise * fall * whoosh + ting;
    });
    track.FadeEdges(0.002, 0.02);
    track.NormalizePeak(0.4);
    return track;
}

Track HintChime() {
    Track track = OneShot(0.5);
    // A rising fourth, G5 to C6, each note swelling in over 10 ms (no hard strike to startle) and
    // dying away in a tenth of a second or two; its one overtone fades first, so it stays round.
    struct Note {
        double at, hz, gain;
    };
    constexpr Note kNotes[] = {{0.0, 783.99, 0.8}, {0.12, 1046.5, 1.0}};
    for (const Note& n : kNotes) {
        const std::size_t count = Samples(0.5 - n.at);
        track.Mix(Samples(n.at), count, [&](std::size_t i) {
            const double t = Seconds(i);
            const double rise = std::min(1.0, t / 0.01);
            const double tone = std::sin(kTwoPi * n.hz * t) + 0.18 * std::exp(-t / 0.05) * std::sin(kTwoPi * 2.0 * n.hz * t);
            return n.gain * rise * rise * std::exp(-t / 0.13) * tone;
        });
    }
    track.FadeEdges(0.002, 0.08);
    track.NormalizePeak(0.3);
    return track;
}

}  // namespace soundgen
