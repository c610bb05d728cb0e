/*
 * Plays a click sound at the shared volume when its button is pressed, and adds to the sound
 * manager's click count. Start() wires the button to PlaySound(), which can also be called by name
 * through the registry.
 */
#include "shell/SoundButton.h"

#include <stdexcept>

#include "platform/AudioSource.h"
#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/Registry.h"
#include "shell/SoundManager.h"

namespace pp {

namespace {
// A missing player throws with the object's name, so a wrongly built scene shows up at Start()
// rather than as a silent button.
AudioSource& PlayerOf(const Component& c) {
    auto* player = c.GetComponent<AudioSource>();
    if (!player) throw std::runtime_error("SoundButton on '" + c.gameObject()->Name() + "' has no sound player");
    return *player;
}
}  // namespace

void SoundButton::Start() {
    PlayerOf(*this).SetVolume(SoundManager::SoundVolume());
    auto* button = GetComponent<Button>();
    if (!button) throw std::runtime_error("SoundButton on '" + gameObject()->Name() + "' has no button");
    button->onClick.AddListener("PlaySound", [this] { PlaySound(); });
}

void SoundButton::PlaySound() {
    AudioSource& player = PlayerOf(*this);
    // The volume is read at each click, so slider changes made since the start are honoured.
    player.SetVolume(SoundManager::SoundVolume());
    player.Play();
    // NrClickuri() gives a reference to the shared counter, so clicks from different sound buttons
    // add up in one number.
    ++SoundManager::NrClickuri();
}

void SoundButton::Bind(TypeBuilder<SoundButton>& t) {
    t.Method("PlaySound", &SoundButton::PlaySound);
}

}  // namespace pp
