/*
 * Runs the three boxes as one coroutine, pausing between steps. Text1 has to be showing already,
 * since nothing here activates it.
 */
#include "shell/TextBoxes.h"

#include "platform/Animator.h"
#include "platform/GameObject.h"
#include "platform/Registry.h"

namespace pp {

namespace {
void PlayClose(const Ref<GameObject>& box) {
    if (auto* anim = box->GetComponent<Animator>()) anim->Play("TextClose");
}
}  // namespace

Routine TextBoxes::RunText() {
    co_await WaitForSeconds{Timer};
    PlayClose(Text1);
    // The box stays active while its closing animation runs. With Timer at 3, Text2 appears after
    // 3.8 seconds and Text3 after 7.6.
    co_await WaitForSeconds{kCloseSeconds};
    Text1->SetActive(false);
    Text2->SetActive(true);
    co_await WaitForSeconds{Timer};
    PlayClose(Text2);
    co_await WaitForSeconds{kCloseSeconds};
    Text2->SetActive(false);
    Text3->SetActive(true);
    co_await WaitForSeconds{Timer};
}

void TextBoxes::Bind(TypeBuilder<TextBoxes>& t) {
    t.Field("Text1", &TextBoxes::Text1).Field("Text2", &TextBoxes::Text2).Field("Text3", &TextBoxes::Text3).Field("Timer", &TextBoxes::Timer);
}

}  // namespace pp
