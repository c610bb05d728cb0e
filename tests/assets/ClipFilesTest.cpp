// The shipped sounds are Ogg Vorbis files the game's mixer decodes, whose lengths the asset store
// reads from the file alone: a button that waits for its sound, or a song that streams, must see
// the very length of the sound as it was made.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/sdl/SdlAssets.h"

namespace fs = std::filesystem;

namespace {

const char* const kSounds[] = {"Sounds/melodie-principala", "Sounds/melodie-podium", "Sounds/click",
                               "Sounds/shutter",            "Sounds/sparkle",        "Sounds/flash"};

// The mixer as the game opens it, on SDL's silent audio driver.
class Mixer {
public:
    Mixer() {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        open_ = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 && Mix_OpenAudio(22050, MIX_DEFAULT_FORMAT, 2, 512) == 0;
        if (open_) Mix_Init(MIX_INIT_OGG);
    }
    ~Mixer() {
        if (open_) {
            Mix_CloseAudio();
            Mix_Quit();
        }
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    bool open() const { return open_; }

private:
    bool open_ = false;
};

}  // namespace

TEST(ClipFiles, EverySoundIsOggVorbisOfTheLengthItWasMadeWith) {
    // Read before any mixer is open, as a headless run reads them.
    pp::sdl::SdlAssets shipped(PETALPRESS_TEST_ASSET_DIR, nullptr), made(PETALPRESS_TEST_WAV_DIR, nullptr);
    for (const char* clip : kSounds) {
        SCOPED_TRACE(clip);
        auto file = shipped.ClipFile(clip);
        ASSERT_TRUE(file);
        EXPECT_EQ(fs::path(*file).extension(), ".ogg");
        auto length = shipped.ClipLength(clip), original = made.ClipLength(clip);
        ASSERT_TRUE(length && original);
        EXPECT_FLOAT_EQ(*length, *original);
    }
}

TEST(ClipFiles, TheMixerDecodesEverySoundWhole) {
    Mixer mixer;
    ASSERT_TRUE(mixer.open()) << SDL_GetError();
    pp::sdl::SdlAssets shipped(PETALPRESS_TEST_ASSET_DIR, nullptr);
    int freq = 0, channels = 0;
    Uint16 format = 0;
    ASSERT_TRUE(Mix_QuerySpec(&freq, &format, &channels));
    for (const char* clip : kSounds) {
        SCOPED_TRACE(clip);
        auto file = shipped.ClipFile(clip);
        ASSERT_TRUE(file);
        std::unique_ptr<Mix_Chunk, decltype(&Mix_FreeChunk)> chunk(Mix_LoadWAV(file->c_str()), &Mix_FreeChunk);
        ASSERT_TRUE(chunk) << Mix_GetError();
        const double seconds = static_cast<double>(chunk->alen) / (freq * channels * (SDL_AUDIO_BITSIZE(format) / 8));
        EXPECT_NEAR(seconds, *shipped.ClipLength(clip), 1.0 / freq);
        std::unique_ptr<Mix_Music, decltype(&Mix_FreeMusic)> music(Mix_LoadMUS(file->c_str()), &Mix_FreeMusic);
        EXPECT_TRUE(music) << "cannot be streamed: " << Mix_GetError();
    }
}
