#pragma once

#include <functional>

#include "platform/Component.h"
#include "platform/Object.h"

namespace pp {

class GameObject;
template <class C> class TypeBuilder;

// The one question whether ads may be personalised, put to a grown-up once, right after the age
// gate has learnt that the player is one (or on the next launch, when it was never answered).
// Two answers of equal size, colour and weight, nothing chosen beforehand; until one is tapped
// no ad is asked for personalised. The answer is stored with the mark that it was given (AdMob).
class ConsentQuestion : public Component {
public:
    Ref<GameObject> panel;  // shown while asking

    // Whether the question is still to be asked: a grown-up who has not answered it.
    static bool Needed();
    // Shows the question; `then` runs once it is answered.
    void Ask(std::function<void()> then);
    bool Asking() const { return asking_; }
    // The grown-up's answer: true lets the ads be personalised.
    void Answer(bool personalised);

    static void Bind(TypeBuilder<ConsentQuestion>& t);

private:
    bool asking_ = false;
    std::function<void()> then_;
};

}  // namespace pp
