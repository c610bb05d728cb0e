#pragma once

#include "platform/Button.h"
#include "platform/Component.h"
#include "platform/Object.h"

namespace pp {

class GameObject;

// Pages a panel with a pair of arrows by a fixed share of the screen height per press, and
// disables each arrow at its end.
class MenuControls : public Component {
public:
    static void Bind(TypeBuilder<MenuControls>& t);

    int CurrentPozition = 1;
    float InitialPozitionX = 0;
    float InitialPozitionY = 0;
    int MaxPosition = 0;
    Ref<Button> NextBut;
    Ref<Button> PrevBut;
    Ref<GameObject> Rect;
    float procRect = 100;  // ten-thousandths of the screen height
    bool Vertical = false;

    // Horizontal pages are this share of a vertical page for the same procRect.
    static constexpr float kHorizontalFactor = 18.0f / 37.0f;

    void NextMenu();
    void PrevMenu();
    void ResetPosition();

    // The step of one press at the current screen height.
    float StepNow() const;

    void Awake() override;
    void Start() override;
};

}  // namespace pp
