#pragma once

#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/Routine.h"

namespace pp {

class GameObject;

// Three text boxes shown one after another: each stays `Timer` seconds, plays its "TextClose"
// animation, and gives way to the next; the last one stays.
class TextBoxes : public Component {
public:
    static void Bind(TypeBuilder<TextBoxes>& t);

    Ref<GameObject> Text1;
    Ref<GameObject> Text2;
    Ref<GameObject> Text3;
    float Timer = 3.0f;

    static constexpr double kCloseSeconds = 0.8;

    void Start() override { StartCoroutine(RunText()); }
    Routine RunText();
};

}  // namespace pp
