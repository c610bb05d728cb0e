#pragma once

#include "platform/Component.h"
#include "platform/Event.h"

namespace pp {

template <class C> class TypeBuilder;

// A button's way to something for grown-ups only (the privacy settings): its wired calls run once
// a grown-up has passed the gate, once for each tap; a child's tap, a wrong answer or Cancel run
// nothing. The button calls Ask; what it leads to is wired to onPassed.
class GrownUpsOnly : public Component {
public:
    Event<> onPassed;

    void Ask();

    static void Bind(TypeBuilder<GrownUpsOnly>& t);
};

}  // namespace pp
