// Spoken lines: at the effects volume, silent with effects off, one at a time, cut off when
// their dialog closes, said again on request.
#include "platform/Voice.h"
#include "ShellFixture.h"
#include "platform/SpokenLine.h"
#include "shell/SoundControl.h"

namespace pp::test {
namespace {

// Shows and hides objects that carry a spoken line and checks what the audio backend in memory was
// asked to play. Making such an object active says its line, and making it inactive stops the line
// only if it is still the one speaking. Launch has to come before Show, because Show looks its
// objects up in the scene that Launch loads. The effects switch and the volume are shared settings
// in SoundManager, read when a line is said.
constexpr const char* kLeave = "Sounds/voice/en/voice.dialog.leave";
constexpr const char* kRate = "Sounds/voice/en/voice.dialog.rate";

class Voices : public ShellFixture {
protected:
    Voices() {
        backend.assets().AddClip(kLeave, 1.2f);
        backend.assets().AddClip(kRate, 2.0f);
    }
    void Launch() {
        AddScene("Start", ManagerScene(R"(
            {"name": "Leave", "active": false, "components": [{"type": "SpokenLine", "line": "voice.dialog.leave"}]},
            {"name": "Rate", "active": false, "components": [{"type": "SpokenLine", "line": "voice.dialog.rate"}]},
            {"name": "Effects", "components": [{"type": "Image"}, {"type": "Button"}, {"type": "SoundControl", "effects": true}]})"));
        Load("Start");
        Step();
    }
    void Show(const char* name, bool shown = true) {
        Object(name)->SetActive(shown);
        Step();
    }
    // Lists cut-off lines as well as running ones, so its size counts how many times a line was
    // started. Speaking lists only what is playing now.
    std::vector<MemoryAudio::Voice> Spoken() {
        std::vector<MemoryAudio::Voice> out;
        for (const auto& [id, v] : backend.audio().Voices())
            if (v.clip.starts_with("Sounds/voice/")) out.push_back(v);
        return out;
    }
    std::vector<std::string> Speaking() {
        std::vector<std::string> out;
        for (const auto& v : backend.audio().Playing())
            if (v.clip.starts_with("Sounds/voice/")) out.push_back(v.clip);
        return out;
    }
};

TEST_F(Voices, AQuestionIsSaidAtTheEffectsVolumeAndNotAtAllWithEffectsOff) {
    struct Case {
        bool effectsOn;
        float volume;
        bool heard;
    };
    const Case cases[] = {{true, 1.0f, true}, {true, 0.3f, true}, {false, 1.0f, false}, {true, 0.0f, false}};
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(n++);
        runtime.reset();
        Launch();
        // Set before Show, since the line is said as soon as its object becomes active.
        SoundManager::efxSoundOn() = c.effectsOn;
        SoundManager::SoundVolume() = c.volume;
        const size_t before = Spoken().size();  // the sound output outlives each launch
        Show("Leave");
        auto spoken = Spoken();
        // Drops the voices of earlier cases so that index 0 is this case's own: in the second case
        // one voice is already there, Show makes it two, and one is left.
        spoken.erase(spoken.begin(), spoken.begin() + static_cast<std::ptrdiff_t>(before));
        ASSERT_EQ(spoken.size(), c.heard ? 1u : 0u);
        if (!c.heard) continue;
        EXPECT_EQ(spoken[0].clip, kLeave);
        EXPECT_FLOAT_EQ(spoken[0].volume, c.volume);
        EXPECT_FALSE(spoken[0].loop);
        EXPECT_TRUE(spoken[0].playing);
    }
}

TEST_F(Voices, ANewPromptCutsOffTheOldAndClosingADialogCutsOffOnlyItsOwnLine) {
    Launch();
    Show("Leave");
    EXPECT_EQ(Speaking(), std::vector<std::string>{kLeave});
    Show("Rate");
    EXPECT_EQ(Speaking(), std::vector<std::string>{kRate});
    Show("Leave", false);  // no longer its line: the rate question goes on
    EXPECT_EQ(Speaking(), std::vector<std::string>{kRate});
    Show("Rate", false);
    EXPECT_TRUE(Speaking().empty());
}

TEST_F(Voices, SayingAgainStartsTheLineOverAndEffectsOffSilencesIt) {
    Launch();
    Show("Leave");
    Comp<SpokenLine>("Leave")->Say();
    auto spoken = Spoken();
    ASSERT_EQ(spoken.size(), 2u);
    EXPECT_FALSE(spoken[0].playing);
    EXPECT_TRUE(spoken[1].playing);
    Comp<SoundControl>("Effects")->ChangeSound();  // effects off
    EXPECT_FALSE(SoundManager::efxSoundOn());
    EXPECT_TRUE(Speaking().empty());
    Comp<SpokenLine>("Leave")->Say();
    // Still two: with effects off, Say starts no voice at all instead of starting a muted one.
    EXPECT_EQ(Spoken().size(), 2u);
}

TEST_F(Voices, ALineWithoutItsFileStaysQuietAndSaysWhy) {
    Launch();
    // The fixture adds clips for the leave and rate lines only, so this one finds nothing to play.
    Voice::Say("voice.no-such-line");
    EXPECT_TRUE(Spoken().empty());
    EXPECT_TRUE(backend.LogContains("No voice for voice.no-such-line"));
}

}  // namespace
}  // namespace pp::test
