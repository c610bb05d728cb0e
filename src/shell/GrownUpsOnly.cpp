#include "shell/GrownUpsOnly.h"

#include "platform/Registry.h"
#include "shell/WayOutGate.h"

namespace pp {

void GrownUpsOnly::Ask() {
    Ref<GrownUpsOnly> self(this);
    WayOutGate::Ask([self] {
        // The button may be gone by the time a grown-up answers (its screen was left).
        if (GrownUpsOnly* me = self.Get()) me->onPassed.Invoke();
    });
}

void GrownUpsOnly::Bind(TypeBuilder<GrownUpsOnly>& t) {
    t.Field("onPassed", &GrownUpsOnly::onPassed).Method("Ask", &GrownUpsOnly::Ask);
}

}  // namespace pp
