#pragma once

#include "platform/Button.h"
#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/Scrollbar.h"

namespace pp {

// An arrow button that moves a scrollbar by a fixed step, disabling itself at the end it reaches.
class ScrollButtons : public Component {
public:
    static void Bind(TypeBuilder<ScrollButtons>& t);

    Ref<Scrollbar> Target;
    Ref<Button> TheOtherButton;
    float Step = 0.1f;

    void Increment();
    void Decrement();

private:
    void Move(float delta, float end);
};

}  // namespace pp
