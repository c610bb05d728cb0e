#pragma once

#include "platform/Component.h"
#include "platform/Resources.h"

namespace pp {

// A button that switches the music (effects = false) or the effects (effects = true) on and off
// and shows the matching picture on its own image.
class SoundControl : public Component {
public:
    static void Bind(TypeBuilder<SoundControl>& t);

    bool effects = false;
    Sprite SoundOn;
    Sprite SoundOff;

    void ChangeSound();
    void UpdateEffect();

    void Awake() override;
    void Start() override;

private:
    void Show(const Sprite& picture);
};

}  // namespace pp
