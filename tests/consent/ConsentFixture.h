#pragma once

#include <algorithm>
#include <string>

#include "../ads/AdsFixture.h"
#include "consent/AgeData.h"
#include "consent/ConsentQuestion.h"
#include "consent/ParentalGate.h"
#include "consent/SettingsMenu.h"
#include "platform/Button.h"
#include "platform/Calendar.h"
#include "platform/Dropdown.h"
#include "platform/RichText.h"
#include "platform/SceneLibrary.h"
#include "platform/Slider.h"
#include "platform/Toggle.h"

namespace pp::test {

inline const std::string kGate = "Canvas/AgeGate";
inline const std::string kAgePanel = kGate + "/AgePanel";
inline const std::string kYear = kAgePanel + "/Card/Year";
inline const std::string kMonth = kAgePanel + "/Card/Month";
inline const std::string kDay = kAgePanel + "/Card/Day";
inline const std::string kOk = kAgePanel + "/Card/OK";
inline const std::string kCancel = kAgePanel + "/Card/Cancel";
inline const std::string kIncorrect = kGate + "/IncorrectPanel";
inline const std::string kMessage = kIncorrect + "/Card/Message";
inline const std::string kIncorrectBack = kIncorrect + "/Card/Back";
inline const std::string kConsentPanel = kGate + "/ConsentPanel";
inline const std::string kConsentYes = kConsentPanel + "/Card/Yes";
inline const std::string kConsentNo = kConsentPanel + "/Card/No";
inline const std::string kPanel = "Canvas/SettingsPanel";
inline const std::string kGear = "Canvas/SettingsButton";
inline const std::string kGrownUps = "Canvas/ParentalGate";
inline const std::string kGrownUpsPanel = kGrownUps + "/Panel";
inline const std::string kGrownUpsCancel = kGrownUpsPanel + "/Cancel";

// A first screen as the start-up scene has it, built from the game's own prefabs: the sound and ad
// managers, and a canvas with the gear, the settings panel, the parental gate and the age gate.
// Every test is a fresh launch on a fresh data folder at a fixed local time; Relaunch starts the
// game again on the same folder.
class ConsentFixture : public AdsFixture {
protected:
    ConsentFixture() {
        scenes = SceneLibrary::FromDirectory(PETALPRESS_SCENE_DIR);
        backend.SetNow({2026, 3, 15, 10, 30, 0, 0});
        backend.assets().AddClip("Sounds/click", 0.2f);
        backend.assets().AddClip("Sounds/melodie-principala", 60);
        backend.assets().AddText(SettingsMenu::kUnderageText, kUnderageText);
        backend.assets().AddText(SettingsMenu::kOverageText, kOverageText);
    }
    static constexpr const char* kUnderageText = "For children: <link=\"https://example.org/kids\">read more</link>.";
    static constexpr const char* kOverageText = "For grown-ups: <link=\"https://example.org/all\">read more</link>.";

