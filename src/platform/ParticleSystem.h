#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Component.h"
#include "DrawContext.h"

namespace pp {

// Simple sprite particles thrown out from the object's pivot: a burst when played, then a steady
// rate for `duration` seconds (or for ever when looping) while emission is on.
class ParticleSystem : public Component {
public:
    std::string sprite;
    int burst = 14;
    float rate = 10;        // per second, during `duration`
    float duration = 0.6f;
    bool loop = false;
    float lifetime = 1.0f;
    float speed = 420;      // reference pixels per second
    float gravity = -300;   // pull along y (negative falls)
    float size = 56;
    bool playOnAwake = false;

    static void Bind(TypeBuilder<ParticleSystem>& t);
    bool EmissionEnabled() const { return emission_; }
    void SetEmissionEnabled(bool on) { emission_ = on; }
    void Play();   // from the beginning
    void Stop();   // no more emission; live particles fade out
    void Clear() { particles_.clear(); }
    bool IsPlaying() const { return playing_; }
    int ParticleCount() const { return static_cast<int>(particles_.size()); }

    void Awake() override {
        if (playOnAwake) Play();
    }
    void Update() override;
    double UpdateDueIn() const override { return playing_ || !particles_.empty() ? 0 : kNotDue; }
    void EmitDraw(const DrawContext& ctx, DrawList& out) const override;

private:
    struct Particle {
        float x, y, vx, vy, age, life, spin;
    };
    void Spawn(int n);
    float Next();  // 0..1, own sequence so effects never disturb the game's random numbers
    std::vector<Particle> particles_;
    bool emission_ = true;
    bool playing_ = false;
    float elapsed_ = 0;
    float owed_ = 0;
    uint32_t seed_ = 0x9E3779B9u;
};

}  // namespace pp
