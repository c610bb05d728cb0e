#include "shell/ExitOnBack.h"

#include "ads/BannerAddControl.h"
#include "platform/GameObject.h"
#include "platform/Registry.h"

namespace pp {

bool ExitOnBack::DialogOpen() const {
    GameObject* dialog = Dialog.Get();
    return dialog && dialog->ActiveInHierarchy();
}

bool ExitOnBack::OnUnhandledBackKey() {
    // A screen without its dialog gives the key nothing to do.
    GameObject* dialog = Dialog.Get();
    if (!dialog) return false;
    dialog->SetActive(true);
    BannerAddControl::HideBanner2();
    hidBanner_ = true;
    return true;
}

void ExitOnBack::OnDestroy() {
    // NOTE: a change of screen takes the dialog away while it is up when the back key came during
    // the change. Nobody answers it then, so the banner it hid comes back here.
    GameObject* dialog = Dialog.Get();
    if (hidBanner_ && dialog && dialog->ActiveSelf()) BannerAddControl::ShowBanner2();
}

void ExitOnBack::Bind(TypeBuilder<ExitOnBack>& t) { t.Field("Dialog", &ExitOnBack::Dialog); }

}  // namespace pp
