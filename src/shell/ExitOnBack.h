#pragma once

#include "platform/Component.h"
#include "platform/Object.h"

namespace pp {

class GameObject;

// The screen's answer to the back key, when no panel or dialog over it took the key: it opens the
// exit dialog and hides the banner (the dialog's No brings the banner back). A press while the
// dialog is up opens it again. It sits beside the dialog in the exit dialog's prefab, so every
// screen that has the dialog asks the same way.
class ExitOnBack : public Component {
public:
    static void Bind(TypeBuilder<ExitOnBack>& t);

    Ref<GameObject> Dialog;  // the exit dialog; inactive until the back key asks for it

    bool DialogOpen() const;

    bool OnUnhandledBackKey() override;
    void OnDestroy() override;

private:
    bool hidBanner_ = false;
};

}  // namespace pp
