/*
 * Turns a track into a WAV file in three stages: samples become 16-bit integers, a 44-byte header
 * goes in front of them, and the finished bytes go to disk. The whole file is built in memory
 * first, so a track that is too long is refused before the disk is touched. Failures leave as
 * exceptions.
 */
#include "WavWriter.h"

#include "Track.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

namespace soundgen {
namespace {

// Shifting fixes the order as low byte first, as WAV requires, whatever the host's own order:
// 0x1234 becomes 34 12.
void Put16(std::vector<char>& out, std::uint16_t v) {
    out.push_back(static_cast<char>(v & 0xFF));
    out.push_back(static_cast<char>(v >> 8));
}

void Put32(std::vector<char>& out, std::uint32_t v) {
    for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<char>((v >> shift) & 0xFF));
}

void PutTag(std::vector<char>& out, const char (&tag)[5]) { out.insert(out.end(), tag, tag + 4); }

std::vector<char> Encode(const Track& track) {
    constexpr std::uint16_t kChannels = 1;
    constexpr std::uint16_t kBits = 16;
    constexpr std::uint16_t kBlockAlign = kChannels * kBits / 8;
    const std::size_t dataBytes = track.Length() * kBlockAlign;
    // The RIFF size counts what follows it: 4 bytes of "WAVE", 24 of fmt chunk, 8 of data header,
    // then the samples. Beyond 32 bits the casts below would wrap.
    if (dataBytes > std::numeric_limits<std::uint32_t>::max() - 36)
        throw std::length_error("track too long for a WAV file");

    std::vector<char> out;
    out.reserve(44 + dataBytes);
    PutTag(out, "RIFF");
    Put32(out, static_cast<std::uint32_t>(36 + dataBytes));
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    Put32(out, 16);
    Put16(out, 1);  // integer PCM
    Put16(out, kChannels);
    Put32(out, kSampleRate);
    Put32(out, kSampleRate * kBlockAlign);
    Put16(out, kBlockAlign);
    Put16(out, kBits);
    PutTag(out, "data");
    Put32(out, static_cast<std::uint32_t>(dataBytes));
    for (std::int16_t s : Pcm16(track)) Put16(out, static_cast<std::uint16_t>(s));
    return out;
}

}  // namespace

std::vector<std::int16_t> Pcm16(const Track& track) {
    std::vector<std::int16_t> out;
    out.reserve(track.Length());
    // Clamping comes first because a value beyond 16 bits would not survive the cast. Full scale
    // maps to ±32767, so -32768 never occurs; 0.5 gives 16383.5, rounded to 16384.
    for (double s : track.Data()) out.push_back(static_cast<std::int16_t>(std::lround(std::clamp(s, -1.0, 1.0) * 32767.0)));
    return out;
}

void WriteWav(const std::filesystem::path& path, const Track& track) {
    const std::vector<char> bytes = Encode(track);
    std::filesystem::create_directories(path.parent_path());
    std::filesystem::path temporary = path;
    temporary += ".tmp";
    {
        std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
        file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        // Pushes buffered bytes out so that the check below sees a late write error. The enclosing
        // block closes the file before the rename.
        file.flush();
        if (!file) {
            std::error_code ignored;
            std::filesystem::remove(temporary, ignored);
            throw std::runtime_error("cannot write " + temporary.string());
        }
    }
    std::error_code renamed;
    // The error_code form does not throw on failure, which leaves room to delete the temporary
    // file first.
    std::filesystem::rename(temporary, path, renamed);
    if (renamed) {
        std::error_code ignored;
        std::filesystem::remove(temporary, ignored);
        throw std::filesystem::filesystem_error("cannot replace", path, renamed);
    }
}

}  // namespace soundgen
