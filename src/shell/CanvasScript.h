#pragma once

#include "platform/Component.h"

namespace pp {

enum class AspectRatios { Normal = 0, High = 1, Wide = 2 };

// Classifies the screen's shape when created, and shows by name the banner size values the older
// re-anchoring banner (BannerControl2, which keeps them) publishes.
class CanvasScript : public Component {
public:
    // The screen class of the launch, as the last CanvasScript found it.
    struct State {
        AspectRatios AspectRatio = AspectRatios::Normal;
    };
    static AspectRatios& AspectRatio();
    static float BannerHeight();  // banner height in pixels plus 10
    static float BannerWidth();   // banner width in pixels plus 20
    static bool showGui();

    // Exactly 9:16 is Normal, taller is High, anything else Wide.
    static AspectRatios Classify(float widthOverHeight);

    void Awake() override;
};

}  // namespace pp
