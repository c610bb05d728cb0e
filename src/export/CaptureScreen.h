#pragma once

#include <vector>

#include "export/PicturePace.h"
#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/Routine.h"
#include "platform/ScreenCaptureSaver.h"

namespace pp {

class GameObject;
template <class C> class TypeBuilder;

// The camera button that lets the scene's screen-capturing gallery saver take the picture. With
// the permission (asked for, not waited for: the player presses again once it is allowed) it
// hides the banners (the ad manager's and the older banner script's), the first two children of
// the object tagged "Banner" and the image elements of `hiders`; at the end of the frame drawn
// without them the saver captures and stores the screen; a frame later everything comes back and
// the flash plays. No sound of its own. A save that failed is logged and reported as a Picture
// mishap. At most one picture a second (PicturePace).
class CaptureScreen : public Component {
public:
    Ref<GameObject> CameraFlash;
    std::vector<Ref<GameObject>> hiders = std::vector<Ref<GameObject>>(5);
    Ref<ScreenCaptureSaver> saver;  // the first active one in the loaded scenes, found at start

    void TakeScreenshot();
    Routine CaptureScreenn();

    static void Bind(TypeBuilder<CaptureScreen>& t);
    void Start() override;

private:
    PicturePace pace_;
    // The first two children of the object tagged "Banner"; a missing object or child is logged.
    static void ShowTaggedOverlays(bool shown);
    static void ShowBanners(bool shown);
};

}  // namespace pp
