/*
 * Turns note text into numbers. Lines are split on spaces, each word is parsed into a rest or a
 * pitch with its length, and a running step count places the notes; malformed words throw
 * std::invalid_argument. Grid separately converts steps into sample positions.
 */
#include "Score.h"

#include "Track.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <stdexcept>
#include <string>

namespace soundgen {
namespace {

std::vector<std::string_view> Words(std::string_view text) {
    std::vector<std::string_view> words;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t begin = text.find_first_not_of(' ', at);
        if (begin == std::string_view::npos) break;
        // After the last word find returns npos, which the minimum turns into the end of the text.
        const std::size_t end = std::min(text.find(' ', begin), text.size());
        words.push_back(text.substr(begin, end - begin));
        at = end;
    }
    return words;
}

int ParseNumber(std::string_view digits, std::string_view whole) {
    int value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // from_chars stops quietly at the first character it cannot use, so the end check is what
    // rejects "4x".
    if (error != std::errc() || end != digits.data() + digits.size() || digits.empty())
        throw std::invalid_argument("bad number in note \"" + std::string(whole) + "\"");
    return value;
}

struct Token {
    bool rest;
    int midi;
    int length;
};

Token ParseToken(std::string_view word) {
    const std::size_t slash = word.find('/');
    if (slash == std::string_view::npos)
        throw std::invalid_argument("note \"" + std::string(word) + "\" has no length");
    const int length = ParseNumber(word.substr(slash + 1), word);
    if (length <= 0) throw std::invalid_argument("note \"" + std::string(word) + "\" has no length");
    const std::string_view pitch = word.substr(0, slash);
    if (pitch == "-") return {true, 0, length};
    return {false, ParsePitch(pitch), length};
}

}  // namespace

int ParsePitch(std::string_view name) {
    static constexpr int kSemitone[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    if (name.size() < 2 || name[0] < 'A' || name[0] > 'G')
        throw std::invalid_argument("bad pitch \"" + std::string(name) + "\"");
    int semitone = kSemitone[name[0] - 'A'];
    std::size_t at = 1;
    // The size check above guarantees this character exists. A bare "F#" leaves no digits and
    // fails in ParseNumber.
    if (name[at] == '#') ++semitone, ++at;
    else if (name[at] == 'b') --semitone, ++at;
    const int octave = ParseNumber(name.substr(at), name);
    // Octaves change at C: "Bb4" is 12 * 5 + 10 = 70.
    return 12 * (octave + 1) + semitone;
}

std::vector<Note> ParseLine(std::string_view text, int firstStep) {
    std::vector<Note> notes;
    int step = firstStep;
    for (std::string_view word : Words(text)) {
        const Token token = ParseToken(word);
        if (!token.rest) notes.push_back({step, token.length, token.midi});
        // Rests advance the step too: from step 16, "C5/2 -/2 E5/4" puts notes at 16 and 20.
        step += token.length;
    }
    return notes;
}

int LineLength(std::string_view text) {
    int total = 0;
    for (std::string_view word : Words(text)) total += ParseToken(word).length;
    return total;
}

std::vector<int> ParseChord(std::string_view text) {
    std::vector<int> chord;
    for (std::string_view word : Words(text)) chord.push_back(ParsePitch(word));
    return chord;
}

// Four steps to a beat. The fraction is kept, 2756.25 samples at 120 beats per minute, and At
// rounds each position on its own so errors do not build up.
Grid::Grid(double beatsPerMinute) : samplesPerStep_(kSampleRate * 60.0 / beatsPerMinute / 4.0) {}

std::size_t Grid::At(double step) const {
    return static_cast<std::size_t>(std::lround(step * samplesPerStep_));
}

std::size_t Grid::Span(double steps) const { return At(steps); }

}  // namespace soundgen
