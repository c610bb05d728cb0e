#pragma once

#include "platform/Component.h"

namespace pp {

// The gentle answer to something the child asked the game to keep that it could not keep (a
// magazine saved or thrown away, a picture, a magazine kept as a picture): a small cloud pops up
// on whatever screen is showing and the voice says "Oops, I couldn't keep that. Let's try
// again!". The cloud takes no taps, so the button the child pressed stays ready for another go;
// it goes again by itself. Its object holds the cloud's picture and an Animator state "Pop" that
// ends inactive; the component sits on the cloud's parent, which stays active.
class OopsCloud : public Component {
public:
    static void Bind(TypeBuilder<OopsCloud>& t);

    Ref<GameObject> Cloud;
    std::string line = "voice.oops";

    void Show();
    void Start() override;
    void OnDestroy() override;

private:
    int listening_ = 0;
};

}  // namespace pp
