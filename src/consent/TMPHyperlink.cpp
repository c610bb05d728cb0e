#include "consent/TMPHyperlink.h"

#include "platform/GameObject.h"
#include "platform/Registry.h"
#include "platform/RichText.h"
#include "platform/Runtime.h"
#include "platform/ScrollView.h"
#include "shell/WayOutGate.h"

namespace pp {

void TMPHyperlink::Awake() { text = GetComponent<RichText>(); }

ScrollView* TMPHyperlink::EnclosingView() const {
    for (GameObject* go = gameObject()->Parent(); go; go = go->Parent())
        if (auto* view = go->GetComponent<ScrollView>(); view && view->Enabled()) return view;
    return nullptr;
}

void TMPHyperlink::OnPointerDown(Vec2 p) {
    if (ScrollView* view = EnclosingView()) view->Press(p);
}

void TMPHyperlink::OnPointerDrag(Vec2 p) {
    if (ScrollView* view = EnclosingView()) view->Drag(p);
}

void TMPHyperlink::OnPointerClick(Vec2 press) {
    if (ScrollView* view = EnclosingView(); view && view->DraggedSincePress()) return;
    RichText* rich = text.Get();
    if (!rich) return;
    // NOTE: the text may have scrolled under a still finger; the link is looked up where the press
    // began, over the text as it lies now.
    if (std::optional<std::string> url = rich->FindLinkAt(press)) WayOutGate::OpenLink(*url);
}

void TMPHyperlink::Bind(TypeBuilder<TMPHyperlink>& t) { t.Field("text", &TMPHyperlink::text); }

}  // namespace pp
