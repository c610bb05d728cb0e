#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "../Ads.h"
#include "../Backend.h"
#include "../Gallery.h"
#include "FakeGallery.h"
#include "FakePermissions.h"

namespace pp {

// An asset store that knows which paths exist; a test adds what its case needs.
class MemoryAssets : public AssetStore {
public:
    void AddPicture(const std::string& path, int w = 100, int h = 100) { pictures_[path] = {w, h}; }
    void AddClip(const std::string& path, float seconds) { clips_[path] = seconds; }
    void AddText(const std::string& path, std::string text) { texts_[path] = std::move(text); }
    void AddFile(const std::string& name, std::string bytes) { files_[name] = std::move(bytes); }
    // When set, every picture path is known (sized 100 x 100), except those removed.
    void KnowEveryPicture(bool on) { everyPicture_ = on; }
    void RemovePicture(const std::string& path) { missing_.insert(path); pictures_.erase(path); }

    std::optional<PictureInfo> Picture(const std::string& path) override;
    std::optional<float> ClipLength(const std::string& path) override;
    std::optional<std::string> Text(const std::string& path) override;
    std::optional<std::string> Bytes(const std::string& name) override;

private:
    std::map<std::string, std::string> files_;
    std::map<std::string, PictureInfo> pictures_;
    std::map<std::string, float> clips_;
    std::map<std::string, std::string> texts_;
    std::set<std::string> missing_;
    bool everyPicture_ = false;
};

// Silent sound: remembers every voice so a test can see what plays, how loud and from when.
class MemoryAudio : public AudioOut {
public:
    struct Voice {
        std::string clip;
        float volume;
        bool loop;
        bool playing;
        int order;  // how many voices were started before this one
    };
    int Play(const std::string& clip, float volume, bool loop) override;
    void Stop(int voice) override;
    void SetVolume(int voice, float volume) override;
    bool IsPlaying(int voice) override;
    const std::map<int, Voice>& Voices() const { return voices_; }
    std::vector<Voice> Playing() const;

private:
    std::map<int, Voice> voices_;
    int next_ = 1;
};

// Every character is half the font size wide; a line is 1.25 font sizes high.
class MemoryFonts : public FontMetrics {
public:
    float TextWidth(const std::string& utf8, float size, bool bold) override;
    float LineHeight(float size) override { return size * 1.25f; }
};

// Changes of the data folder made later, when the test says, as the browser makes them once the
// other tabs have let go; each under the folder's lock, in the order asked.
class DeferredChanges : public SharedChanges {
public:
    void Run(const std::string& folder, Change change, Done done) override;
    // Runs every change waiting (and those they ask for); how many ran.
    int RunWaiting();
    size_t Waiting() const { return waiting_.size(); }
    bool Busy() const override { return !waiting_.empty(); }
    // When set, the next changes run but fail afterwards, as a browser's storage that would not
    // take the files.
    std::optional<std::string> failAfterwards;

private:
    struct Pending {
        std::string folder;
        Change change;
        Done done;
    };
    std::vector<Pending> waiting_;
};

// The backend for tests: no window, a fixed clock and date, a captured log, a temporary app data
// folder (removed afterwards) and the last draw list kept for inspection.
class MemoryBackend : public Backend {
public:
    MemoryBackend();
    ~MemoryBackend() override;

