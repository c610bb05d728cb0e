/*
 * Wires a panel's Yes and No buttons at Start() according to its flags, and links two sliders to
 * the sound manager's volumes. Start() copies the volumes into the sliders of a panel named
 * "Settings"; the Change methods carry slider values back to the sound manager and the settings.
 */
#include "shell/CloseApp.h"

#include "ads/BannerAddControl.h"
#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/Registry.h"
#include "platform/Runtime.h"
#include "platform/Settings.h"
#include "platform/Slider.h"
#include "shell/SoundManager.h"

namespace pp {

namespace {
// Null for an unset reference as well as for an object without a Button, so callers need one
// check.
Button* ButtonOf(const Ref<GameObject>& go) { return go ? go->GetComponent<Button>() : nullptr; }

// The slider sits on a grandchild: the given child of the panel's first child. A gap at either
// level gives null.
Slider* SliderAt(GameObject* panel, int child) {
    GameObject* page = panel->GetChild(0);
    GameObject* holder = page ? page->GetChild(child) : nullptr;
    return holder ? holder->GetComponent<Slider>() : nullptr;
}
}  // namespace

void CloseApp::Start() {
    // The two flags are tested separately, so with both set a click on Yes runs both YesRate and
    // YesF. `CloseAppA` starts as true, so a panel that should just record the rating has to turn
    // it off.
    if (RateApp)
        if (Button* yes = ButtonOf(Yes)) yes->onClick.AddListener("YesRate", [this] { YesRate(); });
    if (gameObject()->Name() == "Settings") {
        SliderSound = SliderAt(gameObject(), 1);
        SliderMusic = SliderAt(gameObject(), 2);
        // NOTE: without notifying: showing the volumes must not apply them (a music switch that is
        // off would come back on).
        if (SliderSound) SliderSound->SetValueWithoutNotify(SoundManager::SoundVolume());
        if (SliderMusic) SliderMusic->SetValueWithoutNotify(SoundManager::MusicVolume());
    }
    if (CloseAppA)
        if (Button* yes = ButtonOf(Yes)) yes->onClick.AddListener("YesF", [this] { YesF(); });
    if (Button* no = ButtonOf(No)) no->onClick.AddListener("NoF", [this] { NoF(); });
}

void CloseApp::YesF() { Application::Exit(); }

void CloseApp::YesRate() {
    // The mark is stored and saved before the panel closes.
    Settings::SetInt(kRateKey, 1);
    Settings::Save();
    gameObject()->SetActive(false);
}

void CloseApp::NoF() {
    gameObject()->SetActive(false);
    BannerAddControl::ShowBanner2();
}

void CloseApp::ChangeMusicVolume() {
    // The shared volume is written first, because the call after it takes no argument and the new
    // value reaches the sound manager through that variable.
    SoundManager::MusicVolume() = SliderMusic->Value();
    SoundManager::ChangeMusicVolume();
    Settings::SetFloat("MusicVolume", SoundManager::MusicVolume());
}

void CloseApp::ChangeSoundVolume() {
    // No apply step follows here: SoundButton reads this volume again at each click.
    SoundManager::SoundVolume() = SliderSound->Value();
    Settings::SetFloat("SoundVolume", SoundManager::SoundVolume());
}

void CloseApp::Bind(TypeBuilder<CloseApp>& t) {
    t.Field("Yes", &CloseApp::Yes)
        .Field("No", &CloseApp::No)
        .Field("CloseAppA", &CloseApp::CloseAppA)
        .Field("RateApp", &CloseApp::RateApp)
        .Field("SliderMusic", &CloseApp::SliderMusic)
        .Field("SliderSound", &CloseApp::SliderSound)
        .Method("YesF", &CloseApp::YesF)
        .Method("YesRate", &CloseApp::YesRate)
        .Method("NoF", &CloseApp::NoF)
        .Method("ChangeMusicVolume", &CloseApp::ChangeMusicVolume)
        .Method("ChangeSoundVolume", &CloseApp::ChangeSoundVolume);
}

}  // namespace pp
