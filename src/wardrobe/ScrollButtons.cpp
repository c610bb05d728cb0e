#include "wardrobe/ScrollButtons.h"

#include <algorithm>
#include <stdexcept>

#include "platform/GameObject.h"

namespace pp {

void ScrollButtons::Increment() { Move(Step, 1.0f); }

void ScrollButtons::Decrement() { Move(-Step, 0.0f); }

void ScrollButtons::Move(float delta, float end) {
    if (!Target || !TheOtherButton) throw std::runtime_error("Setup ScrollbarIncrementer first!");
    const float value = std::clamp(Target->Value() + delta, 0.0f, 1.0f);
    Target->SetValue(value);
    if (auto* own = GetComponent<Button>()) own->interactable = value != end;
    TheOtherButton->interactable = true;
}

}  // namespace pp
