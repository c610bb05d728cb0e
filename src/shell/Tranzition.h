#pragma once

#include "platform/Component.h"

namespace pp {

// The scene transitions. For now only the two values an ad shown between scenes reads and writes:
// whether such an ad is playing, and the scene number to load once it is over.
class Tranzition : public Component {
public:
    inline static bool AdIsPlayng = false;
    inline static int Nrs = 0;
};

}  // namespace pp
