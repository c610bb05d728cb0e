// soundgen ASSET_DIR: synthesises every sound of the game into ASSET_DIR/Sounds/*.wav.
#include "Effects.h"
#include "Tunes.h"
#include "WavWriter.h"

#include <exception>
#include <filesystem>
#include <iostream>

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
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: soundgen ASSET_DIR\n";
        return 2;
    }
    const std::filesystem::path root = argv[1];
    try {
        for (const Sound& sound : kSounds) {
            const soundgen::Track track = sound.make();
            std::filesystem::path file = root / sound.assetPath;
            file += ".wav";
            soundgen::WriteWav(file, track);
        }
    } catch (const std::exception& error) {
        std::cerr << "soundgen: " << error.what() << '\n';
        return 1;
    }
    return 0;
}
