#pragma once

#include <filesystem>
#include <vector>

namespace audio {

// Encodes mono samples in [-1, 1] at `rate` samples a second as an Ogg Vorbis stream of variable
// bit rate at `quality` (libvorbis's scale, -0.1 to 1.0). A player reads exactly the samples given,
// no more, and the same samples always give the same bytes (the stream's serial number is fixed).
//
// A lossy coder errs most at a stream's end, where it lacks the signal after it: a loop would
// click at its seam. So the encoder is given what follows the sound (for a `looping` one its own
// start, else silence) and the stream's last position tells the player to drop that again (the
// Ogg Vorbis end trim, which every decoder honours). Throws on failure.
std::vector<unsigned char> EncodeOggVorbis(const std::vector<float>& samples, int rate, float quality, bool looping);

// Writes `bytes` under a temporary name beside `path` and renames it over, so an interrupted build
// never leaves a cut-off file. Throws on failure.
void WriteFileAtomically(const std::filesystem::path& path, const std::vector<unsigned char>& bytes);

}  // namespace audio
