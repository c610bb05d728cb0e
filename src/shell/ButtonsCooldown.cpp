/*
 * Switches a group of buttons off when one of them is clicked and counts down in Update() until
 * they come back on. `enabledO` tells whether a countdown is running, and UpdateDueIn() uses it to
 * ask for no updates while the buttons are on.
 */
#include "shell/ButtonsCooldown.h"

#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/Registry.h"
#include "platform/Runtime.h"

namespace pp {

void ButtonsCooldown::Start() {
    for (auto& go : Butoane)
        if (auto* b = go ? go->GetComponent<Button>() : nullptr) b->onClick.AddListener("CoolDown", [this] { CoolDown(); });
}

void ButtonsCooldown::CoolDown() {
    TimeCD = TimeDisabled;
    SetButtonsEnabled(false);
    enabledO = false;
}

void ButtonsCooldown::Restore() {
    SetButtonsEnabled(true);
    enabledO = true;
}

void ButtonsCooldown::Update() {
    if (!enabledO && TimeCD > 0) TimeCD -= Time::DeltaTime();
    // Tested after the subtraction, so the buttons return in the frame that uses up the time: from
    // 0.5 with frames of 0.25, on the second update.
    if (TimeCD <= 0 && !enabledO) Restore();
}

void ButtonsCooldown::SetButtonsEnabled(bool on) {
    for (auto& go : Butoane)
        if (auto* b = go ? go->GetComponent<Button>() : nullptr) b->SetEnabled(on);
}

void ButtonsCooldown::Bind(TypeBuilder<ButtonsCooldown>& t) {
    t.Field("Butoane", &ButtonsCooldown::Butoane)
        .Field("TimeDisabled", &ButtonsCooldown::TimeDisabled)
        .Method("CoolDown", &ButtonsCooldown::CoolDown)
        .Method("Restore", &ButtonsCooldown::Restore);
}

}  // namespace pp
