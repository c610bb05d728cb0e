#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "Backend.h"
#include "GameObject.h"
#include "InputRouter.h"
#include "Mishaps.h"
#include "Registry.h"
#include "Routine.h"
#include "RoutineScheduler.h"
#include "SceneLibrary.h"
#include "Services.h"
#include "Settings.h"

namespace pp {

struct AppInfo {
    std::string identifier = "org.petalpress.game";
    std::string productName = "Petal Press";
    std::string version = "0.0.0";
    bool developmentBuild = false;
    std::string maker = "Petal Press Studio";
    std::string storeHost = "https://play.google.com";
    std::string webHost = "https://www.petalpress.org";
    int ageCutoff = 13;  // below this age a player counts as a child (the age gate, the privacy texts)
    // Every way out of the game waits for a grown-up to pass the parental gate; only a studio's own
    // test build goes without (the build setting PETALPRESS_PARENTAL_GATE).
    bool parentalGate = true;
    // The production AdMob ids: build settings (config/ads.json), empty unless the build or a test
    // fills them in.
    struct AdIds {
        std::string appId;
        std::string banner;
        std::string interstitial;
        std::string rewarded;
        std::string olderBanner;        // the older banner script (AdMob1)
        std::string olderInterstitial;  // the older interstitial script (AdMob2)
        std::string olderBanner2;       // the older re-anchoring banner (BannerControl2)
    } ads;
};

// The engine core: the loaded scenes, the frame loop and the services the game calls through the
// static facades below. One Runtime exists at a time (tests make one per test). It owns the
// registry of component types the scene data may name: its own elements are there from the
// start; the game adds its types (RegisterGameTypes) before the first scene loads.
//
// The jobs live in their own files: this one runs the frame and the scenes; RoutineScheduler the
// timed routines; InputRouter presses, drags and clicks; Facades.cpp the static facades.
//
// One frame, in this order:
//   1. input: queued pointer and key events; presses, drags and clicks run their listeners (in
//      the first frame of a newly loaded scene, before its starts, a press reaches nothing). While
//      a full-screen ad is up, the ads SDK takes every pointer event and the back key first
//   2. ads: the ads SDK is told the game time and runs its queued callbacks (loaded, failed to
//      load, opening, closed, failed to show, reward earned), here and nowhere else
//   3. starts: Start of every active, enabled component that has not started yet
//   4. ticks: Update of every started, active, enabled component; then a back key of this frame
//      is offered topmost first (the reverse of the draw order): to OnBackKey of the open panels
//      and dialogs until one takes it, and only then, the same way, to OnUnhandledBackKey (the
//      screen's own answer)
//   5. routines: those whose wait (seconds of game time, next frame) is over resume
//   6. drawing: the draw list is built from the active tree, then OnGUI hooks add to it, then the
//      ads SDK adds its banner and full-screen cards over everything; the backend renders it
//   7. end of frame: routines waiting for the end of the frame resume (the screen can be read)
//   8. destruction: objects destroyed during the frame go, with their subtrees
//   9. scene swap: a plain load requested in this frame, or an asynchronous one requested in the
//      previous frame, replaces the current scene; its objects are created at once and start in
//      the next frame
// Game time advances by the frame time at the start of each frame.
class Runtime {
public:
    Runtime(Backend& backend, AppInfo app, SceneLibrary scenes);
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    static Runtime& Current();
    static bool Exists();

    void Frame(double dt);
    void Queue(InputEvent e) { input_.Queue(e); }
    void Quit();  // runs the quit hooks; the host loop ends when QuitRequested()
    bool QuitRequested() const { return quitRequested_; }

    Backend& Platform() { return backend_; }
    const AppInfo& App() const { return app_; }
    SceneLibrary& Scenes() { return scenes_; }
    SettingsStore& Prefs() { return *settings_; }
    Registry& Types() { return types_; }
    // What the player asked to keep and the game could not (a failed save, delete, picture,
    // export or settings write): the hook the screen that tells the player listens on.
    Mishaps& Failures() { return failures_; }

    // The game's shared state, one object per type: made on first use, gone with the runtime.
    template <class T>
    T& Service() {
        return services_.Get<T>();
    }

    // Scenes
    Scene* ActiveScene() { return active_.get(); }
    Scene& PersistentScene() { return persistent_; }
    void LoadSceneNow(const std::string& name);  // immediate swap, for start-up and tests
    void RequestLoad(const std::string& name);   // plain: swaps at the end of this frame
    void RequestLoadAsync(int number);           // swaps at the end of the next frame
    void DontDestroyOnLoad(GameObject* go);
    // A load waits, the old screen staying (under its closed curtain), until the files of the
    // screen to show have arrived: how much of them has, while it waits.
    std::optional<float> WaitingForScreen() const { return waitingForScreen_; }
    std::vector<GameObject*> Roots();            // current scene first, then the surviving one

    // Destruction
    void Destroy(GameObject* go);
    void DestroyImmediate(GameObject* go);

    // Routines
    void StartRoutine(Component* owner, Routine routine) { routines_.Start(owner, std::move(routine)); }
    void StopRoutines(Component* owner) { routines_.Stop(owner); }

    // Time and frames
    double Time() const { return time_; }
    float DeltaTime() const { return dt_; }
    uint64_t FrameCount() const { return frame_; }
    int TargetFrameRate() const { return targetFrameRate_; }
    void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }
    bool BackKeyDown() const { return backDown_; }
    bool InEndOfFrame() const { return routines_.InEndOfFrame(); }
    bool InFrame() const { return inFrame_; }  // inside Frame(), not between two frames

