/*
 * Shows the consent panel, takes one answer, records it through AdMob and then runs the
 * continuation handed to Ask.
 */
#include "consent/ConsentQuestion.h"

#include "ads/AdMob.h"
#include "ads/AgeStatus.h"
#include "platform/GameObject.h"
#include "platform/Registry.h"
#include "platform/Runtime.h"

namespace pp {

bool ConsentQuestion::Needed() { return !Service<AgeStatus>().IsUnderage && !AdMob::AdConsentAnswered(); }

void ConsentQuestion::Ask(std::function<void()> then) {
    asking_ = true;
    then_ = std::move(then);
    if (GameObject* p = panel.Get()) p->SetActive(true);
}

void ConsentQuestion::Answer(bool personalised) {
    // A second tap, or one before Ask, is ignored, so each question records one answer and
    // continues once.
    if (!asking_) return;
    asking_ = false;
    // An underage user never has consent, whatever is tapped.
    AdMob::AnswerAdConsent(personalised && !Service<AgeStatus>().IsUnderage);
    Debug::Log(personalised ? "Personalised ads: yes" : "Personalised ads: no");
    if (GameObject* p = panel.Get()) p->SetActive(false);
    // Moved out and cleared before the call, because the continuation may ask again or destroy
    // objects.
    std::function<void()> then = std::move(then_);
    then_ = nullptr;
    if (then) then();
}

void ConsentQuestion::Bind(TypeBuilder<ConsentQuestion>& t) {
    t.Field("panel", &ConsentQuestion::panel).Method("Answer", &ConsentQuestion::Answer);
}

}  // namespace pp
