#pragma once

#include "platform/Component.h"
#include "platform/Object.h"

namespace pp {

class GameObject;
template <class C> class TypeBuilder;

// Sees a language chosen before its files are here (a browser fetches a language only when it
// is chosen) through: asks after the files every frame while they come, and once they are here
// the whole game changes language at once and the choice is kept. A choice whose files cannot
// come (offline, never fetched) is dropped, the old language stays, and `Cloud` pops up (a
// picture with a line under it, an Animator state "Pop" that ends inactive) to say so. Its object
// stays active on every screen, so a choice made just before a change of screen still arrives.
class LanguageWait : public Component {
public:
    static void Bind(TypeBuilder<LanguageWait>& t);

    Ref<GameObject> Cloud;

    // Pops the cloud up (as a dropped choice does; a script may call it to look at it).
    void Show();
    void Start() override;
    void Update() override;
    double UpdateDueIn() const override;

private:
    int cannotComeSeen_ = 0;
};

}  // namespace pp
