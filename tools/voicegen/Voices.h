#pragma once

#include <optional>
#include <string>
#include <vector>

namespace voicegen {

// How one language is spoken: the synthesiser's command (its text read from a file) and the
// shaping that makes its voice warm and friendly for children: a little higher, a little slower,
// warmer lows and softer highs.
struct Voice {
    std::string language;            // the catalogue's name: "en", "pt_BR"
    std::vector<std::string> synth;  // argv; "{text}" and "{wav}" are replaced by the files
    int pitchCents = 0;              // sox pitch
    double tempo = 1.0;              // sox tempo (speech mode)
    bool latin1 = false;             // the synthesiser reads its text as ISO-8859-1 (festival), not UTF-8
};

// The voice of a catalogue's language ("pt_BR" falls back to "pt"), or nothing.
std::optional<Voice> VoiceFor(const std::string& language);

}  // namespace voicegen
