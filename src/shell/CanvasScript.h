#pragma once

#include "platform/Component.h"

namespace pp {

enum class AspectRatios { Normal = 0, High = 1, Wide = 2 };

// Classifies the screen's shape when created, and holds the banner size values the older
// re-anchoring banner (BannerControl2) publishes.
class CanvasScript : public Component {
public:
    inline static AspectRatios AspectRatio = AspectRatios::Normal;
    inline static float BannerHeight = 0;  // banner height in pixels plus 10
    inline static float BannerWidth = 0;   // banner width in pixels plus 20
    inline static bool showGui = false;

    // Exactly 9:16 is Normal, taller is High, anything else Wide.
    static AspectRatios Classify(float widthOverHeight);
    static void ResetForTesting();

    void Awake() override;
};

}  // namespace pp
