#pragma once

#include <string>

#include "platform/Component.h"
#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Object.h"

namespace pp {

// The current model's speech bubble (an image with an Animator state "Text"); it also offers the
// reset button only while she wears something or has been turned.
class Message : public Component {
public:
    static void Bind(TypeBuilder<Message>& t);

    Ref<GameObject> buttonReset;

    void ShowMessage();
    void CheckReset();
    // Says the shown model's greeting (again, when her bubble is tapped).
    void Say();

    // The bubble picture of character `cc`, or "" for an index that has none.
    static std::string BubbleSprite(int cc);
    // The voice key of character `cc`'s greeting, or "" for an index that has none.
    static std::string GreetingLine(int cc);

    void Start() override;
    void OnDisable() override;

private:
    void PlayText();
};

}  // namespace pp
