/*
 * Decides once, in Start, between writing the version into the object's Text and switching the
 * whole object off.
 */
#include "shell/VersionUpdate.h"

#include "platform/GameObject.h"
#include "platform/Runtime.h"
#include "platform/Text.h"

namespace pp {

void VersionUpdate::Start() {
    if (!Application::IsDevelopmentBuild()) {
        gameObject()->SetActive(false);
        return;
    }
    if (auto* text = GetComponent<Text>()) text->text = "V:" + Application::Version();
}

}  // namespace pp
