#pragma once

namespace pp {
// Registers the stage, photo, cover, save file and archive components with the registry.
void RegisterStageTypes();
}
