/*
 * Turns a line of text into finished speech samples by running outside programs and passing WAV
 * files between them. Speak writes the text to a file, runs the voice's synthesiser, rebuilds its
 * clipped peaks, has sox shape the result, then levels, fades and pads it in memory. The stages
 * share the files of one work folder under fixed names, so two calls at once need two folders. A
 * tool that fails, an unreadable WAV or a character the voice cannot take ends the call with
 * std::runtime_error.
 */
#include "Speak.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <numbers>
#include <stdexcept>

// POSIX leaves it to the program to declare this; Run hands it on so that the tools inherit our
// environment.
extern char** environ;

namespace voicegen {

namespace fs = std::filesystem;

namespace {

// Every line is levelled to this loudness (RMS of its voiced parts), its peaks kept under -2 dBFS
// (the encoder may add a few tenths of a decibel to them).
constexpr double kTargetRms = 0.12;  // -18 dBFS
// About -2.05 dBFS. Where the target loudness would push a peak past this, the ceiling wins and
// the line stays quieter than kTargetRms.
constexpr double kPeakCeiling = 0.79;
constexpr double kLeadSeconds = 0.05, kTailSeconds = 0.12;
constexpr double kFadeInSeconds = 0.01, kFadeOutSeconds = 0.04;

// Reads a little-endian number of up to 4 bytes, highest byte first: 22 56 00 00 gives 0x5622, or
// 22050. There is no bounds check, so the caller must know that at + bytes lies within b.
uint32_t Le(const std::vector<unsigned char>& b, size_t at, int bytes) {
    uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | b[at + static_cast<size_t>(i)];
    return v;
}

struct Sound {
    int rate = 0;
    std::vector<float> samples;  // the first channel
};

// A RIFF/WAVE file of 16-bit PCM or 32-bit float samples.
Sound ReadWav(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    // A file that cannot be opened leaves this empty and is then refused by the header check
    // below.
    const std::vector<unsigned char> b{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) != 0 || std::memcmp(b.data() + 8, "WAVE", 4) != 0)
        throw std::runtime_error(file.string() + " is not a WAV file");
    Sound s;
    int format = 0, channels = 0, bits = 0;
    for (size_t at = 12; at + 8 <= b.size();) {
        const uint32_t size = Le(b, at + 4, 4);
        // The size a chunk claims is cut to the bytes really there, so a data chunk whose header
        // promises too much still yields the samples present.
        const size_t body = at + 8, len = std::min<size_t>(size, b.size() - body);
        if (std::memcmp(b.data() + at, "fmt ", 4) == 0 && len >= 16) {
            format = static_cast<int>(Le(b, body, 2));
            channels = static_cast<int>(Le(b, body + 2, 2));
            s.rate = static_cast<int>(Le(b, body + 4, 4));
            bits = static_cast<int>(Le(b, body + 14, 2));
            // The extensible format keeps the real format code in the first two bytes of its
            // sub-format field, 24 bytes into the chunk.
            if (format == 0xFFFE && len >= 26) format = static_cast<int>(Le(b, body + 24, 2));
        } else if (std::memcmp(b.data() + at, "data", 4) == 0 && channels > 0) {
            // One sample for each channel. Stepping by whole frames while reading only at their
            // start picks the first channel; a partial frame at the end is dropped. The sizes come
            // from "fmt ", which must therefore precede "data".
            const size_t frame = static_cast<size_t>(channels) * static_cast<size_t>(bits / 8);
            for (size_t i = body; frame && i + frame <= body + len; i += frame) {
                if (format == 1 && bits == 16) s.samples.push_back(static_cast<int16_t>(Le(b, i, 2)) / 32768.0f);
                else if (format == 3 && bits == 32) {
                    float f;
                    const uint32_t v = Le(b, i, 4);
                    std::memcpy(&f, &v, 4);
                    s.samples.push_back(f);
                } else throw std::runtime_error(file.string() + ": not 16-bit PCM or 32-bit float");
            }
        }
        // RIFF chunks start on even offsets: a chunk of 5 bytes is followed by one pad byte that
        // its size does not count.
        at = body + size + (size % 2);
    }
    if (s.rate <= 0 || s.samples.empty()) throw std::runtime_error(file.string() + " holds no sound");
    return s;
}

void Put(std::vector<unsigned char>& out, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<unsigned char>((v >> (8 * i)) & 0xFF));
}

