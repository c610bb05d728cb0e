#pragma once

#include <string>
#include <vector>

#include "Voices.h"

namespace voicegen {

inline constexpr int kRate = 22050;  // the game's mixing rate
// The lowest Vorbis quality at which speech keeps the bounds the songs are held to
// (voicegen_test: loudness in third-octave bands, frame by frame, against the line as spoken).
// Lower, the sibilants' band gains more than 1 dB; at a lower rate it would be gone.
inline constexpr float kQuality = 0.5f;

// Speaks `text` with `voice` and shapes it (Voices.h): mono samples at kRate in [-1, 1], trimmed
// of silence, levelled to one loudness for every line, with short fades. Temporary files go in
// `workDir`. Throws std::runtime_error when a tool fails.
std::vector<float> Speak(const Voice& voice, const std::string& text, const std::string& workDir);

// Rebuilds the runs of samples a synthesiser saturated at full scale from the curve on either
// side (cubic through two samples before and two after), so a loud syllable is not flattened.
// Returns the number of samples rebuilt.
size_t RepairClipping(std::vector<float>& samples, float fullScale);

}  // namespace voicegen
