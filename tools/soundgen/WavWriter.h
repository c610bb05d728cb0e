#pragma once

#include <filesystem>

namespace soundgen {

class Track;

// Writes a track as 16-bit PCM mono RIFF/WAVE. The file is replaced atomically: written
// beside the target under a temporary name and renamed over it, so an interrupted build
// never leaves a truncated sound that the game would try to play.
void WriteWav(const std::filesystem::path& path, const Track& track);

}  // namespace soundgen
