#pragma once

namespace pp {
// Registers the shell's components (sound manager, sound controls, sound buttons) by name.
void RegisterShellTypes();
}
