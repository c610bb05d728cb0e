#pragma once

namespace pp {

class Registry;

// Every component type of the game, once: scene data may name exactly these (and the runtime's own
// elements). A new component is one line here; its fields and methods are in its own Bind.
void RegisterGameTypes(Registry& r);

}  // namespace pp
