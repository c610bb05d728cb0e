/*
 * Plays a clip through one backend voice at a time: Play stops the voice still held before asking
 * for another, and voice_ keeps the number handed out, 0 meaning none. The volume is kept here
 * too, so it reaches both the current voice and the next one.
 */
#include "AudioSource.h"

#include <algorithm>

#include "Backend.h"
#include "Registry.h"
#include "Runtime.h"

namespace pp {

AudioSource::~AudioSource() {
    // Without a runtime there is no sound output left to stop the voice on.
    if (voice_ && Runtime::Exists()) Runtime::Current().Platform().Audio().Stop(voice_);
}

void AudioSource::SetVolume(float v) {
    volume_ = std::clamp(v, 0.0f, 1.0f);
    if (voice_) Runtime::Current().Platform().Audio().SetVolume(voice_, volume_);
}

void AudioSource::Play() {
    Stop();
    if (clip.Empty()) return;
    voice_ = Runtime::Current().Platform().Audio().Play(clip.path, volume_, loop);
}

void AudioSource::Stop() {
    if (voice_ && Runtime::Exists()) Runtime::Current().Platform().Audio().Stop(voice_);
    voice_ = 0;
}

bool AudioSource::IsPlaying() const { return voice_ && Runtime::Current().Platform().Audio().IsPlaying(voice_); }


void AudioSource::Bind(TypeBuilder<AudioSource>& t) {
    t.Field("clip", &AudioSource::clip)
        .Setter("volume", &AudioSource::SetVolume, &AudioSource::Volume)
        .Field("loop", &AudioSource::loop)
        .Field("playOnAwake", &AudioSource::playOnAwake)
        .Method("Play", &AudioSource::Play)
        .Method("Stop", &AudioSource::Stop);
}

}  // namespace pp
