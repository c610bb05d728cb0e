#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../GameObject.h"
#include "../Runtime.h"
#include "MemoryBackend.h"

namespace pp {

// A runtime on the in-memory backend at a fixed frame time, for behaviour tests:
//   AddScene("Dress", json); Load("Dress"); Step(); Tap({x, y}); Object("Canvas/Figure") ...
class RuntimeFixture : public ::testing::Test {
protected:
    static constexpr double kDt = 1.0 / 24.0;

    RuntimeFixture();
    ~RuntimeFixture() override;

    // Builds the runtime on first use, with the scenes added so far.
    Runtime& rt();
    void AddScene(const std::string& name, const std::string& json);
    void AddScene(int number, const std::string& name, const std::string& json);
    void AddPrefab(const std::string& name, const std::string& json);
    void Load(const std::string& name);  // swaps at once
    void Step(int frames = 1, double dt = kDt);
    void StepSeconds(double seconds, double dt = kDt);  // whole frames until at least this much time
    void Tap(Vec2 screen);
    void Press(Vec2 screen);
    void Release(Vec2 screen);
    void Back();

    GameObject* Object(const std::string& path);  // any object at the path, active or not; fails the test if absent
    template <class T>
    T* Comp(const std::string& path) {
        GameObject* go = Object(path);
        T* c = go ? go->GetComponent<T>() : nullptr;
        EXPECT_NE(c, nullptr) << "no such component on " << path;
        return c;
    }
    // What the last drawn frame shows of one object.
    std::vector<DrawItem> DrawnBy(const std::string& path) const;

    MemoryBackend backend;
    AppInfo app;
    SceneLibrary scenes;
    // Registers the component types the test's scenes name, when the runtime is made (the runtime's
    // own elements are always there). Game fixtures set RegisterGameTypes.
    std::function<void(Registry&)> types;
    std::unique_ptr<Runtime> runtime;
};

// Finds an object by path among every loaded scene, active or not.
GameObject* FindAnyByPath(const std::string& path);

}  // namespace pp
