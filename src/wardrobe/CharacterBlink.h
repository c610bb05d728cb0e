#pragma once

#include <string>

#include "platform/Component.h"
#include "platform/Routine.h"

namespace pp {

// Makes the figure's model blink every few seconds and wink now and then, on the eye overlay
// (child 1), which is hidden between animations.
class CharacterBlink : public Component {
public:
    static void Bind(TypeBuilder<CharacterBlink>& t);

    int CN = 1;
    bool KeepCN = false;
    float blinkInterval = 5;
    float durataWink = 3;
    bool winking = false;
    float coolDown = 0.5f;
    int winkInterval = 0;
    bool StopWink = false;

    void StartWink();
    Routine Blink();
    Routine Wink();

    void Start() override;
    void Update() override;
    // The next blink or wink is due when the interval has run out; a wink under way ends in its
    // own routine, and the tick after it starts the next.
    double UpdateDueIn() const override { return blinkInterval > 0 ? blinkInterval : winking ? kNotDue : 0; }
    void OnDisable() override;

private:
    void ShowEyes(bool shown);
    void SetFrame(const std::string& frame);
};

}  // namespace pp
