#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "SdlAssets.h"
#include "SdlHandles.h"

namespace pp::sdl {

// Sound through SDL2_mixer: every voice is a decoded clip on a mixer channel, with its own volume.
// With no audio device the game runs silent: Play hands out no voice and one line says why.
class SdlAudio : public AudioOut {
public:
    SdlAudio(SdlAssets& assets, std::function<void(const std::string&)> log);
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    int Play(const std::string& clip, float volume, bool loop) override;
    void Stop(int voice) override;
    void SetVolume(int voice, float volume) override;
    bool IsPlaying(int voice) override;

    bool Open() const { return open_; }

private:
    int ChannelOf(int voice) const;
    int FreeChannel();
    Mix_Chunk* Chunk(const std::string& clip);

    SdlAssets& assets_;
    std::function<void(const std::string&)> log_;
    bool open_ = false;
    std::map<std::string, ChunkPtr> chunks_;  // nullptr: the clip could not be loaded
    std::vector<int> voiceOnChannel_;         // the voice each channel was last given
    int nextVoice_ = 1;
};

}  // namespace pp::sdl
