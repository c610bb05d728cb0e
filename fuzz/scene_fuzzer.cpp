// The scene loader on any text, over every component type of the game: it either builds a scene
// or throws one SceneLoadError that names the file; nothing else (no crash, no other exception).
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "Require.h"
#include "app/GameTypes.h"
#include "platform/Runtime.h"
#include "platform/SceneLibrary.h"
#include "platform/SceneLoader.h"
#include "platform/testing/MemoryBackend.h"

using pp::fuzz::Require;

namespace {
// Field setters reach the asset store and other services through the running runtime.
std::unique_ptr<pp::MemoryBackend> g_backend;
std::unique_ptr<pp::Runtime> g_runtime;
// The game's own prefabs and screens, so that the shipped scenes among the seeds load whole
// (scripts/fuzz.sh runs from the repository's root).
pp::SceneLibrary g_library;
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    g_backend = std::make_unique<pp::MemoryBackend>();
    g_runtime = std::make_unique<pp::Runtime>(*g_backend, pp::AppInfo{}, pp::SceneLibrary{});
    pp::RegisterGameTypes(g_runtime->Types());
    try {
        g_library = pp::SceneLibrary::FromDirectory("scenes");
    } catch (const std::exception&) {
        // Run from elsewhere: instances of the game's prefabs and names of its screens fail to
        // load, which is fine too.
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    g_backend->ClearLog();  // kept in memory: it would grow with every run
    try {
        auto scene = pp::LoadSceneFromJson(text, "fuzz.json", g_runtime->Types(), g_library);
        Require(scene != nullptr, "a scene or an error");
    } catch (const pp::SceneLoadError& e) {
        std::string message = e.what();
        Require(message.rfind("fuzz.json", 0) == 0, "a load error names the file first");
        Require(message.find('\n') == std::string::npos, "a load error is one line");
    }
    return 0;
}
