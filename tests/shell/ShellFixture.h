#pragma once

#include <string>

#include "platform/AudioSource.h"
#include "app/GameTypes.h"
#include "platform/Registry.h"
#include "platform/testing/RuntimeFixture.h"
#include "shell/SoundManager.h"

namespace pp::test {

// Every test starts as a fresh launch: a runtime of its own, the manager's state at its initial values.
class ShellFixture : public RuntimeFixture {
protected:
    ShellFixture() {
        types = RegisterGameTypes;
        backend.assets().KnowEveryPicture(true);
        backend.assets().AddClip("Sounds/melodie-principala", 60);
        backend.assets().AddClip("Sounds/melodie-podium", 50);
        backend.assets().AddClip("Sounds/click", 0.2f);
    }

    // A scene with the manager object as the start-up scene has it, plus `extra` root objects.
    static std::string ManagerScene(const std::string& extra = "") {
        return R"({"objects": [{"name": "SoundManager", "components": [{"type": "SoundManager"},
            {"type": "AudioSource", "clip": "Sounds/melodie-principala", "loop": true, "playOnAwake": true}]})" +
               (extra.empty() ? "" : "," + extra) + "]}";
    }

    // The voices of one clip, in the order they were started.
    std::vector<MemoryAudio::Voice> VoicesOf(const std::string& clip) {
        std::vector<MemoryAudio::Voice> out;
        for (const auto& [id, v] : backend.audio().Voices())
            if (v.clip == clip) out.push_back(v);
        return out;
    }
    std::vector<MemoryAudio::Voice> PlayingMusic() {
        std::vector<MemoryAudio::Voice> out;
        for (const auto& v : backend.audio().Playing())
            if (v.clip.starts_with("Sounds/melodie")) out.push_back(v);
        return out;
    }
};

}  // namespace pp::test
