#include "Button.h"

#include "Registry.h"

namespace pp {

void Button::Bind(TypeBuilder<Button>& t) {
    t.Field("interactable", &Button::interactable).Field("onClick", &Button::onClick).Method("Press", &Button::Press);
}

}  // namespace pp
