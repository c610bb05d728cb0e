#pragma once

#include <string>

#include "ads/AdsFixture.h"
#include "ads/BannerAddControl.h"
#include "platform/Image.h"
#include "platform/testing/FakeGallery.h"
#include "platform/testing/FakePermissions.h"

namespace pp::test {

// A screen with a camera button on it, the ad manager's banner loaded and shown over it, an album
// and a permission prompt under the test's hand.
class CaptureFixture : public AdsFixture {
protected:
    // The camera button's centre on the screen.
    static constexpr Vec2 kCamera{840, 1560};

    CaptureFixture() {
        backend.assets().AddClip("Sounds/click", 0.1f);
        backend.assets().AddClip("Sounds/shutter", 0.8f);
    }

    // A screen whose camera has `camera` (the capture component's JSON) among its components:
    // a backdrop, a row of buttons, a picture switched off, a flash, and (when `tagged`) an object
    // tagged "Banner" with `taggedChildren` children, and a screen-capturing saver.
    static std::string CameraScreen(const std::string& camera, bool tagged = true, int taggedChildren = 2) {
        std::string tools;
        for (int i = 0; i < taggedChildren; ++i)
            tools += std::string(i ? "," : "") + R"({"name": "Tool)" + std::to_string(i) + R"(", "position": [0, )" +
                     std::to_string(700 - 150 * i) + R"(], "size": [200, 100], "components": [{"type": "Image", "sprite": "Sprites/tool"}]})";
        return R"({"objects": [{"name": "Canvas", "position": [540, 960], "size": [1080, 1920], "children": [
          {"name": "Backdrop", "size": [1080, 1920], "components": [{"type": "Image", "sprite": "Sprites/backdrop"}]},
          {"name": "Row", "position": [-200, -600], "size": [400, 160], "components": [{"type": "Image", "sprite": "Sprites/row"}]},
          {"name": "Off", "position": [0, 500], "size": [300, 100], "components": [{"type": "Image", "sprite": "Sprites/off", "enabled": false}]},
          {"name": "Camera", "position": [300, -600], "size": [160, 160], "components": [
            {"type": "Image", "sprite": "Sprites/camera"}, {"type": "Button"}, {"type": "AudioSource", "clip": "Sounds/click"},
            {"type": "SoundButton"}, {"type": "AudioSource", "clip": "Sounds/shutter"}, )" +
               camera + R"(]})" +
               (tagged ? R"(, {"name": "Tools", "tag": "Banner", "children": [)" + tools + "]}" : "") + R"(,
          {"name": "Saver", "components": [{"type": "ScreenCaptureSaver"}]},
          {"name": "Flash", "size": [1080, 1920], "active": false, "components": [{"type": "Image", "sprite": "Sprites/flash"},
            {"type": "Animator", "states": {"Flash": {"duration": 0.6, "opacity": [[0, 1], [0.6, 0]], "active": [[0.6, false]]}}}]}
        ]}]})";
    }
    static constexpr const char* kHiders = R"("CameraFlash": "Canvas/Flash", "hiders": ["Canvas/Row", "Canvas/Off", "Canvas/Camera"])";
    static std::string ScreenShotScreen() { return CameraScreen(std::string(R"({"type": "ScreenShot", )") + kHiders + "}"); }
    static std::string CaptureScreenScreen(bool tagged = true, int taggedChildren = 2) {
        return CameraScreen(std::string(R"({"type": "CaptureScreen", )") + kHiders + "}", tagged, taggedChildren);
    }

    // The ad manager started, its banner loaded and showing, then `screen` opened.
    void Open(const std::string& screen) {
        Started(true);
        fake->FinishLoad(ManagerBannerAd());
        Step();
        BannerAddControl::ShowBanner2();
        AddScene("Screen", screen);
        Load("Screen");
        Step();
    }
    FakeAds::Ad& ManagerBannerAd() {
        for (auto it = fake->All().rbegin(); it != fake->All().rend(); ++it)
            if (it->format == AdFormat::Banner && it->unit == kTestBanner && !it->destroyed) return *it;
        throw std::logic_error("the ad manager has no banner");
    }
    void PressCamera() { Tap(kCamera); }

    // What the screen showed when it was read for a picture.
    struct AtRead {
        std::vector<std::string> drawn;  // object paths of the frame just drawn
        bool bannerHidden = false;
        bool bannerViewVisible = false;
        uint64_t frame = 0;
        double time = 0;
    };
    void RecordReads() {
        backend.onScreenRead = [this] {
            AtRead r;
            for (const DrawItem& item : backend.Drawn().items) r.drawn.push_back(item.objectPath);
            r.bannerHidden = Banner().Hidden();
            r.bannerViewVisible = ManagerBannerAd().visible;
            r.frame = rt().FrameCount();
            r.time = rt().Time();
            reads.push_back(r);
        };
    }
    bool Shows(const AtRead& r, const std::string& path) const {
        return std::find(r.drawn.begin(), r.drawn.end(), path) != r.drawn.end();
    }
    bool ImageOn(const std::string& path) { return Comp<Image>(path)->Enabled(); }
    int Shutters() {
        int n = 0;
        for (const auto& [id, v] : backend.audio().Voices()) n += v.clip == "Sounds/shutter";
        return n;
    }

    FakeGallery& album() { return backend.gallery(); }
    FakePermissions& prompt() { return backend.permissions(); }
    std::vector<AtRead> reads;
};

}  // namespace pp::test
