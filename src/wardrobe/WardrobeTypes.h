#pragma once

namespace pp {
// Registers the wardrobe's components by name, with the fields scenes set and the operations
// buttons call.
void RegisterWardrobeTypes();
}
