/*
 * Shows a progress bar while something is awaited and hides it otherwise. Waiting() gives the
 * fraction arrived, or no value when nothing is awaited, and Update() turns that into visibility
 * and the size of the fill.
 */
#include "shell/LoadingBar.h"

#include <algorithm>

#include "platform/GameObject.h"
#include "platform/Language.h"
#include "platform/Registry.h"
#include "platform/Runtime.h"

namespace pp {

void LoadingBar::Start() {
    if (GameObject* track = gameObject()->GetChild(0)) width_ = track->Size().x;
    // `shown_` starts as false, so Update() would not hide children that begin active; this does.
    Show(false);
}

void LoadingBar::Show(bool on) {
    shown_ = on;
    for (int i = 0; i < gameObject()->ChildCount(); ++i) gameObject()->GetChild(i)->SetActive(on);
}

std::optional<float> LoadingBar::Waiting() const {
    return language ? Language::HeldArrived() : Runtime::Current().WaitingForScreen();
}

void LoadingBar::Update() {
    std::optional<float> waiting = Waiting();
    if (waiting.has_value() != shown_) Show(waiting.has_value());
    GameObject* fill = gameObject()->GetChild(1);
    if (!waiting || !fill) return;
    float w = width_ * std::clamp(*waiting, 0.0f, 1.0f);
    fill->SetSize({w, fill->Size().y});
    // Half the missing width moves the fill left, which keeps its left end still as it grows. With
    // a width of 200 and a quarter arrived, w is 50 and x is -75, so the fill spans -100 to -50.
    fill->SetLocalPosition({(w - width_) / 2, fill->LocalPosition().y});
}

// Only while there is something to show: a still screen under an open curtain asks for no frame.
double LoadingBar::UpdateDueIn() const { return shown_ || Waiting() ? 0 : kNotDue; }

void LoadingBar::Bind(TypeBuilder<LoadingBar>& t) { t.Field("language", &LoadingBar::language); }

}  // namespace pp
