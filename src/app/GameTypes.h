#pragma once

namespace pp {
// Registers every component type of the game with the registry, so scene data can name them.
void RegisterGameTypes();
}
