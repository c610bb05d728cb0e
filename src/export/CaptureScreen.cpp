/*
 * Takes a press through TakeScreenshot, which drops it unless the permission, the pace and a saver
 * are all there, and otherwise starts CaptureScreenn. That routine hides the overlays, waits for a
 * frame drawn without them, saves, waits once more and shows them again. A HiddenOverlays in the
 * routine's own frame brings them back if it is stopped between those steps.
 */
#include "export/CaptureScreen.h"

#include <stdexcept>
#include <string>

#include "ads/AdMob1.h"
#include "ads/BannerAddControl.h"
#include "export/CaptureNames.h"
#include "export/HiddenOverlays.h"
#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/Permissions.h"
#include "platform/Registry.h"
#include "platform/Runtime.h"

namespace pp {

void CaptureScreen::Start() {
    saver = FindObjectOfType<ScreenCaptureSaver>();
    auto* button = GetComponent<Button>();
    if (!button) throw std::runtime_error("CaptureScreen on '" + gameObject()->Name() + "' has no button");
    button->onClick.AddListener("TakeScreenshot", [this] { TakeScreenshot(); });
}

void CaptureScreen::ShowTaggedOverlays(bool shown) {
    try {
        // What is thrown here is caught below and ends as a log line, so a scene without the tag
        // still gets its picture. A missing second child is noticed only after the first has been
        // switched.
        GameObject* tagged = GameObject::FindWithTag("Banner");
        if (!tagged) throw std::runtime_error("no object is tagged Banner");
        for (int i = 0; i < 2; ++i) {
            GameObject* child = tagged->GetChild(i);
            if (!child) throw std::runtime_error("the object tagged Banner has no child " + std::to_string(i));
            child->SetActive(shown);
        }
    } catch (const std::exception& e) {
        Debug::Log(std::string("CaptureScreen: cannot ") + (shown ? "show" : "hide") + " the overlays: " + e.what());
    }
}

void CaptureScreen::ShowBanners(bool shown) {
    // NOTE: no shipped screen places the older banner script, so its view is usually absent.
    if (BannerView* older = AdMob1::bannerView().get()) {
        if (shown) older->Show();
        else older->Hide();
    }
    AdMob1::Shown() = shown;
    if (shown) BannerAddControl::ShowBanner2();
}

void CaptureScreen::TakeScreenshot() {
    const char* permission = Permissions::WriteExternalStorage;
    // The permission is checked again below: a request answered at once lets this same press go
    // on, a later answer needs another press.
    if (!Permissions::IsPermitted(permission)) Permissions::Request(permission, [] {}, [] {}, nullptr);
    if (!Permissions::IsPermitted(permission)) return;
    if (!pace_.Allow()) return;
    if (!saver) {
        Debug::Log("CaptureScreen: there is no screen-capturing gallery saver in the scene");
        return;
    }
    StartCoroutine(CaptureScreenn());
}

Routine CaptureScreen::CaptureScreenn() {
    // The ad manager's banner goes first of all: without a live manager nothing is hidden and no
    // picture is taken, so no ad can reach the album.
    BannerAddControl::HideBanner2();
    ShowTaggedOverlays(false);
    ShowBanners(false);
    HiddenOverlays hidden(hiders, [] {
        ShowBanners(true);
        ShowTaggedOverlays(true);
    });
    co_await EndOfFrame{};
    // The saver was checked before the wait and may have gone since; that counts as a failed save,
    // logged and reported.
    SaveResult saved = saver ? saver->CaptureAndSaveToAlbum() : SaveResult{false, "", "the screen-capturing gallery saver is gone"};
    CaptureNames::LogOutcome(saved, Mishap::Kind::Picture);
    co_await EndOfFrame{};

    hidden.ShowHiders();
    if (saved.ok) CaptureNames::PlayFlash(CameraFlash);
    // Marked before the rest is shown, so that the destructor does not show it a second time.
    hidden.Done();
    ShowBanners(true);
    ShowTaggedOverlays(true);
}

void CaptureScreen::Bind(TypeBuilder<CaptureScreen>& t) {
    t.Field("CameraFlash", &CaptureScreen::CameraFlash)
        .Field("hiders", &CaptureScreen::hiders)
        .Method("TakeScreenshot", &CaptureScreen::TakeScreenshot);
}

}  // namespace pp
