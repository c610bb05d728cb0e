/*
 * Keeps a button's picture in step with one of two shared switches, music or effects, chosen by
 * the effects flag. Awake draws the switch as it stands, Start hooks up the tap, and each tap
 * flips the switch in SoundManager, redraws from the new value and passes the change on to the
 * sound.
 */
#include "shell/SoundControl.h"

#include <stdexcept>

#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Registry.h"
#include "platform/Voice.h"
#include "shell/SoundManager.h"

namespace pp {

void SoundControl::Awake() { UpdateEffect(); }

void SoundControl::Start() {
    auto* button = GetComponent<Button>();
    if (!button) throw std::runtime_error("SoundControl on '" + gameObject()->Name() + "' has no button");
    button->onClick.AddListener("ChangeSound", [this] { ChangeSound(); });
}

void SoundControl::Show(const Sprite& picture) {
    auto* image = GetComponent<Image>();
    if (!image) throw std::runtime_error("SoundControl on '" + gameObject()->Name() + "' has no image");
    image->sprite = picture;
}

void SoundControl::UpdateEffect() {
    const bool on = effects ? SoundManager::efxSoundOn() : SoundManager::SoundOn();
    Show(on ? SoundOn : SoundOff);
}

void SoundControl::ChangeSound() {
    if (effects) {
        SoundManager::efxSoundOn() = !SoundManager::efxSoundOn();
        Show(SoundManager::efxSoundOn() ? SoundOn : SoundOff);
        // Called only on the way to off; switching the effects back on starts nothing.
        if (!SoundManager::efxSoundOn()) Voice::Hush();
        return;
    }
    SoundManager::SoundOn() = !SoundManager::SoundOn();
    Show(SoundManager::SoundOn() ? SoundOn : SoundOff);
    // Must follow the flip: SoundManager::ChangeSound reads the switch to choose the music's
    // volume.
    SoundManager::ChangeSound();
}

void SoundControl::Bind(TypeBuilder<SoundControl>& t) {
    t.Field("effects", &SoundControl::effects)
        .Field("SoundOn", &SoundControl::SoundOn)
        .Field("SoundOff", &SoundControl::SoundOff)
        .Method("ChangeSound", &SoundControl::ChangeSound)
        .Method("UpdateEffect", &SoundControl::UpdateEffect);
}

}  // namespace pp