    // Between frames: seconds of game time after Time() until a frame has something to do (a
    // routine's wait, an ads answer, a component's countdown): 0 when the next frame must run (input
    // waiting, a scene to swap or start, anything animating), infinity while only input can change
    // what the game shows. A window sleeps until then; the frames it leaves out would have changed
    // nothing.
    double NextFrameDueIn();
    // A scene was loaded and its first frame has not run: a window shows it at once, not at its
    // next tick.
    bool ScreenStarting() const { return sceneStarting_; }

    std::mt19937& Rng() { return rng_; }

    // Log
    void Log(const std::string& line) { backend_.WriteLog(line); }
    void Warn(const std::string& line) { backend_.WriteWarning(line); }  // something went wrong

    // Drawing
    const DrawList& LastDrawList() const { return drawList_; }
    // Outlines every pressable element with its path over each frame, for writing scripts.
    void SetDebugOverlay(bool on) { debugOverlay_ = on; }
    void AddGuiItem(DrawItem item) { drawList_.items.push_back(std::move(item)); }
    // What the object and its active subtree draw, as the frame's tree walk would draw them, moved
    // and scaled so that the object's rectangle becomes `target` (screen pixels, top-left origin).
    // The object is drawn even where an ancestor is inactive.
    DrawList SubtreeDrawList(GameObject* root, Rect target);

    // Input helpers for the script runner and tests
    Component* HitTest(Vec2 screen) { return input_.HitTest(Roots(), screen); }
    std::vector<Component*> HitsAt(Vec2 screen) { return input_.HitsAt(Roots(), screen); }
    void Click(Component* target) { input_.Click(target); }

private:
    void ProcessInput();
    void RunStarts();
    void RunUpdates();
    void OfferBackKey();
    void Draw();
    void FlushDestroyed();
    void SwapScene();
    void ReplaceScene(const std::string& name);
    void SendApplicationEvent(InputEvent::Kind kind);
    std::vector<Component*> ActiveComponents();

    struct PendingLoad {
        std::string name;
        uint64_t swapFrame;
    };

    Backend& backend_;
    AppInfo app_;
    SceneLibrary scenes_;
    Registry types_;
    Mishaps failures_;
    std::unique_ptr<SettingsStore> settings_;
    std::unique_ptr<Scene> active_;
    Scene persistent_;
    std::vector<std::unique_ptr<GameObject>> graveyard_;
    std::vector<Ref<GameObject>> destroyQueue_;
    RoutineScheduler routines_;
    std::optional<PendingLoad> pendingLoad_;
    std::optional<float> waitingForScreen_;
    InputRouter input_;
    bool backDown_ = false;
    bool quitRequested_ = false;
    bool inFrame_ = false;
    bool debugOverlay_ = false;
    bool sceneStarting_ = false;  // a scene was loaded and its first starts have not run yet
    double time_ = 0;
    float dt_ = 0;
    uint64_t frame_ = 0;
    int targetFrameRate_ = 60;
    std::mt19937 rng_{20261223};
    DrawList drawList_;
    // NOTE: emptied by the destructor after the scenes are torn down, so the hooks that run during
    // the teardown still find the state they share.
    Services services_;
};

// The running game's service of type T (see Runtime::Service).
template <class T>
T& Service() {
    return Runtime::Current().Service<T>();
}

// ---- Static facades: how game code reaches the runtime, in the engine's own style. ----

namespace Time {
float DeltaTime();
double TimeSinceStart();
uint64_t FrameCount();
}

namespace Screen {
float Width();
float Height();
}

namespace Input {
bool BackKeyDown();  // went down in this frame
}

namespace Random {
int Range(int minInclusive, int maxInclusive);       // both ends included
float Range(float minInclusive, float maxInclusive);  // closed range
// 0 to count - 1 (count at least 1), every value as likely, and the same values from the same seed
// on every standard library (the game and the browser build draw the same).
int Below(int count);
void Seed(uint32_t seed);
}

namespace Debug {
void Log(const std::string& line);
void LogWarning(const std::string& line);  // something went wrong: it always reaches the console
}

namespace Application {
const std::string& Identifier();
const std::string& ProductName();
const std::string& Version();
bool IsDevelopmentBuild();
bool IsAndroid();  // running on an Android device
const AppInfo& Info();
void SetTargetFrameRate(int fps);
int TargetFrameRate();
// http and https only; anything else is refused and logged. Never goes through a shell.
bool OpenURL(const std::string& url);
void Quit();
// Leaves the app as its platform does: the platform's own exit where there is one (Android), the
// runtime's quit elsewhere. Settings are written first either way.
void Exit();
std::string DataPath();
bool InternetReachable();
float CameraAspect();
std::optional<RgbImage> ReadScreen();
LocalDateTime Now();
std::vector<std::string> MonthNames();
}

namespace SceneManager {
void LoadScene(const std::string& name);  // plain load
void LoadSceneAsync(int number);
int ActiveSceneNumber();
std::string ActiveSceneName();
}

// Scene-tree helpers.
void Destroy(GameObject* go);
void DestroyImmediate(GameObject* go);
void DontDestroyOnLoad(GameObject* go);

template <class T>
T* FindObjectOfType() {
    for (GameObject* root : Runtime::Current().Roots()) {
        if (!root->ActiveInHierarchy()) continue;
        std::vector<GameObject*> stack{root};
        while (!stack.empty()) {
            GameObject* go = stack.back();
            stack.pop_back();
            if (!go->ActiveInHierarchy()) continue;
            if (auto* c = go->GetComponent<T>(); c && c->Enabled()) return c;
            for (int i = go->ChildCount() - 1; i >= 0; --i) stack.push_back(go->GetChild(i));
        }
    }
    return nullptr;
}

}  // namespace pp