// Mono 32-bit float, so that nothing clips between the tools.
void WriteFloatWav(const fs::path& file, const Sound& s) {
    std::vector<unsigned char> out;
    const uint32_t data = static_cast<uint32_t>(s.samples.size() * 4);
    out.insert(out.end(), {'R', 'I', 'F', 'F'});
    // The RIFF size counts what follows this field: 4 bytes for "WAVE", 24 for the "fmt " chunk, 8
    // for the data header, then the samples.
    Put(out, 36 + data, 4);
    out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    Put(out, 16, 4);
    Put(out, 3, 2);  // IEEE float
    Put(out, 1, 2);
    Put(out, static_cast<uint32_t>(s.rate), 4);
    Put(out, static_cast<uint32_t>(s.rate) * 4, 4);
    Put(out, 4, 2);
    Put(out, 32, 2);
    out.insert(out.end(), {'d', 'a', 't', 'a'});
    Put(out, data, 4);
    for (float f : s.samples) {
        uint32_t v;
        std::memcpy(&v, &f, 4);
        Put(out, v, 4);
    }
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // next tool opens it.
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
}

// Runs a tool without a shell (the text never reaches a command line), its output into `log`.
void Run(const std::vector<std::string>& argv, const fs::path& log) {
    std::vector<char*> args;
    std::vector<std::string> copies = argv;
    // The spawn call wants writable char pointers. They point into `copies`, which must not change
    // or go away until the child has started.
    for (std::string& a : copies) args.push_back(a.data());
    args.push_back(nullptr);
    posix_spawn_file_actions_t io;
    posix_spawn_file_actions_init(&io);
    posix_spawn_file_actions_addopen(&io, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&io, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // Must follow the opening of descriptor 1, so that errors land in the same log as normal
    // output.
    posix_spawn_file_actions_adddup2(&io, 1, 2);
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, args[0], &io, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&io);
    // posix_spawnp returns its error number instead of setting errno.
    if (rc != 0) throw std::runtime_error(argv[0] + " cannot be started: " + std::strerror(rc));
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::ifstream in(log);
        std::string said{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        // Keeps the end of the log, where a tool usually says why it stopped.
        if (said.size() > 600) said = said.substr(said.size() - 600);
        throw std::runtime_error(argv[0] + " failed: " + said);
    }
}

// One loudness for every line: the RMS of its 20 ms frames within 40 dB of the loudest.
void Level(std::vector<float>& s) {
    // 441 samples. Sound shorter than one frame is left unlevelled; a leftover tail is not
    // measured but is still scaled.
    const size_t frame = kRate / 50;
    std::vector<double> energies;
    for (size_t a = 0; a + frame <= s.size(); a += frame) {
        double e = 0;
        for (size_t i = a; i < a + frame; ++i) e += static_cast<double>(s[i]) * s[i];
        energies.push_back(e / frame);
    }
    if (energies.empty()) return;
    const double loudest = *std::max_element(energies.begin(), energies.end());
    double sum = 0;
    size_t n = 0;
    for (double e : energies)
        if (e >= loudest * 1e-4) sum += e, ++n;
    if (sum <= 0) return;
    double gain = kTargetRms / std::sqrt(sum / static_cast<double>(n));
    float peak = 0;
    for (float v : s) peak = std::max(peak, std::abs(v));
    // With a measured RMS of 0.06 the gain is 2; a peak of 0.5 would then reach 1.0, so the gain
    // drops to 1.58.
    if (peak * gain > kPeakCeiling) gain = kPeakCeiling / peak;
    for (float& v : s) v = static_cast<float>(v * gain);
}

// UTF-8 text as ISO-8859-1 bytes, for a synthesiser that reads no other; a character it cannot
// hold fails the line rather than being spoken as noise.
std::string Latin1(const std::string& utf8) {
    std::string out;
    for (size_t i = 0; i < utf8.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(utf8[i]);
        if (c < 0x80) out += static_cast<char>(c);
        else if ((c == 0xC2 || c == 0xC3) && i + 1 < utf8.size() &&
                 (static_cast<unsigned char>(utf8[i + 1]) & 0xC0) == 0x80)
            out += static_cast<char>(((c & 0x03) << 6) | (static_cast<unsigned char>(utf8[++i]) & 0x3F));
        else throw std::runtime_error("\"" + utf8 + "\" holds a character this voice cannot read");
    }
    return out;
}

