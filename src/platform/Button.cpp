/*
 * Registers a button's fields and its Press method by name, with how a dump shows two of them.
 */
#include "Button.h"

#include "Registry.h"

namespace pp {

void Button::Bind(TypeBuilder<Button>& t) {
    t.Field("interactable", &Button::interactable)
        .Dumped(Dump::WhenFalse)
        .Field("padding", &Button::padding)
        .Field("onClick", &Button::onClick)
        .Dumped(Dump::Calls)
        .Method("Press", &Button::Press);
}

}  // namespace pp
