#pragma once

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "DrawList.h"
#include "Math.h"
#include "SharedChanges.h"

namespace pp {

class AdsSdk;
class GallerySaver;
class PermissionPlugin;
class ScreenCapturer;

struct PictureInfo {
    int width = 0;
    int height = 0;
};

// Pictures, sound clips and texts by asset path without extension ("Sprites/decorat/pereti/pereti3").
class AssetStore {
public:
    virtual ~AssetStore() = default;
    virtual std::optional<PictureInfo> Picture(const std::string& path) = 0;
    virtual std::optional<float> ClipLength(const std::string& path) = 0;  // seconds
    virtual std::optional<std::string> Text(const std::string& path) = 0;
    // A file by its whole name within the assets ("Locale/de.mo"), its bytes as they are.
    virtual std::optional<std::string> Bytes(const std::string& name) = 0;
    // Pictures with words: from now on picture P is read from P.<code> where that file exists.
    virtual void PreferLanguage(const std::string& /*code*/) {}
};

// Sound output: voices identified by a number the backend hands out.
class AudioOut {
public:
    virtual ~AudioOut() = default;
    virtual int Play(const std::string& clip, float volume, bool loop) = 0;  // 0 when it cannot
    virtual void Stop(int voice) = 0;
    virtual void SetVolume(int voice, float volume) = 0;
    virtual bool IsPlaying(int voice) = 0;
    // Seconds until the sound device wants a frame for its own upkeep (SdlAudio's change of
    // buffer); infinity for none.
    virtual double NextDueIn() const { return std::numeric_limits<double>::infinity(); }
};

class FontMetrics {
public:
    virtual ~FontMetrics() = default;
    virtual float TextWidth(const std::string& utf8, float size, bool bold) = 0;
    virtual float LineHeight(float size) = 0;
};

struct RgbImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;  // width * height * 3, rows from the top unless rowsFromBottom
    // A screen read that starts at the bottom-left corner (OpenGL's) gives its rows bottom-up;
    // MakeUpright (Gallery.h) turns such a picture the right way up before it is stored.
    bool rowsFromBottom = false;
};

struct LocalDateTime {
    int year = 2000, month = 1, day = 1;
    int hour = 0, minute = 0, second = 0, millisecond = 0;
};

// Everything the runtime needs from the machine it runs on. The SDL backend implements it for
// the window and the headless runner; the in-memory backend for tests.
class Backend {
public:
    virtual ~Backend() = default;
    virtual Vec2 ScreenSize() = 0;  // pixels the game sees
    virtual float CameraAspect() { Vec2 s = ScreenSize(); return s.y > 0 ? s.x / s.y : 0; }
    virtual void Render(const DrawList& list) = 0;        // draw this frame
    virtual std::optional<RgbImage> ReadScreen() = 0;      // the frame drawn last
    // Draws `list` alone into a target of its own the size of the reference canvas (1080 x 1920),
    // whatever the window's size, and returns its pixels. The screen and what it shows next are
    // not touched.
    virtual std::optional<RgbImage> RenderOffscreen(const DrawList& list) = 0;
    virtual void EndFrame() {}                             // show it
    virtual void SceneChanged() {}                         // another screen is loaded
    virtual void OpenUrl(const std::string& url) = 0;     // only http and https reach this
    virtual void RequestQuit() = 0;
    // Ends the process at once through the platform's own way out (on Android the runtime's
    // java.lang.System.exit); false where there is none and the runtime's quit is the way.
    virtual bool ExitProcess(int /*status*/) { return false; }
    virtual void WriteLog(const std::string& line) = 0;
    // A line of the log that tells of something wrong (a failure, a missing picture, a file that
    // cannot be read or written): it reaches the player's console even where the rest of the log
    // is kept out of it.
    virtual void WriteWarning(const std::string& line) { WriteLog(line); }
    virtual LocalDateTime Now() = 0;
    virtual std::vector<std::string> MonthNames() = 0;
    // The languages the player's system asks for, most wanted first ("de_DE.UTF-8", "pt-BR").
    virtual std::vector<std::string> PreferredLanguages() { return {}; }
    virtual bool InternetReachable() = 0;
    virtual std::string DataFolder() = 0;
    virtual AssetStore& Assets() = 0;
    virtual AudioOut& Audio() = 0;
    virtual FontMetrics& Fonts() = 0;
    virtual AdsSdk& Ads() = 0;  // the mobile ads SDK, or the desktop's simulation of it
    virtual GallerySaver& Gallery() = 0;         // the photo album
    virtual ScreenCapturer& ScreenCapture() = 0;  // the gallery saver that captures the screen itself
    virtual PermissionPlugin& Permissions() = 0;  // the phone's runtime permissions
    // How much of the files screen `scene` shows are here, from 0 to 1: the browser fetches them
    // screen by screen while the child plays; installed games have them all.
    virtual float ScreenArrived(const std::string& /*scene*/) { return 1; }
    // How much of language `code`'s own files (its texts, voices and pictures with words) are here,
    // from 0 to 1, asking for them when they are not coming yet; below 0 when they cannot come now
    // (a browser offline that never fetched them). A browser fetches only the languages played in.
    virtual float LanguageArrived(const std::string& /*code*/) { return 1; }
    // Steps a second for the small endless animations of a screen nobody touches (the menu's
    // sparkle), where drawing costs a battery more than a smoother sparkle is worth; 0: one step
    // every frame, as the game's screenshots are made.
    virtual int IdleAnimationSteps() { return 0; }
    // How a change of the data folder's files is kept apart from another game's on the same folder.
    virtual SharedChanges& SharedData() { return LocalSharedChanges(); }
};

}  // namespace pp
