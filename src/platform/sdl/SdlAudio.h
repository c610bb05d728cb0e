#pragma once

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "SdlAssets.h"
#include "SdlHandles.h"

namespace pp::sdl {

// Sound through SDL2_mixer: every voice is a decoded clip on a mixer channel, with its own volume,
// except a long clip (the songs), which streams from its file as the mixer's one music voice
// instead of lying decoded in memory. With no audio device the game runs silent: Play hands out no
// voice and one line says why.
//
// The device mixes in small buffers while sound effects play, so a click sounds at once, and in
// large ones once only the music has played for a while, so that the mixer wakes a few times a
// second instead of forty. The device is opened again for each change and the song goes on from
// where it was; the first effect after a quiet while that answers input (a tap, a key) sounds at
// the end of its frame, once the device has its small buffers again. An effect no input asked for
// just before (a hint's chime on a screen left alone) plays on the large buffers at once: nobody
// waits on it, and the device is not opened twice for it.
class SdlAudio : public AudioOut {
public:
    // Without `device` (the headless runner) no audio device is opened at all: nobody listens,
    // and closing one would hold up the end of every run.
    SdlAudio(SdlAssets& assets, std::function<void(const std::string&)> log, bool device = true);
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    int Play(const std::string& clip, float volume, bool loop) override;
    void Stop(int voice) override;
    void SetVolume(int voice, float volume) override;
    bool IsPlaying(int voice) override;
    double NextDueIn() const override;

    bool Open() const { return open_; }
    // The frames the device mixes at a time.
    int BufferFrames() const { return buffer_; }
    // Between frames: plays the effects asked for while the device had its large buffers (opening
    // it again with the small ones first), or moves to the large buffers once the effects have
    // been quiet long enough.
    void Settle();
    // Input reached the game: an effect played within a moment of it answers it.
    void HeardInput() { lastInput_ = Clock::now(); }
    void SetQuietSeconds(double seconds) { quietSeconds_ = seconds; }  // tests shorten the wait

private:
    using Clock = std::chrono::steady_clock;
    bool OpenDevice(int frames);
    void Reopen(int frames);
    bool EffectsPlaying() const;
    bool PlayOn(int voice, const std::string& clip, float volume, bool loop);
    int ChannelOf(int voice) const;
    int FreeChannel();
    Mix_Chunk* Chunk(const std::string& clip);
    int PlayStreamed(const std::string& file, float volume, bool loop);

    SdlAssets& assets_;
    std::function<void(const std::string&)> log_;
    bool open_ = false;
    std::map<std::string, ChunkPtr> chunks_;  // nullptr: the clip could not be loaded
    std::vector<int> voiceOnChannel_;         // the voice each channel was last given
    std::unique_ptr<Mix_Music, void (*)(Mix_Music*)> music_{nullptr, Mix_FreeMusic};
    int musicVoice_ = 0;                      // the voice the streamed clip was given
    std::string musicFile_;                   // what it streams from, to go on after a reopen
    bool musicLoops_ = false;
    int nextVoice_ = 1;
    int buffer_ = 0;
    bool fixedBuffer_ = false;  // one size all along (host::FixedAudioBufferFrames)
    struct Waiting {
        int voice;
        std::string clip;
        float volume;
        bool loop;
    };
    std::vector<Waiting> waiting_;  // effects asked for while the device had its large buffers
    double quietSeconds_;
    Clock::time_point lastEffect_ = Clock::now();
    Clock::time_point lastInput_{};
};

}  // namespace pp::sdl
