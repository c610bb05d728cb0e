#pragma once

#include <functional>
#include <string>

namespace pp {

// The game's spoken lines (Sounds/voice/<language>/<key>, made at build time from the po
// catalogues): one line at a time, so a new prompt cuts off the one still being said. Any layer
// may speak; the layer that keeps the volumes answers how loud through the loudness hook, and a
// loudness of zero (effects off) says nothing at all.
class Voice {
public:
    static constexpr const char* kFallbackLanguage = "en";

    struct State {
        std::function<float()> loudness;  // unset: full volume
        std::string language = "en";
        std::string line;  // the key of the line said last
        int playing = 0;   // the sound output's voice of that line, 0 for none
    };

    static void Say(const std::string& key);
    // Stops the line being said; with a key, only when that is the line.
    static void Hush();
    static void Hush(const std::string& key);
    static bool Speaking();
    static const std::string& LastLine();
    static void SetLoudness(std::function<float()> loudness);
    static std::string ClipPath(const std::string& key);
};

}  // namespace pp
