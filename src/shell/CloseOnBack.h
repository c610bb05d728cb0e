#pragma once

#include "platform/Component.h"

namespace pp {

// A dialog that the back key closes, as its No would: while it is open it takes the key, so nothing
// under it (the screen's exit dialog) gets the key as well.
class CloseOnBack : public Component {
public:
    bool OnBackKey() override;
};

}  // namespace pp