    Vec2 ScreenSize() override { return screen_; }
    void SetScreenSize(Vec2 s) { screen_ = s; }
    void Render(const DrawList& list) override { drawn_ = list; ++renders_; }
    std::optional<RgbImage> ReadScreen() override;
    // Keeps the list and hands back a canvas-sized picture of its first item's colour (a backdrop
    // fill, when there is one): the pixels themselves are the SDL backend's to test.
    std::optional<RgbImage> RenderOffscreen(const DrawList& list) override;
    void OpenUrl(const std::string& url) override { urls_.push_back(url); }
    void RequestQuit() override { quit_ = true; }
    void WriteLog(const std::string& line) override { log_.push_back(line); }
    void WriteWarning(const std::string& line) override {
        log_.push_back(line);
        warnings_.push_back(line);
    }
    LocalDateTime Now() override { return now_; }
    std::vector<std::string> MonthNames() override { return months_; }
    std::vector<std::string> PreferredLanguages() override { return languages_; }
    void SetPreferredLanguages(std::vector<std::string> l) { languages_ = std::move(l); }
    bool InternetReachable() override { return online_; }
    // As a browser page fetching screen by screen answers: a screen not named here is all there.
    float ScreenArrived(const std::string& scene) override {
        auto it = arrived.find(scene);
        return it == arrived.end() ? 1 : it->second;
    }
    std::map<std::string, float> arrived;
    // As a browser page fetching a language when it is chosen answers: one not named here is all there.
    float LanguageArrived(const std::string& code) override {
        ++languageAsked[code];
        auto it = languageArrived.find(code);
        return it == languageArrived.end() ? 1 : it->second;
    }
    std::map<std::string, float> languageArrived;
    std::map<std::string, int> languageAsked;
    int IdleAnimationSteps() override { return idleSteps; }
    int idleSteps = 0;
    std::string DataFolder() override { return dataFolder_; }
    AssetStore& Assets() override { return assets_; }
    AudioOut& Audio() override { return audio_; }
    FontMetrics& Fonts() override { return fonts_; }
    AdsSdk& Ads() override { return *ads_; }
    GallerySaver& Gallery() override { return albumOverride ? *albumOverride : gallery_; }
    SharedChanges& SharedData() override {
        return deferChanges ? static_cast<SharedChanges&>(deferred_) : LocalSharedChanges();
    }
    ScreenCapturer& ScreenCapture() override { return capturer_; }
    PermissionPlugin& Permissions() override { return permissions_; }

    // The desktop's simulated ads SDK unless a test puts another one in (before the runtime runs).
    template <class T>
    T& UseAds(std::unique_ptr<T> sdk) {
        T& ref = *sdk;
        ads_ = std::move(sdk);
        return ref;
    }

    MemoryAssets& assets() { return assets_; }
    MemoryAudio& audio() { return audio_; }
    const DrawList& Drawn() const { return drawn_; }
    int Renders() const { return renders_; }
    const std::vector<std::string>& Log() const { return log_; }
    void ClearLog() {
        log_.clear();
        warnings_.clear();
    }
    // The lines of the log written as warnings (they are in Log() too, in their place).
    const std::vector<std::string>& Warnings() const { return warnings_; }
    bool LogContains(const std::string& fragment) const;
    const std::vector<std::string>& OpenedUrls() const { return urls_; }
    void ClearOpenedUrls() { urls_.clear(); }
    bool QuitRequested() const { return quit_; }
    void ClearQuit() { quit_ = false; }
    void SetNow(LocalDateTime t) { now_ = t; }
    void SetOnline(bool on) { online_ = on; }
    void SetMonthNames(std::vector<std::string> m) { months_ = std::move(m); }
    int ScreenReads() const { return screenReads_; }
    // Runs inside every screen read, while the frame just drawn is still Drawn().
    std::function<void()> onScreenRead;
    // The picture screen reads give (rows and all); unset, a black screen of the screen's size.
    std::optional<RgbImage> screenPicture;
    FakeGallery& gallery() { return gallery_; }
    // When set, the album the game stores its pictures in instead of the fake one (a real one, to
    // see what reaches the disk).
    GallerySaver* albumOverride = nullptr;
    // When set, changes of the data folder wait for deferred().RunWaiting(), as in a browser.
    bool deferChanges = false;
    DeferredChanges& deferred() { return deferred_; }
    FakePermissions& permissions() { return permissions_; }
    const std::vector<DrawList>& OffscreenRenders() const { return offscreen_; }

private:
    Vec2 screen_{1080, 1920};
    DrawList drawn_;
    int renders_ = 0;
    int screenReads_ = 0;
    std::vector<DrawList> offscreen_;
    std::vector<std::string> urls_;
    std::vector<std::string> log_;
    std::vector<std::string> warnings_;
    bool quit_ = false;
    bool online_ = true;
    LocalDateTime now_{2026, 12, 23, 10, 30, 0, 0};
    std::vector<std::string> months_{"January", "February", "March", "April", "May", "June", "July",
                                     "August", "September", "October", "November", "December"};
    std::string dataFolder_;
    MemoryAssets assets_;
    std::vector<std::string> languages_;
    MemoryAudio audio_;
    MemoryFonts fonts_;
    std::unique_ptr<AdsSdk> ads_;
    FakeGallery gallery_;
    FakePermissions permissions_;
    DeferredChanges deferred_;
    ScreenReadingCapturer capturer_{*this};
};

}  // namespace pp
