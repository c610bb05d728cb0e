#include "SdlAudio.h"

#include "Host.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "Host.h"

namespace pp::sdl {

namespace {
constexpr int kFirstChannels = 16;
constexpr int kMaxChannels = 128;
// The game's sounds are made at this rate; mixing at it spares resampling every clip as it loads
// (seconds of start-up for the long tunes). The device converts the mixed stream as it plays.
constexpr int kMixRate = 22050;

// A clip at least this long streams from its file: decoded whole, a song takes megabytes.
constexpr float kStreamSeconds = 8.0f;

// Frames the device mixes at a time: about 23 ms while effects play, about 186 ms (five wake-ups
// of the mixer a second) for the music alone.
constexpr int kEffectsBuffer = 512;
constexpr int kMusicBuffer = 4096;
// How long the effects stay quiet before the device moves to the large buffers: a child tapping
// away keeps the quick ones, and the music is not opened again at every tap.
constexpr double kQuietSeconds = 10;
// How soon after input an effect still answers it: a tap's sound may come a few frames after the
// tap, at the end of the routine it started.
constexpr double kAnswerSeconds = 1;

int MixVolume(float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }
}  // namespace

SdlAudio::SdlAudio(SdlAssets& assets, std::function<void(const std::string&)> log, bool device)
    : assets_(assets), log_(std::move(log)), quietSeconds_(kQuietSeconds) {
    if (!device) return;
    std::string steered = host::ChooseAudioDrivers();
    fixedBuffer_ = host::FixedAudioBufferFrames() > 0;
    int first = fixedBuffer_ ? host::FixedAudioBufferFrames() : kEffectsBuffer;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 || !OpenDevice(first)) {
        if (log_)
            log_("No audio device (" + (steered.empty() ? std::string(SDL_GetError()) : steered) +
                 "); the game runs silent");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    Mix_Init(MIX_INIT_OGG);
    open_ = true;
    Mix_AllocateChannels(kFirstChannels);
    voiceOnChannel_.assign(kFirstChannels, 0);
}

bool SdlAudio::OpenDevice(int frames) {
    if (Mix_OpenAudio(kMixRate, MIX_DEFAULT_FORMAT, 2, frames) != 0) return false;
    buffer_ = frames;
    return true;
}

bool SdlAudio::EffectsPlaying() const {
    for (size_t c = 0; c < voiceOnChannel_.size(); ++c)
        if (Mix_Playing(static_cast<int>(c))) return true;
    return false;
}

void SdlAudio::Reopen(int frames) {
    int freq = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&freq, &format, &channels);
    bool music = musicVoice_ && music_ && Mix_PlayingMusic();
    double at = music ? Mix_GetMusicPosition(music_.get()) : 0;
    int volume = Mix_VolumeMusic(-1);
    // NOTE: the song is loaded again after the reopen: closing the device may close the decoders
    // a loaded song uses. The decoded clips stay valid while the device's format stays the same.
    Mix_HaltMusic();
    music_.reset();
    Mix_HaltChannel(-1);
    Mix_CloseAudio();
    if (!OpenDevice(frames) && !OpenDevice(buffer_)) {
        if (log_) log_(std::string("The audio device cannot be opened again (") + SDL_GetError() + "); the game runs silent");
        open_ = false;
        chunks_.clear();
        return;
    }
    int freq2 = 0, channels2 = 0;
    Uint16 format2 = 0;
    Mix_QuerySpec(&freq2, &format2, &channels2);
    if (freq2 != freq || format2 != format || channels2 != channels) chunks_.clear();
    Mix_AllocateChannels(static_cast<int>(voiceOnChannel_.size()));
    std::fill(voiceOnChannel_.begin(), voiceOnChannel_.end(), 0);
    if (music) {
        music_.reset(Mix_LoadMUS(musicFile_.c_str()));
        if (music_ && Mix_PlayMusic(music_.get(), musicLoops_ ? -1 : 1) == 0) {
            if (at > 0) Mix_SetMusicPosition(at);
            Mix_VolumeMusic(volume);
        } else {
            music_.reset();
            musicVoice_ = 0;
        }
    }
}

double SdlAudio::NextDueIn() const {
    if (!waiting_.empty()) return 0;
    if (!open_ || fixedBuffer_ || buffer_ == kMusicBuffer) return std::numeric_limits<double>::infinity();
    return std::max(0.0, quietSeconds_ - std::chrono::duration<double>(Clock::now() - lastEffect_).count());
}

void SdlAudio::Settle() {
    if (!waiting_.empty()) {
        Reopen(kEffectsBuffer);
        auto waiting = std::move(waiting_);
        waiting_.clear();
        if (open_)
            for (const Waiting& w : waiting) PlayOn(w.voice, w.clip, w.volume, w.loop);
        return;
    }
    if (!open_ || fixedBuffer_ || buffer_ == kMusicBuffer || NextDueIn() > 0) return;
    // An effect still sounding (a long or looping one) keeps the quick buffers for another while.
    if (EffectsPlaying()) {
        lastEffect_ = Clock::now();
        return;
    }
    Reopen(kMusicBuffer);
}

