#include "shell/LanguageWait.h"

#include "platform/Animator.h"
#include "platform/GameObject.h"
#include "platform/Language.h"
#include "platform/Registry.h"
#include "platform/Settings.h"

namespace pp {

// A choice dropped before this screen came up was said on the screen it was made on.
void LanguageWait::Start() { cannotComeSeen_ = Language::CannotComeCount(); }

void LanguageWait::Update() {
    if (Language::Poll() == Language::Wait::Applied) Settings::Save();
    if (Language::CannotComeCount() != cannotComeSeen_) {
        cannotComeSeen_ = Language::CannotComeCount();
        Show();
    }
}

// Every frame while a language is held (its bar moves, and it is spoken the frame its files are
// here); a still screen otherwise asks for no frame.
double LanguageWait::UpdateDueIn() const {
    return !Language::Held().empty() || Language::CannotComeCount() != cannotComeSeen_ ? 0 : kNotDue;
}

void LanguageWait::Show() {
    GameObject* cloud = Cloud.Get();
    if (!cloud) return;
    cloud->SetActive(true);
    if (auto* anim = cloud->GetComponent<Animator>(); anim && anim->states.count("Pop")) anim->Play("Pop");
}

void LanguageWait::Bind(TypeBuilder<LanguageWait>& t) {
    t.Field("Cloud", &LanguageWait::Cloud).Method("Show", &LanguageWait::Show);
}

}  // namespace pp
