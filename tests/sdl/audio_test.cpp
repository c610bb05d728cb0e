// The sound device's buffers: small while effects play, so a click sounds at once; large once
// only the music has played for a while, so the mixer wakes a few times a second; the song and
// the effects go on across each change. Only an effect that answers input brings the small ones
// back.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/sdl/SdlAssets.h"
#include "platform/sdl/SdlAudio.h"

namespace {

namespace fs = std::filesystem;

// A mono 16-bit tone of `seconds` at the game's rate.
void WriteTone(const fs::path& file, double seconds) {
    fs::create_directories(file.parent_path());
    const uint32_t rate = 22050, frames = static_cast<uint32_t>(seconds * rate), bytes = frames * 2;
    std::ofstream out(file, std::ios::binary);
    auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out << "RIFF";
    u32(36 + bytes);
    out << "WAVEfmt ";
    u32(16), u16(1), u16(1), u32(rate), u32(rate * 2), u16(2), u16(16);
    out << "data";
    u32(bytes);
    for (uint32_t i = 0; i < frames; ++i) u16(static_cast<uint16_t>(static_cast<int16_t>(8000 * std::sin(i * 0.06))));
}

class SdlAudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        ASSERT_EQ(SDL_Init(0), 0);
        dir_ = fs::temp_directory_path() / ("petalpress-sdl-audio-" + std::to_string(::getpid()));
        WriteTone(dir_ / "Sounds/song.wav", 9);  // long enough to stream
        WriteTone(dir_ / "Sounds/click.wav", 0.05);
        assets_ = std::make_unique<pp::sdl::SdlAssets>(dir_.string(), [](const std::string&) {});
        audio_ = std::make_unique<pp::sdl::SdlAudio>(*assets_, [](const std::string&) {});
        ASSERT_TRUE(audio_->Open());
        audio_->SetQuietSeconds(0.2);
    }
    void TearDown() override {
        audio_.reset();
        assets_.reset();
        SDL_Quit();
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    void Quiet() {
        SDL_Delay(300);
        audio_->Settle();
    }

    fs::path dir_;
    std::unique_ptr<pp::sdl::SdlAssets> assets_;
    std::unique_ptr<pp::sdl::SdlAudio> audio_;
};

TEST_F(SdlAudioTest, TheMusicAloneGetsTheLargeBuffersAndAnEffectTheSmallOnes) {
    int song = audio_->Play("Sounds/song", 0.5f, true);
    ASSERT_GT(song, 0);
    EXPECT_EQ(audio_->BufferFrames(), 512);
    EXPECT_LE(audio_->NextDueIn(), 0.2);  // a frame to change the buffers is wanted then

    Quiet();
    EXPECT_EQ(audio_->BufferFrames(), 4096);
    EXPECT_TRUE(audio_->IsPlaying(song));
    EXPECT_TRUE(std::isinf(audio_->NextDueIn()));

    // The click of a tap waits for the end of the frame, where the device is opened again.
    audio_->HeardInput();
    int click = audio_->Play("Sounds/click", 1, false);
    EXPECT_GT(click, 0);
    EXPECT_EQ(audio_->BufferFrames(), 4096);
    EXPECT_TRUE(audio_->IsPlaying(click));
    EXPECT_EQ(audio_->NextDueIn(), 0);
    audio_->Settle();
    EXPECT_EQ(audio_->BufferFrames(), 512);
    EXPECT_TRUE(audio_->IsPlaying(song));
    EXPECT_TRUE(audio_->IsPlaying(click));
}

TEST_F(SdlAudioTest, AnEffectStoppedBeforeItsFrameEndsIsNotPlayed) {
    audio_->Play("Sounds/song", 0.5f, true);
    Quiet();
    audio_->HeardInput();
    int click = audio_->Play("Sounds/click", 1, false);
    audio_->Stop(click);
    EXPECT_FALSE(audio_->IsPlaying(click));
    audio_->Settle();
    EXPECT_FALSE(audio_->IsPlaying(click));
}

// A hint's chime on a screen left alone: nobody waits on it, so it sounds on the large buffers at
// once and the device is not opened again for it, now or once it has ended.
TEST_F(SdlAudioTest, AnEffectThatAnswersNoInputPlaysOnTheLargeBuffers) {
    int song = audio_->Play("Sounds/song", 0.5f, true);
    Quiet();
    ASSERT_EQ(audio_->BufferFrames(), 4096);
    int chime = audio_->Play("Sounds/click", 1, false);
    ASSERT_GT(chime, 0);
    EXPECT_TRUE(audio_->IsPlaying(chime));
    EXPECT_TRUE(std::isinf(audio_->NextDueIn()));
    audio_->Settle();
    EXPECT_EQ(audio_->BufferFrames(), 4096);
    Quiet();
    EXPECT_EQ(audio_->BufferFrames(), 4096);
    EXPECT_TRUE(audio_->IsPlaying(song));
}

TEST_F(SdlAudioTest, AnEffectStillSoundingKeepsTheSmallBuffers) {
    int song = audio_->Play("Sounds/song", 0.5f, true);
    int loop = audio_->Play("Sounds/click", 1, true);
    ASSERT_GT(loop, 0);
    Quiet();
    EXPECT_EQ(audio_->BufferFrames(), 512);
    audio_->Stop(loop);
    Quiet();
    EXPECT_EQ(audio_->BufferFrames(), 4096);
    EXPECT_TRUE(audio_->IsPlaying(song));
}

}  // namespace
