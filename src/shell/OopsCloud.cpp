/*
 * Listens for reported mishaps from Start() to OnDestroy() and answers those not about settings
 * with a pop-up and a spoken line.
 */
#include "shell/OopsCloud.h"

#include "platform/Animator.h"
#include "platform/GameObject.h"
#include "platform/Mishaps.h"
#include "platform/Registry.h"
#include "platform/Runtime.h"
#include "platform/Voice.h"

namespace pp {

void OopsCloud::Start() {
    Ref<OopsCloud> self(this);
    listening_ = Runtime::Current().Failures().Listen([self](const Mishap& m) {
        // The settings are written for the grown-ups' choices, never at a child's tap.
        if (m.kind == Mishap::Kind::Settings) return;
        // The listener holds a reference rather than `this`, so a report arriving after the
        // component is gone does nothing.
        if (OopsCloud* cloud = self.Get()) cloud->Show();
    });
}

void OopsCloud::OnDestroy() {
    // The runtime may already be gone at shutdown, and asking for the current one would then have
    // no answer.
    if (listening_ && Runtime::Exists()) Runtime::Current().Failures().Forget(listening_);
    listening_ = 0;
}

void OopsCloud::Show() {
    if (GameObject* cloud = Cloud.Get()) {
        cloud->SetActive(true);
        if (auto* anim = cloud->GetComponent<Animator>(); anim && anim->states.count("Pop")) anim->Play("Pop");
    }
    // Outside the check, so the line is spoken even when no cloud is set.
    Voice::Say(line);
}

void OopsCloud::Bind(TypeBuilder<OopsCloud>& t) {
    t.Field("Cloud", &OopsCloud::Cloud).Field("line", &OopsCloud::line).Method("Show", &OopsCloud::Show);
}

}  // namespace pp
