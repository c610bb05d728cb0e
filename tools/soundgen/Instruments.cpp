/*
 * Synthesises notes sample by sample: a voice hands Track::Mix a lambda that computes its value
 * from the time since the note began, and Mix adds that to what the track already holds. Shared
 * helpers shape the loudness: Rise starts it from zero, Release lets it decay once the held time
 * is over, and Tail forces down what remains. The noise voices also keep a filter for the length
 * of the note and draw from the caller's Random, so the order of calls sharing one generator
 * decides which noise each gets.
 */
#include "Instruments.h"

#include "Filter.h"
#include "Random.h"
#include "Track.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace soundgen {
namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;
// Overtones above this would fold back below the Nyquist frequency as harsh aliases.
constexpr double kHighestPartial = 0.42 * kSampleRate;

double Seconds(std::size_t samples) { return static_cast<double>(samples) / kSampleRate; }

// Smoothstep attack: its slope is zero at both ends, so the envelope has no corner where it meets
// full level. Halfway through, x is 0.5 and the result is 0.25 * 2 = 0.5.
double Rise(double t, double attack) {
    if (t >= attack) return 1.0;
    const double x = t / attack;
    return x * x * (3.0 - 2.0 * x);
}

// Brings a voice's last few milliseconds linearly to zero, whatever its envelope left.
double Tail(std::size_t i, std::size_t count) {
    // A short voice fades over a quarter of its length at most. Below four samples fade is 0, and
    // the comparison below then returns 1.0 before the division by it.
    const std::size_t fade = std::min<std::size_t>(count / 4, Samples(0.01));
    const std::size_t left = count - i;
    return left >= fade ? 1.0 : static_cast<double>(left) / static_cast<double>(fade);
}

// Continuous at the end of the held time, where the exponential is still 1; each further tau
// seconds leaves about 37 percent.
double Release(double t, double held, double tau) {
    return t <= held ? 1.0 : std::exp(-(t - held) / tau);
}

// One overtone: ratio multiplies the note's frequency, level its amplitude, and decayScale the
// voice's decay time, so a small scale dies early.
struct Partial {
    double ratio;
    double level;
    double decayScale;
};

}  // namespace

// Equal temperament around A4, MIDI 69: twelve more doubles the frequency, so 81 gives 880 Hz.
double NoteHz(int midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); }

