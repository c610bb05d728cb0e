#include "Tunes.h"

#include "Instruments.h"
#include "Random.h"
#include "Score.h"

#include <array>
#include <stdexcept>
#include <string>

namespace soundgen {
namespace {

constexpr int kStepsPerBar = 16;
// Soft for children, still clear on a phone speaker: about -6 dBFS at the loudest beat.
constexpr double kTunePeak = 0.5;

struct Bar {
    const char* chord;  // pad voicing around middle C
    const char* root;   // bass note
    const char* lead;   // exactly one bar of melody
};

template <std::size_t N>
Track EmptyLoop(const Grid& grid, const std::array<Bar, N>& bars) {
    for (const Bar& bar : bars)
        if (LineLength(bar.lead) != kStepsPerBar)
            throw std::logic_error(std::string("melody bar is not one bar long: ") + bar.lead);
    return Track(grid.At(static_cast<double>(N * kStepsPerBar)), true);
}

// Main melody in F major, 105 beats per minute: a sixteenth is exactly 3150 samples, so
// every note and the loop point fall on whole samples. Sixteen bars, 36.6 seconds: a
// question-and-answer first half, then a climbing second half that turns back home.
constexpr std::array<Bar, 16> kMainBars = {{
    {"A3 C4 F4", "F2", "C5/2 F5/2 A5/4 G5/2 A5/2 C6/4"},
    {"A3 D4 F4", "D2", "D6/6 C6/2 A5/4 F5/4"},
    {"Bb3 D4 F4", "Bb2", "D5/2 F5/2 Bb5/4 A5/2 Bb5/2 D6/4"},
    {"G3 C4 E4", "C3", "C6/8 -/4 E5/2 G5/2"},
    {"A3 C4 F4", "F2", "A5/4 F5/2 A5/2 C6/2 A5/2 F6/4"},
    {"A3 C4 E4", "A2", "E6/6 C6/2 A5/8"},
    {"Bb3 D4 F4", "Bb2", "Bb5/2 A5/2 G5/2 F5/2 D5/4 F5/4"},
    {"G3 Bb3 C4 E4", "C3", "G5/8 E5/4 C5/4"},
    {"Bb3 D4 F4", "Bb2", "F5/2 Bb5/2 D6/2 Bb5/2 F6/4 D6/4"},
    {"G3 C4 E4", "C3", "E6/2 D6/2 C6/2 G5/2 C6/8"},
    {"A3 C4 E4", "A2", "C6/2 E6/2 A6/4 G6/2 E6/2 C6/4"},
    {"A3 D4 F4", "D2", "D6/6 F6/2 E6/4 D6/4"},
    {"G3 Bb3 D4", "G2", "Bb5/2 D6/2 G6/4 F6/2 D6/2 Bb5/4"},
    {"G3 Bb3 C4 E4", "C3", "C6/4 E6/4 G6/4 Bb5/4"},
    {"A3 C4 F4", "F2", "A5/6 C6/2 F6/8"},
    {"G3 C4 E4", "C3", "E6/2 C6/2 G5/2 E5/2 G5/4 -/4"},
}};

// Runway melody in A minor, 126 beats per minute (a sixteenth is 2625 samples). Sixteen
// bars, 30.5 seconds; the last bar sits on E so the loop falls back onto A minor.
constexpr std::array<Bar, 16> kPodiumBars = {{
    {"A3 C4 E4", "A2", "E5/2 A5/2 -/2 A5/2 C6/2 B5/2 A5/4"},
    {"A3 C4 F4", "F2", "A5/2 F5/2 -/2 F5/2 A5/2 C6/2 D6/4"},
    {"G3 C4 E4", "C3", "E6/4 D6/2 C6/2 G5/4 C6/2 D6/2"},
    {"G3 B3 D4", "G2", "B5/6 G5/2 D6/8"},
    {"A3 C4 E4", "A2", "E5/2 A5/2 -/2 A5/2 C6/2 E6/2 D6/2 C6/2"},
    {"A3 C4 F4", "F2", "A5/4 C6/2 F6/2 -/2 E6/2 D6/4"},
    {"G3 C4 E4", "C3", "C6/2 D6/2 E6/2 G6/2 E6/4 C6/4"},
    {"G3 B3 D4", "G2", "D6/8 B5/4 G5/4"},
    {"A3 C4 F4", "F2", "A5/2 C6/2 F6/4 E6/2 C6/2 A5/4"},
    {"G3 B3 D4", "G2", "B5/2 D6/2 G6/4 D6/2 B5/2 G5/4"},
    {"G3 B3 E4", "E2", "G5/2 B5/2 E6/4 D6/2 B5/2 G5/2 B5/2"},
    {"A3 C4 E4", "A2", "C6/6 B5/2 A5/8"},
    {"A3 C4 F4", "F2", "F6/2 E6/2 C6/2 A5/2 C6/4 F6/4"},
    {"G3 B3 D4", "G2", "G6/2 F6/2 D6/2 B5/2 D6/4 G6/4"},
    {"A3 D4 F4", "D3", "F6/4 E6/2 D6/2 A5/4 D6/4"},
    {"G#3 B3 E4", "E2", "B5/2 G#5/2 E5/2 G#5/2 B5/4 -/4"},
}};

void AddLead(Track& track, const Grid& grid, const Bar& bar, int barStep, double gain, bool pluck) {
    for (const Note& note : ParseLine(bar.lead, barStep)) {
        const double hz = NoteHz(note.midi);
        const std::size_t held = grid.Span(note.length);
        // A plucked runway lead is played a little short, which is what makes it bounce.
        if (pluck) voice::Pluck(track, grid.At(note.step), held * 3 / 4, hz, gain);
        else voice::Celesta(track, grid.At(note.step), held, hz, gain);
    }
}

void AddPad(Track& track, const Grid& grid, const Bar& bar, int barStep, double gain) {
    for (int midi : ParseChord(bar.chord))
        voice::Pad(track, grid.At(barStep), grid.Span(kStepsPerBar), NoteHz(midi), gain);
}

}  // namespace

Track MainTune() {
    const Grid grid(105.0);
    Track track = EmptyLoop(grid, kMainBars);
    Random shaker(0x5EED0001);
    for (std::size_t b = 0; b < kMainBars.size(); ++b) {
        const Bar& bar = kMainBars[b];
        const int at = static_cast<int>(b) * kStepsPerBar;
        const int root = ParsePitch(bar.root);
        const bool secondHalf = b >= kMainBars.size() / 2;

        AddLead(track, grid, bar, at, 0.26, false);
        AddPad(track, grid, bar, at, 0.05);

        // Bass: a lilting root-fifth-root-octave figure.
        const struct { int step, length, interval; } kBassFigure[] = {
            {0, 6, 0}, {6, 2, 7}, {8, 6, 0}, {14, 2, 12}};
        for (const auto& n : kBassFigure)
            voice::Bass(track, grid.At(at + n.step), grid.Span(n.length), NoteHz(root + n.interval), 0.14);

        // In the second half a quiet music-box arpeggio an octave above the chords lifts it.
        if (secondHalf) {
            const std::vector<int> chord = ParseChord(bar.chord);
            static constexpr int kOrder[] = {0, 1, 2, 1, 0, 1, 2, 1};
            for (int i = 0; i < 8; ++i) {
                const int midi = chord[static_cast<std::size_t>(kOrder[i]) % chord.size()] + 12;
                voice::Celesta(track, grid.At(at + 2 * i), grid.Span(1), NoteHz(midi), 0.045);
            }
        }

        // Gentle beat: soft kick on one and three, a toy woodblock on two and four, and a
        // shaker on the eighths leaning on the off-beats.
        voice::Kick(track, grid.At(at), 0.18);
        voice::Kick(track, grid.At(at + 8), 0.15);
        voice::Woodblock(track, grid.At(at + 4), 0.07);
        voice::Woodblock(track, grid.At(at + 12), 0.07);
        for (int s = 0; s < kStepsPerBar; s += 2)
            voice::Shaker(track, grid.At(at + s), 0.025, s % 4 == 2 ? 0.06 : 0.03, shaker);
    }
    track.NormalizePeak(kTunePeak);
    return track;
}

Track PodiumTune() {
    const Grid grid(126.0);
    Track track = EmptyLoop(grid, kPodiumBars);
    Random hats(0x5EED0002);
    Random claps(0x5EED0003);
    for (std::size_t b = 0; b < kPodiumBars.size(); ++b) {
        const Bar& bar = kPodiumBars[b];
        const int at = static_cast<int>(b) * kStepsPerBar;
        const int root = ParsePitch(bar.root);

        AddLead(track, grid, bar, at, 0.24, true);
        AddPad(track, grid, bar, at, 0.03);

        // Runway bass: eighths bouncing between the root and its octave.
        for (int s = 0; s < kStepsPerBar; s += 2)
            voice::Bass(track, grid.At(at + s), grid.Span(1.5), NoteHz(root + (s % 4 == 2 ? 12 : 0)), 0.12);

        // Chord hits on the off-beat of two and four, from the second phrase on.
        if (b >= 4) {
            for (int midi : ParseChord(bar.chord)) {
                voice::Stab(track, grid.At(at + 6), NoteHz(midi + 12), 0.03);
                voice::Stab(track, grid.At(at + 14), NoteHz(midi + 12), 0.03);
            }
        }

        for (int s = 0; s < kStepsPerBar; s += 4) voice::Kick(track, grid.At(at + s), 0.22);
        voice::Clap(track, grid.At(at + 4), 0.22, claps);
        voice::Clap(track, grid.At(at + 12), 0.22, claps);
        for (int s = 0; s < kStepsPerBar; ++s) {
            const bool offBeat = s % 4 == 2;
            voice::Shaker(track, grid.At(at + s), offBeat ? 0.06 : 0.018, offBeat ? 0.07 : 0.025, hats);
        }
    }
    track.NormalizePeak(kTunePeak);
    return track;
}

}  // namespace soundgen