SdlAudio::~SdlAudio() {
    if (!open_) return;
    Mix_HaltMusic();
    music_.reset();
    Mix_HaltChannel(-1);
    chunks_.clear();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlAudio::Chunk(const std::string& clip) {
    auto it = chunks_.find(clip);
    if (it != chunks_.end()) return it->second.get();
    ChunkPtr chunk;
    if (auto file = assets_.ClipFile(clip)) {
        chunk.reset(Mix_LoadWAV(file->c_str()));
        if (!chunk && log_) log_("Sound " + *file + " cannot be decoded (" + Mix_GetError() + "); it is not played");
    } else if (log_) {
        log_("Missing sound '" + clip + "'; it is not played");
    }
    Mix_Chunk* raw = chunk.get();
    chunks_[clip] = std::move(chunk);
    return raw;
}

int SdlAudio::FreeChannel() {
    int n = static_cast<int>(voiceOnChannel_.size());
    for (int c = 0; c < n; ++c)
        if (!Mix_Playing(c)) return c;
    if (n >= kMaxChannels) return -1;
    int grown = std::min(n * 2, kMaxChannels);
    Mix_AllocateChannels(grown);
    voiceOnChannel_.resize(static_cast<size_t>(grown), 0);
    return n;
}

int SdlAudio::ChannelOf(int voice) const {
    if (voice <= 0) return -1;
    for (size_t c = 0; c < voiceOnChannel_.size(); ++c)
        if (voiceOnChannel_[c] == voice) return static_cast<int>(c);
    return -1;
}

int SdlAudio::PlayStreamed(const std::string& file, float volume, bool loop) {
    Mix_HaltMusic();
    music_.reset(Mix_LoadMUS(file.c_str()));
    if (!music_) return -1;  // not streamable: decoded whole instead
    Mix_VolumeMusic(MixVolume(volume));
    if (Mix_PlayMusic(music_.get(), loop ? -1 : 1) != 0) {
        music_.reset();
        return -1;
    }
    musicFile_ = file;
    musicLoops_ = loop;
    musicVoice_ = nextVoice_++;
    return musicVoice_;
}

int SdlAudio::Play(const std::string& clip, float volume, bool loop) {
    if (!open_) return 0;
    // One song streams at a time; a second long clip while it plays is decoded as usual.
    if (!chunks_.count(clip) && (!musicVoice_ || !Mix_PlayingMusic())) {
        auto length = assets_.ClipLength(clip);
        auto file = assets_.ClipFile(clip);
        if (length && *length >= kStreamSeconds && file) {
            int voice = PlayStreamed(*file, volume, loop);
            if (voice > 0) return voice;
        }
    }
    const auto now = Clock::now();
    const bool onLargeBuffers = buffer_ != kEffectsBuffer && !fixedBuffer_;
    // An effect that answers input: mixed in quick buffers from now on. One that nothing asked
    // for just now plays on the large buffers, which stay.
    const bool answers = std::chrono::duration<double>(now - lastInput_).count() < kAnswerSeconds;
    if (!onLargeBuffers || answers) lastEffect_ = now;
    if (!Chunk(clip)) return 0;
    int voice = nextVoice_++;
    if (onLargeBuffers && answers) {
        // NOTE: opening the device again holds this thread for a few tenths of a second; it waits
        // for the end of the frame (Settle), so the tap that asked for the sound is answered on
        // screen first.
        waiting_.push_back({voice, clip, volume, loop});
        return voice;
    }
    return PlayOn(voice, clip, volume, loop) ? voice : 0;
}

bool SdlAudio::PlayOn(int voice, const std::string& clip, float volume, bool loop) {
    Mix_Chunk* chunk = Chunk(clip);
    if (!chunk) return false;
    int channel = FreeChannel();
    if (channel < 0) {
        if (log_) log_("Too many sounds at once; '" + clip + "' is not played");
        return false;
    }
    Mix_Volume(channel, MixVolume(volume));
    if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0) return false;
    voiceOnChannel_[static_cast<size_t>(channel)] = voice;
    return true;
}

void SdlAudio::Stop(int voice) {
    if (voice > 0 && voice == musicVoice_) {
        Mix_HaltMusic();
        music_.reset();
        musicVoice_ = 0;
        return;
    }
    std::erase_if(waiting_, [&](const Waiting& w) { return w.voice == voice; });
    int c = ChannelOf(voice);
    if (c < 0) return;
    Mix_HaltChannel(c);
    voiceOnChannel_[static_cast<size_t>(c)] = 0;
}

void SdlAudio::SetVolume(int voice, float volume) {
    if (voice > 0 && voice == musicVoice_) {
        Mix_VolumeMusic(MixVolume(volume));
        return;
    }
    for (Waiting& w : waiting_)
        if (w.voice == voice) w.volume = volume;
    int c = ChannelOf(voice);
    if (c >= 0) Mix_Volume(c, MixVolume(volume));
}

bool SdlAudio::IsPlaying(int voice) {
    if (voice > 0 && voice == musicVoice_) return Mix_PlayingMusic() != 0;
    if (std::any_of(waiting_.begin(), waiting_.end(), [&](const Waiting& w) { return w.voice == voice; })) return true;
    int c = ChannelOf(voice);
    return c >= 0 && Mix_Playing(c) != 0;
}

}  // namespace pp::sdl
