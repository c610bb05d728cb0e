// soundgen [--wav WAVDIR] [--quality Q] ASSET_DIR: synthesises every sound of the game into
// ASSET_DIR/Sounds/*.ogg (Ogg Vorbis, what the game ships) and, with --wav, the same sounds as
// 16-bit WAV under WAVDIR/Sounds/ (the signal before encoding, for the checks that compare the
// two). --quality overrides the Vorbis quality, to measure others.
#include "Effects.h"
#include "OggVorbisWriter.h"
#include "Track.h"
#include "Tunes.h"
#include "WavWriter.h"

#include <cstdlib>
#include <exception>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

namespace {

struct Sound {
    const char* assetPath;  // as the game asks for it, without extension
    soundgen::Track (*make)();
};

constexpr Sound kSounds[] = {
    {"Sounds/melodie-principala", soundgen::MainTune},
    {"Sounds/melodie-podium", soundgen::PodiumTune},
    {"Sounds/click", soundgen::Click},
    {"Sounds/shutter", soundgen::Shutter},
    {"Sounds/sparkle", soundgen::Sparkle},
    {"Sounds/flash", soundgen::Flash},
    {"Sounds/hint-chime", soundgen::HintChime},
};

// Chosen by measurement (HACKING.md, "Sounds"): for the songs, the lowest quality whose decoded
// sound keeps the loudness of every band within the bounds the soundgen test sets; the effects are
// a few kilobytes at any quality, and their hard attacks start at silence only at the highest.
constexpr float kSongQuality = 0.6f;
constexpr float kEffectQuality = 1.0f;

int Usage() {
    std::cerr << "usage: soundgen [--wav WAVDIR] [--quality Q] ASSET_DIR\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::filesystem::path wavRoot;
    float quality = -1.0f;  // as chosen for each sound
    size_t i = 0;
    for (; i + 1 < args.size(); i += 2) {
        if (args[i] == "--wav") {
            wavRoot = args[i + 1];
        } else if (args[i] == "--quality") {
            char* end = nullptr;
            quality = std::strtof(args[i + 1].c_str(), &end);
            if (!end || *end || quality < -0.1f || quality > 1.0f) return Usage();
        } else {
            break;
        }
    }
    if (i + 1 != args.size() || args[i].starts_with("--")) return Usage();
    const std::filesystem::path root = args[i];
    try {
        for (const Sound& sound : kSounds) {
            const soundgen::Track track = sound.make();
            std::vector<float> samples;
            for (std::int16_t s : soundgen::Pcm16(track)) samples.push_back(static_cast<float>(s) / 32768.0f);
            std::filesystem::path file = root / sound.assetPath;
            file += ".ogg";
            audio::WriteFileAtomically(file, audio::EncodeOggVorbis(samples, soundgen::kSampleRate,
                                                                    quality >= -0.1f  ? quality
                                                                    : track.Looping() ? kSongQuality
                                                                                      : kEffectQuality,
                                                                    track.Looping()));
            // A WAV file an older build left beside it would be shipped too.
            std::filesystem::path old = root / sound.assetPath;
            std::filesystem::remove(old += ".wav");
            if (wavRoot.empty()) continue;
            std::filesystem::path wav = wavRoot / sound.assetPath;
            soundgen::WriteWav(wav += ".wav", track);
        }
    } catch (const std::exception& error) {
        std::cerr << "soundgen: " << error.what() << '\n';
        return 1;
    }
    return 0;
}
