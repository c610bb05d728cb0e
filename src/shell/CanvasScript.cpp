#include "shell/CanvasScript.h"

#include "ads/BannerControl2.h"
#include "platform/Runtime.h"

namespace pp {

AspectRatios& CanvasScript::AspectRatio() { return Service<State>().AspectRatio; }

float CanvasScript::BannerHeight() { return Service<BannerControl2::State>().BannerHeight; }

float CanvasScript::BannerWidth() { return Service<BannerControl2::State>().BannerWidth; }

bool CanvasScript::showGui() { return Service<BannerControl2::State>().showGui; }

AspectRatios CanvasScript::Classify(float widthOverHeight) {
    // NOTE: an exact comparison on purpose: only a true 9:16 screen is the normal one.
    if (widthOverHeight == 0.5625f) return AspectRatios::Normal;
    return widthOverHeight < 0.5625f ? AspectRatios::High : AspectRatios::Wide;
}

// The runtime has one camera, the screen itself, so its aspect is the camera's.
void CanvasScript::Awake() { AspectRatio() = Classify(Application::CameraAspect()); }

}  // namespace pp
