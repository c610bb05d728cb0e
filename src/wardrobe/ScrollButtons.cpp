/*
 * Both arrows end in Move, which shifts the bar's value, keeps it within 0 to 1 and sets which of
 * the two buttons can be pressed.
 */
#include "wardrobe/ScrollButtons.h"

#include <algorithm>
#include <stdexcept>

#include "platform/GameObject.h"
#include "platform/Registry.h"

namespace pp {

void ScrollButtons::Increment() { Move(Step, 1.0f); }

void ScrollButtons::Decrement() { Move(-Step, 0.0f); }

void ScrollButtons::Move(float delta, float end) {
    if (!Target || !TheOtherButton) throw std::runtime_error("Setup ScrollbarIncrementer first!");
    const float value = std::clamp(Target->Value() + delta, 0.0f, 1.0f);
    Target->SetValue(value);
    // The exact comparison holds because clamp returns the bound itself: from 0.95 a step of 0.1
    // gives 1.0, equal to end.
    if (auto* own = GetComponent<Button>()) own->interactable = value != end;
    TheOtherButton->interactable = true;
}

void ScrollButtons::Bind(TypeBuilder<ScrollButtons>& t) {
    t.Field("Target", &ScrollButtons::Target)
        .Field("TheOtherButton", &ScrollButtons::TheOtherButton)
        .Field("Step", &ScrollButtons::Step)
        .Method("Increment", &ScrollButtons::Increment)
        .Method("Decrement", &ScrollButtons::Decrement);
}

}  // namespace pp
