#pragma once

#include <vector>

#include "export/PicturePace.h"
#include "platform/Component.h"
#include "platform/Gallery.h"
#include "platform/Object.h"
#include "platform/Routine.h"

namespace pp {

class AudioSource;
class GameObject;
template <class C> class TypeBuilder;

// The camera button that reads the screen itself: with the permission to write to the photo
// album, it hides the banner and the image elements of `hiders`, reads the screen at the end of
// the frame drawn without them, stores it in the album "Pictures/<product>" as
// "yyyy-MM-dd HH-mm-ss-<ms>.png", and a frame later shows them again, plays the flash and its
// own sound player (the shutter: the last one on its object, after the click of a sound button)
// and gives the banner back. A save known to have failed is logged, reported as a Picture mishap
// and gets no flash and no shutter. At most one picture a second (PicturePace).
class ScreenShot : public Component {
public:
    Ref<GameObject> CameraFlash;
    std::vector<Ref<GameObject>> hiders = std::vector<Ref<GameObject>>(5);

    // One capture per call, but none within a second of the last.
    void TakeScreenshot();
    Routine STG();

    static void Bind(TypeBuilder<ScreenShot>& t);
    void Start() override;

private:
    static SaveResult SaveScreen();
    PicturePace pace_;
    AudioSource* Shutter() const;
};

}  // namespace pp
