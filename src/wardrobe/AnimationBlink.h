#pragma once

#include "platform/Component.h"

namespace pp {

// Fades the image on its own object in and out, one phase step per frame.
class AnimationBlink : public Component {
public:
    static void Bind(TypeBuilder<AnimationBlink>& t);

    float Ung = 0;  // radians
    float Gr = 0;   // current opacity

    void Update() override;
};

}  // namespace pp
