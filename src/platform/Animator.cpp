/*
 * Plays named keyframe clips on a game object and converts them from and to scene JSON. PlayFrom
 * chooses the state and shows its first pose at once; Update then moves the time on and applies
 * the clip again. Opacity, scale and position are sampled at a moment, while active keys are
 * events that fire when a step passes them, which is why Apply takes both the old and the new
 * time.
 */
#include "Animator.h"

#include <algorithm>
#include <cmath>
#include <type_traits>

#include <nlohmann/json.hpp>

#include "GameObject.h"
#include "Registry.h"
#include "Runtime.h"

namespace pp {

using nlohmann::json;

namespace {
// Holds the first value before the first key and the last one after the last key, with straight
// lines between. Keys must be in time order, as the search stops at the first one not before t. An
// empty track returns false and leaves `out` alone, so the object keeps its own value. Keys (0, 1)
// and (0.5, 0) at t = 0.2 give u = 0.4 and the value 0.6.
template <class K, class V>
bool Sample(const std::vector<K>& keys, float t, V& out) {
    if (keys.empty()) return false;
    if (t <= keys.front().t) {
        out = keys.front().v;
        return true;
    }
    for (size_t i = 1; i < keys.size(); ++i) {
        if (t <= keys[i].t) {
            const K& a = keys[i - 1];
            const K& b = keys[i];
            float u = b.t > a.t ? (t - a.t) / (b.t - a.t) : 1;
            if constexpr (std::is_same_v<V, float>) out = a.v + (b.v - a.v) * u;
            else out = {a.v.x + (b.v.x - a.v.x) * u, a.v.y + (b.v.y - a.v.y) * u};
            return true;
        }
    }
    out = keys.back().v;
    return true;
}
}  // namespace

void Animator::PlayFrom(const std::string& state, float from) {
    auto it = states.find(state);
    // An unknown state is logged, and whatever was playing goes on.
    if (it == states.end()) {
        Debug::Log("Animator on '" + gameObject()->Name() + "' has no state '" + state + "'");
        return;
    }
    const AnimationClip& clip = it->second;
    current_ = state;
    t_ = std::max(0.0f, from);
    // A start beyond the end folds into the loop: 2.5 in a clip of 1 second begins at 0.5.
    if (clip.loop && clip.duration > 0) t_ = std::fmod(t_, clip.duration);
    // A one-shot clip started at or past its end shows its last pose and stands still.
    playing_ = from <= 0 || clip.loop || t_ < clip.duration;
    // -1 lies before a key at time 0, so active keys from 0 up to the start time fire as well.
    Apply(-1, std::min(t_, clip.duration));
}

void Animator::Update() {
    if (!playing_) return;
    auto it = states.find(current_);
    if (it == states.end()) return;
    float before = t_;
    t_ += Time::DeltaTime();
    const AnimationClip& clip = it->second;
    // The step is split at the seam so that active keys on both sides fire. With a duration of 1,
    // a step from 0.9 to 1.2 applies (0.9, 1] and then (-1, 0.2].
    if (clip.loop && clip.duration > 0 && t_ > clip.duration) {
        Apply(before, clip.duration);
        t_ = std::fmod(t_, clip.duration);
        Apply(-1, t_);
        return;
    }
    // Cleared before Apply: if switching the object there leads to a new Play, clearing it
    // afterwards would stop that one.
    if (t_ >= clip.duration) playing_ = false;
    Apply(before, std::min(t_, clip.duration));
}

void Animator::Apply(float from, float to) {
    const AnimationClip& clip = states.at(current_);
    GameObject* go = gameObject();
    float a;
    if (Sample(clip.opacity, to, a)) go->SetOpacity(a);
    Vec2 v;
    if (Sample(clip.scale, to, v)) go->SetLocalScale(v);
    if (Sample(clip.position, to, v)) go->SetLocalPosition(v);
    // SetActive can run code that destroys the object and this animator with it. The clip being
    // looped over would go too, so the loop ends once the reference is empty.
    Ref<GameObject> self(go);
    for (auto& k : clip.active) {
        // Open at the start and closed at the end, so a key at 0.5 fires in the step 0.4 to 0.5
        // and not again in 0.5 to 0.6.
        if (k.t > from && k.t <= to) {
            go->SetActive(k.v);
            if (!self) return;
        }
    }
}

// Animation states in scene data: {"Flash": {"duration": 0.5, "opacity": [[0, 1], [0.5, 0]]}}.
namespace {
// Keys stay in the order they are listed, which Sample relies on.
void ReadKeys(const json& v, std::vector<AnimationClip::FloatKey>& out) {
    out.clear();
    if (!v.is_array()) detail::Fail("expected a list of [time, value]");
    for (auto& k : v) {
        if (!k.is_array() || k.size() != 2 || !k[0].is_number() || !k[1].is_number()) detail::Fail("expected [time, value]");
        out.push_back({k[0].get<float>(), k[1].get<float>()});
    }
}
void ReadKeys(const json& v, std::vector<AnimationClip::VecKey>& out) {
    out.clear();
    if (!v.is_array()) detail::Fail("expected a list of [time, x, y]");
    for (auto& k : v) {
        if (!k.is_array() || k.size() != 3 || !k[0].is_number() || !k[1].is_number() || !k[2].is_number())
            detail::Fail("expected [time, x, y]");
        out.push_back({k[0].get<float>(), {k[1].get<float>(), k[2].get<float>()}});
    }
}
void ReadKeys(const json& v, std::vector<AnimationClip::BoolKey>& out) {
    out.clear();
    if (!v.is_array()) detail::Fail("expected a list of [time, true|false]");
    for (auto& k : v) {
        // The value must be a JSON boolean; 0 or 1 is refused.
        if (!k.is_array() || k.size() != 2 || !k[0].is_number() || !k[1].is_boolean()) detail::Fail("expected [time, true|false]");
        out.push_back({k[0].get<float>(), k[1].get<bool>()});
    }
}
template <class Key> json KeysJson(const std::vector<Key>& keys) {
    json out = json::array();
    for (const auto& k : keys) {
        // A vector key is flattened to [time, x, y], the shape ReadKeys takes back.
        if constexpr (std::is_same_v<Key, AnimationClip::VecKey>) out.push_back({k.t, k.v.x, k.v.y});
        else out.push_back({k.t, k.v});
    }
    return out;
}
}  // namespace

template <>
struct FieldCodec<std::map<std::string, AnimationClip>> {
    static void Read(const json& v, std::map<std::string, AnimationClip>& out, LoadContext&) {
        if (!v.is_object()) detail::Fail("expected an object of named states");
        out.clear();
        for (auto& [name, s] : v.items()) {
            if (!s.is_object()) detail::Fail("state '" + name + "' must be an object");
            // A fresh clip for each state, so keys left out of the JSON keep their defaults.
            AnimationClip clip;
            for (auto& [key, value] : s.items()) {
                if (key == "duration") {
                    if (!value.is_number()) detail::Fail("state '" + name + "': duration must be a number");
                    clip.duration = value.get<float>();
                } else if (key == "loop") {
                    if (!value.is_boolean()) detail::Fail("state '" + name + "': loop must be true or false");
                    clip.loop = value.get<bool>();
                } else if (key == "opacity") ReadKeys(value, clip.opacity);
                else if (key == "scale") ReadKeys(value, clip.scale);
                else if (key == "position") ReadKeys(value, clip.position);
                else if (key == "active") ReadKeys(value, clip.active);
                else detail::Fail("state '" + name + "': unknown key '" + key + "'");
            }
            out[name] = std::move(clip);
        }
    }
    static void Write(const std::map<std::string, AnimationClip>& v, json& out) {
        out = json::object();
        for (const auto& [name, clip] : v) {
            json s{{"duration", clip.duration}, {"loop", clip.loop}};
            // Empty tracks are left out; on reading, a missing track is empty again, so nothing is
            // lost.
            if (!clip.opacity.empty()) s["opacity"] = KeysJson(clip.opacity);
            if (!clip.scale.empty()) s["scale"] = KeysJson(clip.scale);
            if (!clip.position.empty()) s["position"] = KeysJson(clip.position);
            if (!clip.active.empty()) s["active"] = KeysJson(clip.active);
            out[name] = std::move(s);
        }
    }
};

void Animator::Bind(TypeBuilder<Animator>& t) {
    t.Field("states", &Animator::states).Field("defaultState", &Animator::defaultState).Method("Play", &Animator::Play);
}

}  // namespace pp