// Raised-cosine fades that start from a factor of 0 at both ends, so the silence added afterwards
// joins without a click. Padding first would spend the fades on the silence.
void PadAndFade(std::vector<float>& s) {
    const size_t in = static_cast<size_t>(kFadeInSeconds * kRate), out = static_cast<size_t>(kFadeOutSeconds * kRate);
    for (size_t i = 0; i < in && i < s.size(); ++i)
        s[i] *= static_cast<float>(0.5 - 0.5 * std::cos(std::numbers::pi * static_cast<double>(i) / in));
    for (size_t i = 0; i < out && i < s.size(); ++i)
        s[s.size() - 1 - i] *=
            static_cast<float>(0.5 - 0.5 * std::cos(std::numbers::pi * static_cast<double>(i) / out));
    s.insert(s.begin(), static_cast<size_t>(kLeadSeconds * kRate), 0.0f);
    s.insert(s.end(), static_cast<size_t>(kTailSeconds * kRate), 0.0f);
}

}  // namespace

// The first two and last two samples are never changed, since the cubic needs two neighbours on
// each side.
size_t RepairClipping(std::vector<float>& s, float fullScale) {
    size_t rebuilt = 0;
    for (size_t i = 2; i + 2 < s.size(); ++i) {
        if (std::abs(s[i]) < fullScale) continue;
        // `end` becomes the first sample past the run; a change of sign also ends it, so a peak
        // and a trough are not bridged as one.
        size_t end = i;
        while (end + 2 < s.size() && std::abs(s[end]) >= fullScale && (s[end] > 0) == (s[i] > 0)) ++end;
        // Lagrange's cubic through (i-2, i-1, end, end+1), evaluated over the flat run.
        const double x[4] = {static_cast<double>(i) - 2, static_cast<double>(i) - 1, static_cast<double>(end),
                             static_cast<double>(end) + 1};
        const double y[4] = {s[i - 2], s[i - 1], s[end], s[end + 1]};
        // For a single sample cut at 0.85 between 0.5, 0.8 and 0.8, 0.5, the weights -1/6, 2/3,
        // 2/3, -1/6 give 0.9.
        for (size_t k = i; k < end; ++k) {
            double v = 0;
            for (int a = 0; a < 4; ++a) {
                double term = y[a];
                for (int b = 0; b < 4; ++b)
                    if (b != a) term *= (static_cast<double>(k) - x[b]) / (x[a] - x[b]);
                v += term;
            }
            // The true wave went at least as far as the level it was cut at.
            const float cut = s[k];
            s[k] = static_cast<float>(std::abs(v) > std::abs(cut) ? v : cut);
            // Counts the whole run, including samples left at the cut level.
            ++rebuilt;
        }
        i = end;
    }
    return rebuilt;
}

std::vector<float> Speak(const Voice& voice, const std::string& text, const std::string& workDir) {
    const fs::path dir = workDir, textFile = dir / "line.txt", raw = dir / "raw.wav", fixed = dir / "fixed.wav",
                   shaped = dir / "shaped.wav", log = dir / "tool.log";
    // Converted here only for voices that need it. The file is closed when the statement ends,
    // before the synthesiser reads it.
    std::ofstream(textFile, std::ios::binary) << (voice.latin1 ? Latin1(text) : text) << "\n";
    std::vector<std::string> synth;
    // A placeholder is replaced only when it is the whole argument, not when it is part of one.
    for (const std::string& a : voice.synth)
        synth.push_back(a == "{text}" ? textFile.string() : a == "{wav}" ? raw.string() : a);
    Run(synth, log);
    Sound sound = ReadWav(raw);
    // Samples are in units of 1/32768, so a 16-bit value of 32700 or beyond, of either sign,
    // counts as saturated. This must come before sox, whose filters would bend the flat tops out
    // of recognition.
    RepairClipping(sound.samples, 32700.0f / 32768.0f);
    WriteFloatWav(fixed, sound);
    // Higher and slower as the voice wants it, rumble and hiss away, warmer lows, softer highs,
    // silence trimmed at both ends; in floating point, so nothing clips on the way.
    Run({"sox",
         fixed.string(),
         "-e",
         "floating-point",
         "-b",
         "32",
         shaped.string(),
         "highpass",
         "70",
         "pitch",
         std::to_string(voice.pitchCents),
         "tempo",
         "-s",
         std::to_string(voice.tempo),
         "bass",
         "+2",
         "250",
         "treble",
         "-2",
         "6000",
         "silence",
         "1",
         "0.02",
         "0.2%",
         "reverse",
         "silence",
         "1",
         "0.02",
         "0.2%",
         "reverse",
         "rate",
         "-v",
         std::to_string(kRate)},
        log);
    Sound out = ReadWav(shaped);
    // Level and PadAndFade turn seconds into samples with kRate, so any other rate would give
    // wrong lengths.
    if (out.rate != kRate) throw std::runtime_error("sox wrote another rate");
    Level(out.samples);
    PadAndFade(out.samples);
    return out.samples;
}

}  // namespace voicegen
