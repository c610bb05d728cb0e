#pragma once

#include "platform/Component.h"
#include "platform/Object.h"

namespace pp {

class GameObject;
class Slider;

// A small panel with Yes and No: the exit dialog (Yes leaves the game), the rate dialog (Yes
// records that the player agreed to rate), or a simple settings panel named "Settings" with a
// sound and a music slider. What Yes does follows from the two flags.
class CloseApp : public Component {
public:
    static void Bind(TypeBuilder<CloseApp>& t);

    Ref<GameObject> Yes;
    Ref<GameObject> No;
    bool CloseAppA = true;  // Yes leaves the game
    bool RateApp = false;   // Yes stores "RateApp" = 1 and closes the panel
    Ref<Slider> SliderMusic;
    Ref<Slider> SliderSound;

    static constexpr const char* kRateKey = "RateApp";

    void Start() override;
    void YesF();
    void YesRate();
    void NoF();
    void ChangeMusicVolume();
    void ChangeSoundVolume();
};

}  // namespace pp
