#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace soundgen {

// Notes are written as text so a tune reads like a lead sheet: "C5/2" is a C in octave 5
// held for two sixteenths, "Bb4/4" a B-flat quarter, "F#5/1" a sharp, "-/4" a quarter rest.
struct Note {
    int step;    // sixteenths from the start of the line
    int length;  // sixteenths
    int midi;
};

// MIDI number of a name such as "C4" (60), "F#5" or "Bb2".
int ParsePitch(std::string_view name);
// One line of notes and rests; rests are left out of the result but still take their time.
std::vector<Note> ParseLine(std::string_view text, int firstStep = 0);
// Space-separated pitch names sounded together.
std::vector<int> ParseChord(std::string_view text);
// Total length of a line in sixteenths, rests included.
int LineLength(std::string_view text);

// Where sixteenth-note steps fall in samples at a given tempo.
class Grid {
public:
    explicit Grid(double beatsPerMinute);
    std::size_t At(double step) const;
    std::size_t Span(double steps) const;

private:
    double samplesPerStep_;
};

}  // namespace soundgen
