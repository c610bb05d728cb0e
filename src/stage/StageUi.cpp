/*
 * Switches a button's picture on or off, throwing when the button is missing or has no Image
 * rather than ignoring the call.
 */
#include "stage/StageUi.h"

#include <stdexcept>

#include "platform/GameObject.h"
#include "platform/Image.h"

namespace pp {

void StageUi::ShowButtonImage(GameObject* button, bool shown) {
    if (!button) throw std::runtime_error("reference to a missing or destroyed object");
    auto* image = button->GetComponent<Image>();
    if (!image) throw std::runtime_error("'" + button->Name() + "' has no image");
    image->SetEnabled(shown);
}

}  // namespace pp
