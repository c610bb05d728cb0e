#pragma once

#include "platform/Component.h"
#include "platform/Routine.h"

namespace pp {

// A change of screen. Buttons call LoadNextScene with a scene number: the overlay (this object: a
// curtain) shows, a short wait runs, and the scene loads, or, on a long transition once enough
// clicks have been counted, an interstitial ad shows first and the scene loads when it closes.
class Tranzition : public Component {
public:
    static void Bind(TypeBuilder<Tranzition>& t);

    int SceneIDs = 0;      // the scene to load; every call overwrites it
    bool PlayAdd = false;  // long (2.0 s, may show an ad) or short (0.3 s, never an ad)

    // The change handed over to an interstitial, kept by the ads (AdHandOver) for the whole launch.
    static bool& AdIsPlayng();  // from the hand-over to an ad until its scene starts loading
    static int& Nrs();          // the scene to load when the ad closes

    static constexpr float kLongSeconds = 2.0f;
    static constexpr float kShortSeconds = 0.3f;

    void LoadNextScene(int SceneID);

private:
    Routine CountDown();
};

}  // namespace pp
