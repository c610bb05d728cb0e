/*
 * Puts the sound components into the shared registry under the names scene data uses, with the
 * fields and methods that can be set or called by name.
 */
#include "shell/ShellTypes.h"

#include "platform/Registry.h"
#include "shell/SoundButton.h"
#include "shell/SoundControl.h"
#include "shell/SoundManager.h"

namespace pp {

void RegisterShellTypes() {
    auto& r = Registry::Instance();
    // SoundManager stands for the whole group: once it is found, a repeated call registers nothing
    // again.
    if (r.Find("SoundManager")) return;
    r.Type<SoundManager>("SoundManager");
    r.Type<SoundControl>("SoundControl")
        .Field("effects", &SoundControl::effects)
        .Field("SoundOn", &SoundControl::SoundOn)
        .Field("SoundOff", &SoundControl::SoundOff)
        .Method("ChangeSound", &SoundControl::ChangeSound)
        .Method("UpdateEffect", &SoundControl::UpdateEffect);
    r.Type<SoundButton>("SoundButton").Method("PlaySound", &SoundButton::PlaySound);
}

}  // namespace pp
