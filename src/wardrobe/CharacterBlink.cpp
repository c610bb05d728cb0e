#include "wardrobe/CharacterBlink.h"

#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Registry.h"
#include "platform/Runtime.h"
#include "wardrobe/CharacterInit.h"
#include "wardrobe/OutfitLayers.h"

namespace pp {

void CharacterBlink::Start() { winkInterval = Random::Range(2, 4); }

void CharacterBlink::Update() {
    const float dt = Time::DeltaTime();
    if (coolDown > 0) coolDown -= dt;
    blinkInterval -= dt;
    if (blinkInterval > 0) return;
    // The timer stays run out, so the next event comes on the first tick after the wink.
    if (winking) return;
    blinkInterval = Random::Range(5.0f, 8.0f);
    if (winkInterval < 0) {
        StartWink();
        blinkInterval = static_cast<float>(Random::Range(3, 7));
    } else {
        StartCoroutine(Blink());
        winkInterval -= 1;
    }
}

void CharacterBlink::StartWink() {
    if (StopWink)
        StartCoroutine(Blink());
    else
        StartCoroutine(Wink());
    winkInterval = Random::Range(2, 4);
}

void CharacterBlink::ShowEyes(bool shown) { OutfitLayers::Show(*gameObject(), OutfitLayers::kEyes, shown); }

void CharacterBlink::SetFrame(const std::string& frame) {
    // The model is read at every frame: a switch of model during a blink shows the new one's eyes.
    OutfitLayers::SetPicture(*gameObject(), OutfitLayers::kEyes, OutfitLayers::EyePath(CharacterInit::CC() + 1, frame));
}

Routine CharacterBlink::Blink() {
    ShowEyes(true);
    SetFrame("-clipit1");
    co_await WaitForSeconds{0.1};
    SetFrame("-clipit2");
    co_await WaitForSeconds{0.1};
    SetFrame("-clipit1");
    co_await WaitForSeconds{0.1};
    ShowEyes(false);
}

Routine CharacterBlink::Wink() {
    ShowEyes(true);
    winking = true;
    SetFrame("-wink");
    co_await WaitForSeconds{durataWink};
    ShowEyes(false);
    winking = false;
}

void CharacterBlink::OnDisable() {
    // Deactivation stops the routines between their steps; without this the eyes would stay
    // half-closed and a cut-off wink would hold the scheduler for good.
    winking = false;
    if (GameObject* eyes = gameObject()->GetChild(OutfitLayers::kEyes))
        if (auto* image = eyes->GetComponent<Image>()) image->SetEnabled(false);
}

void CharacterBlink::Bind(TypeBuilder<CharacterBlink>& t) {
    t.Field("CN", &CharacterBlink::CN)
        .Field("KeepCN", &CharacterBlink::KeepCN)
        .Field("blinkInterval", &CharacterBlink::blinkInterval)
        .Field("durataWink", &CharacterBlink::durataWink)
        .Field("coolDown", &CharacterBlink::coolDown)
        .Field("StopWink", &CharacterBlink::StopWink)
        .Method("StartWink", &CharacterBlink::StartWink);
}

}  // namespace pp
