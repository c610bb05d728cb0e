#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace soundgen {

class Track;

// Writes a track as 16-bit PCM mono RIFF/WAVE. The file is replaced atomically: written
// beside the target under a temporary name and renamed over it, so an interrupted build
// never leaves a truncated sound that the game would try to play.
void WriteWav(const std::filesystem::path& path, const Track& track);

// The track's samples as the WAV file holds them: 16-bit, clamped and rounded.
std::vector<std::int16_t> Pcm16(const Track& track);

}  // namespace soundgen
