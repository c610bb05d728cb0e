#pragma once

#include <cstddef>
#include <vector>

namespace soundgen {

inline constexpr int kSampleRate = 22050;

std::size_t Samples(double seconds);

// A mono signal being mixed. A looping track folds whatever rings past its end back onto
// its start, so a tune played in a loop hears the tails of its last bar under its first one
// and the seam carries no click.
class Track {
public:
    Track(std::size_t length, bool looping);

    // Adds voice(i) for i in [0, count) from sample `start` on.
    template <typename Voice>
    void Mix(std::size_t start, std::size_t count, Voice&& voice) {
        for (std::size_t i = 0; i < count; ++i) {
            std::size_t at = start + i;
            if (at >= samples_.size()) {
                if (!looping_) return;
                at %= samples_.size();
            }
            samples_[at] += voice(i);
        }
    }

    // Scales the whole track so its loudest sample reaches `peak` (linear, below 1).
    void NormalizePeak(double peak);
    // Short linear fades so a one-shot effect starts and ends exactly at silence.
    void FadeEdges(double inSeconds, double outSeconds);

    double Peak() const;
    std::size_t Length() const { return samples_.size(); }
    bool Looping() const { return looping_; }
    const std::vector<double>& Data() const { return samples_; }

private:
    std::vector<double> samples_;
    bool looping_;
};

}  // namespace soundgen
