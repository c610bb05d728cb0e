/*
 * Plays one spoken line at a time, with its state shared through Service. Say stops the current
 * line, reads the volume, looks for a clip in the chosen language and then in English, and keeps
 * the handle that Hush and Speaking use later.
 */
#include "Voice.h"

#include <algorithm>

#include "Backend.h"
#include "Runtime.h"

namespace pp {

namespace {
Voice::State& Shared() { return Service<Voice::State>(); }
AudioOut& Out() { return Runtime::Current().Platform().Audio(); }
}  // namespace

std::string Voice::ClipPath(const std::string& key) { return "Sounds/voice/" + Shared().language + "/" + key; }

void Voice::SetLoudness(std::function<float()> loudness) { Shared().loudness = std::move(loudness); }

void Voice::Say(const std::string& key) {
    // Comes before the checks below, so an empty key, a zero volume or a missing clip still
    // silences the previous line.
    Hush();
    State& s = Shared();
    const float volume = s.loudness ? std::clamp(s.loudness(), 0.0f, 1.0f) : 1.0f;
    if (key.empty() || volume <= 0.0f) return;
    AssetStore& assets = Runtime::Current().Platform().Assets();
    std::string path = ClipPath(key);
    // A line not yet spoken in this language is said in English; a build without voices stays
    // quiet: the text still shows.
    if (!assets.ClipLength(path) && s.language != kFallbackLanguage) {
        Debug::Log("No voice for " + key + " at " + path + "; said in English");
        path = "Sounds/voice/" + std::string(kFallbackLanguage) + "/" + key;
    }
    if (!assets.ClipLength(path)) {
        Debug::Log("No voice for " + key + " at " + path);
        return;
    }
    // Set only once a clip is found: when Say returns early, LastLine still gives the earlier key.
    s.line = key;
    s.playing = Out().Play(path, volume, false);
}

void Voice::Hush() {
    State& s = Shared();
    if (s.playing) Out().Stop(s.playing);
    s.playing = 0;
}

void Voice::Hush(const std::string& key) {
    if (Shared().line == key) Hush();
}

bool Voice::Speaking() {
    const State& s = Shared();
    // The handle stays nonzero after a clip runs out, so the output has to be asked too.
    return s.playing && Out().IsPlaying(s.playing);
}

const std::string& Voice::LastLine() { return Shared().line; }

}  // namespace pp
