#include "shell/StuckHint.h"

#include <algorithm>
#include <cmath>

#include "platform/AudioSource.h"
#include "platform/Button.h"
#include "platform/Image.h"
#include "platform/Registry.h"
#include "platform/Runtime.h"
#include "platform/Taps.h"
#include "shell/SoundManager.h"

namespace pp {

namespace {
constexpr double kTau = 6.283185307179586;
constexpr double kSwingsPerSecond = 2.5;

// On screen, lit and ready to take a tap.
bool Shows(GameObject* go) {
    if (!go || !go->ActiveInHierarchy() || go->IsBeingDestroyed()) return false;
    if (auto* image = go->GetComponent<Image>(); image && !image->Enabled()) return false;
    auto* button = go->GetComponent<Button>();
    return button && button->Usable();
}

// A tap at its centre reaches it: no question, panel, curtain or edge of a bar is in the way.
bool Reachable(GameObject* go) {
    Rect r = go->ScreenRect();
    return Runtime::Current().HitTest({r.x + r.w / 2, r.y + r.h / 2}) == go->GetComponent<Button>();
}
}  // namespace

void StuckHint::Start() {
    order_ = steps;
    if (GameObject* under = stepsUnder.Get())
        for (int i = 0; i < under->ChildCount(); ++i) order_.emplace_back(under->GetChild(i));
    Ref<StuckHint> self(this);
    for (size_t i = 0; i < order_.size(); ++i) {
        GameObject* step = order_[i].Get();
        auto* button = step ? step->GetComponent<Button>() : nullptr;
        if (!button) continue;
        button->onClick.AddListener("StuckHint", [self, i] {
            if (StuckHint* hint = self.Get()) hint->lastTapped_ = static_cast<int>(i);
        });
    }
    taps_ = Input::Taps();
    nextAt_ = Time::TimeSinceStart() + firstAfter;
}

double StuckHint::UpdateDueIn() const {
    if (wiggling_.Get()) return 0;
    return std::max(0.0, nextAt_ - Time::TimeSinceStart());
}

void StuckHint::Update() {
    const double now = Time::TimeSinceStart();
    if (Input::Taps() != taps_) {
        taps_ = Input::Taps();
        StopWiggle();
        nextAt_ = now + firstAfter;
        return;
    }
    if (GameObject* target = wiggling_.Get()) {
        // Counted in frames' steps, not from the clock: a window that slept up to the hint
        // shows the same swings as one that ticked through the wait.
        const double t = wiggleTime_ += Time::DeltaTime();
        if (t >= kWiggleSeconds) {
            StopWiggle();
        } else {
            // A few quick swings that die away, back to where it stood.
            const double fade = 1.0 - t / kWiggleSeconds;
            const float dx = static_cast<float>(kWiggleReach * fade * std::sin(kTau * kSwingsPerSecond * t));
            target->SetLocalPosition({home_.x + dx, home_.y});
        }
    }
    if (now < nextAt_) return;
    // Every twelve seconds from the first hint, whenever the frame that shows it comes.
    nextAt_ = std::max(nextAt_ + thenEvery, now + kWiggleSeconds);
    if (GameObject* target = Pick()) {
        StartWiggle(*target);
        Chime();
    }
}

GameObject* StuckHint::Pick() {
    if (Shows(wayOn.Get()) && Reachable(wayOn.Get())) return wayOn.Get();
    const size_t n = order_.size();
    const size_t from = inTurn ? static_cast<size_t>(lastTapped_ + 1) : 0;
    for (size_t k = 0; k < n; ++k) {
        GameObject* step = order_[(from + k) % n].Get();
        if (!Shows(step)) continue;
        if (Reachable(step)) return step;
        if (Shows(whenHidden.Get()) && Reachable(whenHidden.Get())) return whenHidden.Get();
    }
    return nullptr;
}

void StuckHint::StartWiggle(GameObject& target) {
    StopWiggle();
    wiggling_ = &target;
    home_ = target.LocalPosition();
    wiggleTime_ = 0;
    hinted_ = target.Path();
}

void StuckHint::StopWiggle() {
    if (GameObject* target = wiggling_.Get()) target->SetLocalPosition(home_);
    wiggling_ = nullptr;
}

void StuckHint::Chime() {
    auto* player = GetComponent<AudioSource>();
    if (!player || !SoundManager::efxSoundOn()) return;
    player->SetVolume(SoundManager::SoundVolume());
    player->Play();
}

void StuckHint::Bind(TypeBuilder<StuckHint>& t) {
    t.Field("steps", &StuckHint::steps)
        .Field("stepsUnder", &StuckHint::stepsUnder)
        .Field("wayOn", &StuckHint::wayOn)
        .Field("whenHidden", &StuckHint::whenHidden)
        .Field("inTurn", &StuckHint::inTurn)
        .Field("firstAfter", &StuckHint::firstAfter)
        .Field("thenEvery", &StuckHint::thenEvery);
}

}  // namespace pp
