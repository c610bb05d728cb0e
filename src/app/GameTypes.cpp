#include "app/GameTypes.h"

#include "platform/Registry.h"
#include "shell/ShellTypes.h"
#include "stage/StageTypes.h"
#include "wardrobe/WardrobeTypes.h"

namespace pp {

void RegisterGameTypes() {
    RegisterPlatformTypes();
    RegisterShellTypes();
    RegisterWardrobeTypes();
    RegisterStageTypes();
}

}  // namespace pp
