#include "consent/AfterAgeGate.h"

#include "consent/AgeData.h"
#include "platform/Registry.h"
#include "platform/Runtime.h"

namespace pp {

void AfterAgeGate::Update() {
    if (done_ || AgeData::IsActive()) return;
    // NOTE: the gate removes its own object when it is done; until it is gone it may still ask.
    if (FindObjectOfType<AgeData>()) return;
    done_ = true;
    onDone.Invoke();
}

double AfterAgeGate::UpdateDueIn() const {
    if (done_ || AgeData::IsActive() || FindObjectOfType<AgeData>()) return kNotDue;
    return 0;
}

void AfterAgeGate::Bind(TypeBuilder<AfterAgeGate>& t) { t.Field("onDone", &AfterAgeGate::onDone); }

}  // namespace pp