    // `gate` adds keys to the gate's instance (such as a cutoff of its own); `before` adds
    // objects to the canvas under the gate, each followed by a comma.
    static std::string GateScene(const std::string& gate = "", const std::string& before = "") {
        return R"({"objects": [
          {"name": "SoundManager", "components": [{"type": "SoundManager"},
             {"type": "AudioSource", "clip": "Sounds/melodie-principala", "loop": true, "playOnAwake": true}]},
          {"name": "AdMob", "components": [
             {"type": "AdMob", "testAds": true, "banner": "AdMob", "interstital": "AdMob", "dontDestroyOnLoad": true},
             {"type": "AdBanner", "blackTex": "Sprites/UI/black"}, {"type": "AdInterstitial"}]},
          {"name": "Canvas", "position": [540, 960], "size": [1080, 1920], "children": [
             {"prefab": "SettingsButton", "components": [{"type": "Button", "onClick": [
                {"target": "Canvas/SettingsPanel", "component": "GameObject", "method": "SetActive", "bool": true}]}]},
             {"prefab": "SettingsPanel"},)" + before + R"(
             {"prefab": "ParentalGate"},
             {"prefab": "AgeGate")" +
               (gate.empty() ? "" : ", " + gate) + "}]}]}";
    }

    void LaunchGame(const std::string& gate = "") {
        const std::string name = "Launch" + std::to_string(++launch_);
        AddScene(name, GateScene(gate));
        Load(name);
        Step();
    }
    // The same data folder, a new process.
    void Restart(const std::string& gate = "") {
        runtime.reset();
        fake = &backend.UseAds(std::make_unique<FakeAds>());
        backend.ClearLog();
        LaunchGame(gate);
    }
    // A first launch again: the stored settings are gone.
    void Reinstall(const std::string& gate = "") {
        runtime.reset();
        Files::Remove(Files::Join(backend.DataFolder(), "settings.json"));
        Restart(gate);
    }

    AgeData* Gate() { return FindAnyByPath(kGate) ? Comp<AgeData>(kGate) : nullptr; }
    bool Shown(const std::string& path) {
        GameObject* go = FindAnyByPath(path);
        return go && go->ActiveInHierarchy() && !go->IsBeingDestroyed();
    }
    void Click(const std::string& path) {
        auto* b = Comp<Button>(path);
        ASSERT_NE(b, nullptr);
        ASSERT_TRUE(b->Usable()) << path << " cannot be pressed";
        b->Press();
        Step();
    }
    // Chooses a date in the dropdowns as a player would, year first.
    void Choose(int year, int month, int day) {
        auto* y = Comp<Dropdown>(kYear);
        auto it = std::find(y->options.begin(), y->options.end(), std::to_string(year));
        ASSERT_NE(it, y->options.end()) << year << " is not offered";
        y->SetValue(static_cast<int>(it - y->options.begin()));
        Comp<Dropdown>(kMonth)->SetValue(month);
        Comp<Dropdown>(kDay)->SetValue(day);
        Step();
    }
    // A finger on the middle of what the object shows.
    void TapOn(const std::string& path) {
        Rect r = Object(path)->ScreenRect();
        Tap({r.x + r.w / 2, r.y + r.h / 2});
    }
    // Through the gate with a birth date or with Cancel, the ad manager started and its first
    // requests answered. A grown-up is then asked about personalised ads and answers `personalised`.
    void Answer(int year, int month, int day, bool personalised = true) {
        Choose(year, month, day);
        Click(kOk);
        if (Shown(kConsentPanel)) Click(personalised ? kConsentYes : kConsentNo);
        Step();
    }
    void AnswerCancel() {
        Click(kCancel);
        Step();
    }
    void OpenSettings() { Click(kGear); }

    // The parental gate of the screen, and a grown-up's answer to it: a tap on each key its
    // question names, where the shuffled pad has put it.
    ParentalGate& GrownUps() { return *Comp<ParentalGate>(kGrownUps); }
    void TapKey(int digit) { TapOn(kGrownUpsPanel + "/Pad/Key" + std::to_string(digit)); }
    void PassGrownUps() {
        ASSERT_TRUE(GrownUps().IsOpen()) << "no question is asked";
        for (int digit : GrownUps().Asked()) TapKey(digit);
    }
    // Three digits, none of them right in its place.
    void AnswerGrownUpsWrongly() {
        ASSERT_TRUE(GrownUps().IsOpen());
        for (int digit : GrownUps().Asked()) TapKey((digit + 1) % 10);
    }

    int StoredInt(const std::string& key) { return rt().Prefs().GetInt(key, -99); }
    // What the settings file on disk holds now, as the next launch would read it.
    SettingsStore OnDisk() { return SettingsStore(Files::Join(backend.DataFolder(), "settings.json"), nullptr); }
    bool Stored(const std::string& key) { return rt().Prefs().HasKey(key); }

    bool Npa(const AdRequest& r) { return r.Extra("npa") != nullptr; }

private:
    int launch_ = 0;
};

}  // namespace pp::test
