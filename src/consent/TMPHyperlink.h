#pragma once

#include "platform/Component.h"
#include "platform/Object.h"

namespace pp {

class RichText;
class ScrollView;
template <class C> class TypeBuilder;

// Makes the links of the rich text on its own object clickable: a tap on a link hands the link's
// id to the platform as a URL to open (web addresses only) once a grown-up has passed the gate; a
// tap on plain text does nothing.
// Inside a ScrollView a drag over the text scrolls it and opens nothing.
class TMPHyperlink : public Component {
public:
    Ref<RichText> text;  // found on the object when the component is created

    static void Bind(TypeBuilder<TMPHyperlink>& t);
    void Awake() override;
    bool ReceivesPointer() const override { return true; }
    void OnPointerDown(Vec2 screen) override;
    void OnPointerDrag(Vec2 screen) override;
    void OnPointerClick(Vec2 pressScreen) override;

private:
    ScrollView* EnclosingView() const;
};

}  // namespace pp
