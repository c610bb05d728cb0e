#include "app/GameTypes.h"

#include "platform/Registry.h"

namespace pp {

void RegisterGameTypes() { RegisterPlatformTypes(); }

}  // namespace pp
