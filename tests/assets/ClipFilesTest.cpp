// The shipped sounds are Ogg Vorbis files the game's mixer decodes, whose lengths the asset store
// reads from the file alone: a button that waits for its sound, or a song that streams, must see
// the very length of the sound as it was made.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Catalogue.h"
#include "platform/sdl/SdlAssets.h"

namespace fs = std::filesystem;

namespace {

const char* const kSounds[] = {"Sounds/melodie-principala",
                               "Sounds/melodie-podium",
                               "Sounds/click",
                               "Sounds/shutter",
                               "Sounds/sparkle",
                               "Sounds/flash",
                               "Sounds/hint-chime"};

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

namespace {

// Asset paths of the spoken lines every catalogue asks for: "Sounds/voice/<language>/<key>".
std::set<std::string> VoiceClips() {
    std::set<std::string> out;
    for (const auto& e : fs::directory_iterator(PETALPRESS_TEST_PO_DIR)) {
        if (e.path().extension() != ".po") continue;
        std::ifstream in(e.path(), std::ios::binary);
        const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        for (const voicegen::Message& m : voicegen::ReadCatalogue(text))
            if (m.key.starts_with("voice.") && !m.text.empty() && !m.fuzzy)
                out.insert("Sounds/voice/" + e.path().stem().string() + "/" + m.key);
    }
    return out;
}

}  // namespace

// Every line a child meets is spoken: each file is there for each catalogue, long enough to say a
// word and short enough to be a prompt, loud enough to hear and never clipped.
TEST(ClipFiles, EverySpokenLineIsThereAudibleAndUnclipped) {
    const std::set<std::string> clips = VoiceClips();
    ASSERT_GE(clips.size(), 16u) << "the English catalogue lost lines";
    Mixer mixer;
    ASSERT_TRUE(mixer.open()) << SDL_GetError();
    int freq = 0, channels = 0;
    Uint16 format = 0;
    ASSERT_TRUE(Mix_QuerySpec(&freq, &format, &channels));
    ASSERT_EQ(format, AUDIO_S16SYS);
    pp::sdl::SdlAssets shipped(PETALPRESS_TEST_ASSET_DIR, nullptr);
    for (const std::string& clip : clips) {
        SCOPED_TRACE(clip);
        auto file = shipped.ClipFile(clip);
        ASSERT_TRUE(file) << "not made";
        auto length = shipped.ClipLength(clip);
        ASSERT_TRUE(length);
        EXPECT_GE(*length, 0.5f);
        EXPECT_LE(*length, 8.0f);
        std::unique_ptr<Mix_Chunk, decltype(&Mix_FreeChunk)> chunk(Mix_LoadWAV(file->c_str()), &Mix_FreeChunk);
        ASSERT_TRUE(chunk) << Mix_GetError();
        const auto* s = reinterpret_cast<const Sint16*>(chunk->abuf);
        const size_t n = chunk->alen / sizeof(Sint16);
        double energy = 0;
        int peak = 0, run = 0, longestRun = 0;
        for (size_t i = 0; i < n; ++i) {
            const int v = std::abs(static_cast<int>(s[i]));
            energy += static_cast<double>(v) * v;
            peak = std::max(peak, v);
            run = v >= 32440 ? run + 1 : 0;  // within 0.1 dB of full scale
            longestRun = std::max(longestRun, run);
        }
        const double rmsDb = 20 * std::log10(std::sqrt(energy / static_cast<double>(n)) / 32768);
        EXPECT_GT(rmsDb, -30.0) << "too quiet to hear over the music";
        EXPECT_LT(peak, 32440) << "reaches full scale";
        EXPECT_LT(longestRun, 2) << "clipped";
    }
}

TEST(ClipFiles, NoVoiceIsShippedThatNoCatalogueAsksFor) {
    const std::set<std::string> clips = VoiceClips();
    const fs::path root = fs::path(PETALPRESS_TEST_ASSET_DIR) / "Sounds" / "voice";
    ASSERT_TRUE(fs::is_directory(root));
    std::vector<std::string> stray;
    for (const auto& e : fs::recursive_directory_iterator(root)) {
        if (!e.is_regular_file()) continue;
        fs::path rel = fs::relative(e.path(), PETALPRESS_TEST_ASSET_DIR);
        if (rel.extension() != ".ogg" || !clips.count(rel.replace_extension().generic_string()))
            stray.push_back(rel.string());
    }
    EXPECT_TRUE(stray.empty()) << stray.size() << " stray files, the first " << (stray.empty() ? "" : stray.front());
}
