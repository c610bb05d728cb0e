/*
 * Ties a sound to its object's life: Awake may start it, and disabling or destroying the component
 * stops it.
 */
#pragma once

#include "Component.h"
#include "Resources.h"

namespace pp {

// Plays one clip through the platform's sound output.
class AudioSource : public Component {
public:
    AudioClip clip;
    bool loop = false;
    bool playOnAwake = false;

    static void Bind(TypeBuilder<AudioSource>& t);
    float Volume() const { return volume_; }
    void SetVolume(float v);
    void Play();  // from the beginning
    void Stop();
    bool IsPlaying() const;
    float ClipLength() const { return clip.length; }

    void Awake() override {
        if (playOnAwake) Play();
    }
    void OnDisable() override { Stop(); }
    void OnDestroy() override { Stop(); }
    ~AudioSource() override;

private:
    float volume_ = 1;
    // 0 when nothing was started or Stop has run; a clip that ends by itself leaves its number
    // here.
    int voice_ = 0;
};

}  // namespace pp
