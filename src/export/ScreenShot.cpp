/*
 * Turns a click into a stored picture of the screen. Start wires the button, TakeScreenshot asks
 * the pace, and STG then runs across several frames, since hiding something only tells in a frame
 * drawn later. SaveScreen turns an unreadable screen into a failed SaveResult, so both kinds of
 * failure take the same path through STG.
 */
#include "export/ScreenShot.h"

#include <stdexcept>

#include "ads/BannerAddControl.h"
#include "export/CaptureNames.h"
#include "export/HiddenOverlays.h"
#include "platform/AudioSource.h"
#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/Permissions.h"
#include "platform/Registry.h"
#include "platform/Runtime.h"

namespace pp {

void ScreenShot::Start() {
    auto* button = GetComponent<Button>();
    if (!button) throw std::runtime_error("ScreenShot on '" + gameObject()->Name() + "' has no button");
    button->onClick.AddListener("TakeScreenshot", [this] { TakeScreenshot(); });
}

AudioSource* ScreenShot::Shutter() const {
    AudioSource* last = nullptr;
    for (Component* c : gameObject()->Components())
        if (auto* player = dynamic_cast<AudioSource*>(c)) last = player;
    return last;
}

void ScreenShot::TakeScreenshot() {
    // A refused tap starts nothing. An allowed one uses up its second even when the permission is
    // then denied or the save fails.
    if (pace_.Allow()) StartCoroutine(STG());
}

SaveResult ScreenShot::SaveScreen() {
    std::string why;
    std::optional<RgbImage> picture = ReadScreenForAlbum(Runtime::Current().Platform(), why);
    if (!picture) return {false, "", why};
    return Gallery::SaveImage(*picture, CaptureNames::Album(), CaptureNames::FileName(Application::Now()));
}

Routine ScreenShot::STG() {
    const char* permission = Permissions::WriteExternalStorage;
    if (!Permissions::IsPermitted(permission)) {
        // The answer is learned only by asking again.
        Permissions::Request(permission, [] {}, [] {}, nullptr);
        // The request's callbacks are empty, so this short wait comes before the second check.
        // Without the permission the routine ends there, before anything is hidden.
        co_await WaitForSeconds{0.1};
    }
    if (!Permissions::IsPermitted(permission)) co_return;

    BannerAddControl::HideBanner2();
    HiddenOverlays hidden(hiders, [] { BannerAddControl::ShowBanner2(); });
    co_await EndOfFrame{};
    SaveResult saved = SaveScreen();
    CaptureNames::LogOutcome(saved, Mishap::Kind::Picture);
    co_await EndOfFrame{};

    // The hiders come back whether or not the save worked; just the flash and the shutter depend
    // on it.
    hidden.ShowHiders();
    if (saved.ok) {
        CaptureNames::PlayFlash(CameraFlash);
        // At the player's own volume: the shutter is not one of the click sounds.
        if (AudioSource* shutter = Shutter()) shutter->Play();
    }
    hidden.Done();
    BannerAddControl::ShowBanner2();
}

void ScreenShot::Bind(TypeBuilder<ScreenShot>& t) {
    t.Field("CameraFlash", &ScreenShot::CameraFlash).Field("hiders", &ScreenShot::hiders).Method("TakeScreenshot", &ScreenShot::TakeScreenshot);
}

}  // namespace pp
