#pragma once

#include <map>
#include <string>
#include <vector>

#include "Component.h"
#include "Math.h"

namespace pp {

// Keyframed changes of its object over time: opacity, scale, position and active flag.
struct AnimationClip {
    struct FloatKey { float t; float v; };
    struct VecKey { float t; Vec2 v; };
    struct BoolKey { float t; bool v; };
    float duration = 1;
    bool loop = false;
    std::vector<FloatKey> opacity;
    std::vector<VecKey> scale;
    std::vector<VecKey> position;
    std::vector<BoolKey> active;
};

// Named states, each one clip; Play starts a state from its beginning.
class Animator : public Component {
public:
    std::map<std::string, AnimationClip> states;
    std::string defaultState;  // played from its beginning each time the object is enabled

    static void Bind(TypeBuilder<Animator>& t);
    void Play(const std::string& state) { PlayFrom(state, 0); }
    // Plays `state` as far along as `from` seconds into it: a state that began in a frame the
    // animator did not see.
    void PlayFrom(const std::string& state, float from);
    const std::string& CurrentState() const { return current_; }
    bool IsPlaying() const { return playing_; }
    void Update() override;
    double UpdateDueIn() const override { return playing_ && states.count(current_) ? 0 : kNotDue; }
    void OnEnable() override {
        if (!defaultState.empty()) Play(defaultState);
    }
    void OnDisable() override { playing_ = false; }

private:
    void Apply(float from, float to);
    std::string current_;
    float t_ = 0;
    bool playing_ = false;
};

}  // namespace pp
