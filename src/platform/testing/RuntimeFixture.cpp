/*
 * Drives a runtime over the in-memory backend for tests. Scenes, prefabs and type registration are
 * collected first, and the runtime is built from them the first time rt() is called, which
 * loading, stepping and input all go through. Input is queued, and the frames run by Step() or
 * StepSeconds() follow it.
 */
#include "RuntimeFixture.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace pp {

namespace {

// The compiled catalogues, so that a keyed text reads in a test as it does in the game.
void AddCatalogues(MemoryAssets& assets) {
#ifdef PETALPRESS_TEST_LOCALE_DIR
    namespace fs = std::filesystem;
    std::error_code ec;
    // With the error code, a missing directory gives an empty loop instead of an exception.
    for (const auto& e : fs::directory_iterator(PETALPRESS_TEST_LOCALE_DIR, ec)) {
        std::ifstream in(e.path(), std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        assets.AddFile("Locale/" + e.path().filename().string(), bytes.str());
    }
#else
    (void)assets;
#endif
}

}  // namespace

RuntimeFixture::RuntimeFixture() {
    app.version = "1.2";
    AddCatalogues(backend.assets());
}

// The runtime goes first, while the backend, app info and scenes it was built from still exist.
RuntimeFixture::~RuntimeFixture() { runtime.reset(); }

Runtime& RuntimeFixture::rt() {
    if (!runtime) {
        runtime = std::make_unique<Runtime>(backend, app, scenes);
        // Runs once, right after construction, so `types` has to be set before the first call that
        // reaches rt().
        if (types) types(runtime->Types());
    }
    return *runtime;
}

void RuntimeFixture::AddScene(const std::string& name, const std::string& json) {
    // The next number is the count of scenes so far: with two entries in the library the new one
    // gets 2.
    AddScene(static_cast<int>(scenes.Entries().size()), name, json);
}

void RuntimeFixture::AddScene(int number, const std::string& name, const std::string& json) {
    scenes.Add(number, name, json);
    // A scene added after the runtime was built goes into the runtime's library too, so a test can
    // add one late.
    if (runtime) runtime->Scenes().Add(number, name, json);
}

void RuntimeFixture::AddPrefab(const std::string& name, const std::string& json) {
    scenes.AddPrefab(name, json);
    if (runtime) runtime->Scenes().AddPrefab(name, json);
}

void RuntimeFixture::Load(const std::string& name) { rt().LoadSceneNow(name); }

void RuntimeFixture::Step(int frames, double dt) {
    for (int i = 0; i < frames; ++i) rt().Frame(dt);
}

void RuntimeFixture::StepSeconds(double seconds, double dt) {
    // The small tolerance absorbs rounding: 24 frames of 1/24 may sum to a hair under 1.0, which
    // would otherwise cost a 25th frame.
    double until = rt().Time() + seconds - 1e-9;
    while (rt().Time() < until) rt().Frame(dt);
}

void RuntimeFixture::Press(Vec2 p) { rt().Queue({InputEvent::Kind::PointerDown, p}); }
void RuntimeFixture::Release(Vec2 p) { rt().Queue({InputEvent::Kind::PointerUp, p}); }

void RuntimeFixture::Tap(Vec2 p) {
    // Both events are queued before the one frame runs.
    Press(p);
    Release(p);
    Step();
}

void RuntimeFixture::Back() {
    rt().Queue({InputEvent::Kind::BackKey, {}});
    Step();
}

GameObject* FindAnyByPath(const std::string& path) {
    return path.empty() ? nullptr : GameObject::FindAtPath(Runtime::Current().Roots(), path);
}

GameObject* RuntimeFixture::Object(const std::string& path) {
    // FindAnyByPath() asks for the current runtime, so it has to be built before the search.
    rt();
    GameObject* go = FindAnyByPath(path);
    // An EXPECT lets the test run on after a miss, so callers still have to cope with a null
    // result.
    EXPECT_NE(go, nullptr) << "no object at " << path;
    return go;
}

std::vector<DrawItem> RuntimeFixture::DrawnBy(const std::string& path) const {
    std::vector<DrawItem> out;
    for (auto& it : backend.Drawn().items)
        if (it.objectPath == path) out.push_back(it);
    return out;
}

}  // namespace pp
