#pragma once

#include "platform/Component.h"

namespace pp {

// Gives its button the click sound of the sound player beside it and counts the click.
class SoundButton : public Component {
public:
    static void Bind(TypeBuilder<SoundButton>& t);

    void PlaySound();
    void Start() override;
};

}  // namespace pp
