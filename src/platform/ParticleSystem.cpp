/*
 * Throws out sprites that move, age and shrink around the centre of the object's rectangle. Play
 * starts afresh with a burst; each Update then emits by rate while playing, moves what is alive
 * and removes what has expired. Stop ends only the emission, and EmitDraw reads the particles
 * without changing them.
 */
#include "ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "Registry.h"
#include "Runtime.h"

namespace pp {

// A xorshift step: a zero seed would stay zero for ever, so `seed_` must start non-zero. The
// result can be exactly 1.
float ParticleSystem::Next() {
    seed_ ^= seed_ << 13;
    seed_ ^= seed_ >> 17;
    seed_ ^= seed_ << 5;
    return static_cast<float>(seed_ & 0xFFFFFF) / static_cast<float>(0xFFFFFF);
}

void ParticleSystem::Play() {
    particles_.clear();
    playing_ = true;
    elapsed_ = 0;
    owed_ = 0;
    if (emission_) Spawn(burst);
}

void ParticleSystem::Stop() { playing_ = false; }

void ParticleSystem::Spawn(int n) {
    for (int i = 0; i < n; ++i) {
        float angle = Next() * 6.2831853f;
        float sp = speed * (0.4f + 0.6f * Next());
        particles_.push_back({0, 0, std::cos(angle) * sp, std::sin(angle) * sp + speed * 0.3f, 0, lifetime * (0.6f + 0.4f * Next()), Next()});
    }
}

void ParticleSystem::Update() {
    float dt = Time::DeltaTime();
    if (playing_) {
        elapsed_ += dt;
        if (!loop && elapsed_ >= duration) playing_ = false;
        else if (emission_) {
            // The fraction carries over between frames: at rate 10 and 0.016 s a frame adds 0.16,
            // so the seventh reaches 1.12, spawns one and leaves 0.12.
            owed_ += rate * dt;
            int n = static_cast<int>(owed_);
            owed_ -= static_cast<float>(n);
            Spawn(n);
        }
    }
    for (auto& p : particles_) {
        p.age += dt;
        p.vy += gravity * dt;
        p.x += p.vx * dt;
        p.y += p.vy * dt;
    }
    // Expired particles go before they can be drawn, as an age beyond `life` would make the
    // opacity below negative.
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.life; });
}

void ParticleSystem::EmitDraw(const DrawContext& ctx, DrawList& out) const {
    if (sprite.empty() || particles_.empty()) return;
    float cx = ctx.rect.x + ctx.rect.w / 2, cy = ctx.rect.y + ctx.rect.h / 2;
    for (auto& p : particles_) {
        float k = 1 - p.age / p.life;
        float s = size * (0.5f + 0.5f * k);
        // A particle's y grows upwards and the screen's downwards, hence `cy - p.y`. Opacity stays
        // full for the first third of the life, until `k` falls below 2/3, then fades to zero.
        DrawItem it = ctx.Item(DrawItem::Kind::Sprite, {cx + p.x - s / 2, cy - p.y - s / 2, s, s}, {1, 1, 1, std::min(1.0f, k * 1.5f)});
        it.sprite = sprite;
        it.flipX = p.spin > 0.5f;
        out.items.push_back(std::move(it));
    }
}


void ParticleSystem::Bind(TypeBuilder<ParticleSystem>& t) {
    t.Field("sprite", &ParticleSystem::sprite)
        .Field("burst", &ParticleSystem::burst)
        .Field("rate", &ParticleSystem::rate)
        .Field("duration", &ParticleSystem::duration)
        .Field("loop", &ParticleSystem::loop)
        .Field("lifetime", &ParticleSystem::lifetime)
        .Field("speed", &ParticleSystem::speed)
        .Field("gravity", &ParticleSystem::gravity)
        .Field("size", &ParticleSystem::size)
        .Field("playOnAwake", &ParticleSystem::playOnAwake)
        .Setter("emission", &ParticleSystem::SetEmissionEnabled, &ParticleSystem::EmissionEnabled)
        .Method("Play", &ParticleSystem::Play)
        .Method("Stop", &ParticleSystem::Stop);
}

}  // namespace pp
