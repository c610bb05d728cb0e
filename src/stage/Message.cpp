/*
 * Shows the current model's bubble picture, plays its text animation and speaks her greeting.
 * CharacterInit::CC() selects both the picture and the voice line, so the two go together, and
 * disabling the component hushes that line.
 */
#include "stage/Message.h"

#include <array>

#include "platform/Animator.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Registry.h"
#include "platform/Voice.h"
#include "wardrobe/CharacterInit.h"

namespace pp {

namespace {
const std::array<const char*, 5> kBubbles = {"Sprites/butoane&co/norisorAmelia", "Sprites/butoane&co/norisorElle",
                                             "Sprites/butoane&co/norisorLydia", "Sprites/butoane&co/norisorMia",
                                             "Sprites/butoane&co/norisorViolet"};
}

std::string Message::BubbleSprite(int cc) {
    if (cc < 0 || cc >= static_cast<int>(kBubbles.size())) return "";
    return kBubbles[static_cast<size_t>(cc)];
}

// Borrows BubbleSprite's range check, so a model without a bubble has no greeting either. Voice
// keys count from 1: index 0 gives "voice.greeting.1".
std::string Message::GreetingLine(int cc) {
    if (BubbleSprite(cc).empty()) return "";
    return "voice.greeting." + std::to_string(cc + 1);
}

void Message::Say() { Voice::Say(GreetingLine(CharacterInit::CC())); }

void Message::PlayText() {
    if (auto* anim = GetComponent<Animator>()) anim->Play("Text");
}

void Message::Start() {
    ShowMessage();
    PlayText();
}

void Message::OnDisable() { Voice::Hush(GreetingLine(CharacterInit::CC())); }

void Message::ShowMessage() {
    CheckReset();
    PlayText();
    std::string sprite = BubbleSprite(CharacterInit::CC());
    if (!sprite.empty())
        if (auto* image = GetComponent<Image>()) image->SetSprite(sprite);
    Say();
}

// Shows the button first and hides it only if columns 0 to 11 of the live row are all zero; the
// early return leaves it shown. Column 0 is the facing, so a 1 left there after turning back still
// counts.
void Message::CheckReset() {
    buttonReset->SetActive(true);
    const auto& row = CharacterInit::Current().IDP[0];
    // Only what she wears and the way she faces count; a decorated stage alone is no reason.
    for (int c = 0; c <= 11; ++c)
        if (row[static_cast<size_t>(c)] != 0) return;
    buttonReset->SetActive(false);
}

void Message::Bind(TypeBuilder<Message>& t) {
    t.Field("buttonReset", &Message::buttonReset)
        .Method("ShowMessage", &Message::ShowMessage)
        .Method("CheckReset", &Message::CheckReset)
        .Method("Say", &Message::Say);
}

}  // namespace pp