namespace voice {

void Celesta(Track& track, std::size_t start, std::size_t held, double hz, double gain) {
    // The slightly stretched fourth overtone is what makes a struck bar sound like a bar.
    static constexpr Partial kPartials[] = {
        {1.0, 1.0, 1.0}, {2.0, 0.28, 0.45}, {3.0, 0.08, 0.3}, {4.07, 0.07, 0.12}, {6.9, 0.035, 0.03}};
    // At 523.25 Hz tau is 0.9 s; an octave higher it is about 0.64 s.
    const double tau = 0.9 * std::sqrt(523.25 / hz);  // higher bars ring shorter
    const double heldSec = Seconds(held);
    // The extra 0.6 s is five release constants of 0.12 s, which leaves under one percent for Tail
    // to cut.
    const std::size_t count = held + Samples(0.6);
    track.Mix(start, count, [&](std::size_t i) {
        const double t = Seconds(i);
        double sum = 0.0;
        for (const Partial& p : kPartials) {
            const double f = hz * p.ratio;
            if (f > kHighestPartial) continue;
            sum += p.level * std::exp(-t / (tau * p.decayScale)) * std::sin(kTwoPi * f * t);
        }
        return gain * Rise(t, 0.003) * Release(t, heldSec, 0.12) * Tail(i, count) * sum;
    });
}

void Pluck(Track& track, std::size_t start, std::size_t held, double hz, double gain) {
    const double heldSec = Seconds(held);
    const std::size_t count = held + Samples(0.35);
    track.Mix(start, count, [&](std::size_t i) {
        const double t = Seconds(i);
        double sum = 0.0;
        double level = 1.0;
        // Overtone n decays at 1.8 + 4n per second, 5.8 for the first and 25.8 for the sixth, so
        // the tone darkens as it rings. Frequencies only climb with n, which is why the first one
        // too high can end the loop.
        for (int n = 1; n <= 6; ++n, level *= 0.55) {
            const double f = hz * n;
            if (f > kHighestPartial) break;
            sum += level * std::exp(-t * (1.8 + 4.0 * n)) * std::sin(kTwoPi * f * t);
        }
        return gain * Rise(t, 0.002) * Release(t, heldSec, 0.07) * Tail(i, count) * sum;
    });
}

void Pad(Track& track, std::size_t start, std::size_t held, double hz, double gain) {
    const double heldSec = Seconds(held);
    const std::size_t count = held + Samples(0.9);
    // At 440 Hz the copies sit near 439.25 and 440.75 Hz and beat about 1.5 times a second.
    const double detune[] = {hz * 0.9983, hz * 1.0017};
    track.Mix(start, count, [&](std::size_t i) {
        const double t = Seconds(i);
        double sum = 0.0;
        for (double f : detune) {
            // Odd harmonics falling off fast: a rounded, triangle-like tone.
            sum += std::sin(kTwoPi * f * t) + std::sin(kTwoPi * 3.0 * f * t) / 9.0 +
                   0.15 * std::sin(kTwoPi * 2.0 * f * t + 0.3);
        }
        const double swell = 0.85 + 0.15 * std::sin(kTwoPi * 0.5 * t);  // a slow breath
        return gain * 0.5 * Rise(t, 0.35) * Release(t, heldSec, 0.25) * Tail(i, count) * swell * sum;
    });
}

void Stab(Track& track, std::size_t start, double hz, double gain) {
    // No held length here: the decay alone ends the note, down to about 2.5 percent by 0.22 s, and
    // Tail removes the rest.
    const std::size_t count = Samples(0.22);
    track.Mix(start, count, [&](std::size_t i) {
        const double t = Seconds(i);
        const double tone = std::sin(kTwoPi * hz * t) + std::sin(kTwoPi * 3.0 * hz * t) / 5.0 +
                            std::sin(kTwoPi * 2.0 * hz * t) / 6.0;
        return gain * Rise(t, 0.004) * std::exp(-t / 0.06) * Tail(i, count) * tone;
    });
}

void Bass(Track& track, std::size_t start, std::size_t held, double hz, double gain) {
    const double heldSec = Seconds(held);
    const std::size_t count = held + Samples(0.2);
    track.Mix(start, count, [&](std::size_t i) {
        const double t = Seconds(i);
        const double tone = std::sin(kTwoPi * hz * t) + 0.35 * std::sin(kTwoPi * 2.0 * hz * t) +
                            0.12 * std::sin(kTwoPi * 3.0 * hz * t);
        // Starts at 1.0 and settles towards 0.55, giving the note an accent before its sustained
        // part.
        const double body = 0.55 + 0.45 * std::exp(-t / 0.15);
        return gain * Rise(t, 0.008) * body * Release(t, heldSec, 0.05) * Tail(i, count) * tone;
    });
}

void Kick(Track& track, std::size_t start, double gain) {
    const std::size_t count = Samples(0.35);
    track.Mix(start, count, [&](std::size_t i) {
        const double t = Seconds(i);
        // Pitch glides from about 140 Hz down to 50 Hz; the phase is its integral.
        const double phase = kTwoPi * (50.0 * t + 90.0 * 0.03 * (1.0 - std::exp(-t / 0.03)));
        return gain * Rise(t, 0.002) * std::exp(-t / 0.12) * Tail(i, count) * std::sin(phase);
    });
}

void Woodblock(Track& track, std::size_t start, double gain) {
    const std::size_t count = Samples(0.12);
    track.Mix(start, count, [&](std::size_t i) {
        const double t = Seconds(i);
        // The second tone is about 2.76 times the first, not a whole multiple, and fades faster,
        // so it colours the strike more than the pitch.
        const double tone = std::exp(-t / 0.035) * std::sin(kTwoPi * 880.0 * t) +
                            0.4 * std::exp(-t / 0.015) * std::sin(kTwoPi * 2430.0 * t);
        return gain * Rise(t, 0.001) * Tail(i, count) * tone;
    });
}

void Shaker(Track& track, std::size_t start, double decaySeconds, double gain, Random& random) {
    // Six decay constants bring the envelope to about 0.25 percent; a decay of 0.025 s gives a
    // 0.15 s note.
    const std::size_t count = Samples(decaySeconds * 6.0);
    Filter filter(0.8);
    track.Mix(start, count, [&](std::size_t i) {
        const double t = Seconds(i);
        const double hiss = filter.Process(random.Noise(), 6500.0).high;
        return gain * Rise(t, 0.004) * std::exp(-t / decaySeconds) * Tail(i, count) * hiss;
    });
}

void Clap(Track& track, std::size_t start, double gain, Random& random) {
    const std::size_t count = Samples(0.3);
    Filter filter(1.3);
    track.Mix(start, count, [&](std::size_t i) {
        const double t = Seconds(i);
        // Three hands a few milliseconds apart, then the room.
        double env = 0.0;
        // Taking the maximum, not the sum, keeps overlapping hands from stacking up: at 11 ms the
        // first has fallen to about 0.16 and the second restarts at 1.
        for (double at : {0.0, 0.011, 0.022})
            if (t >= at) env = std::max(env, std::exp(-(t - at) / 0.006));
        // The room begins with the third hand but lower, and takes over about 4 ms later, once
        // that hand's faster decay drops below it.
        env = std::max(env, t >= 0.022 ? 0.55 * std::exp(-(t - 0.022) / 0.07) : 0.0);
        const double body = filter.Process(random.Noise(), 1400.0).band;
        return gain * Rise(t, 0.001) * Tail(i, count) * env * body;
    });
}

void Twinkle(Track& track, std::size_t start, double hz, double gain) {
    const std::size_t count = Samples(0.45);
    track.Mix(start, count, [&](std::size_t i) {
        const double t = Seconds(i);
        double tone = std::sin(kTwoPi * hz * t);
        // The overtone is left out from about 3355 Hz upwards, where it would pass the 9261 Hz
        // limit.
        if (hz * 2.76 < kHighestPartial) tone += 0.25 * std::exp(-t / 0.04) * std::sin(kTwoPi * 2.76 * hz * t);
        return gain * Rise(t, 0.0015) * std::exp(-t / 0.11) * Tail(i, count) * tone;
    });
}

}  // namespace voice
}  // namespace soundgen
