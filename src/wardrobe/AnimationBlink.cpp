#include "wardrobe/AnimationBlink.h"

#include <cmath>
#include <stdexcept>

#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Registry.h"

namespace pp {

void AnimationBlink::Update() {
    if (Ung < 360)
        Ung += 0.1f;
    else
        Ung = 0;
    Gr = (std::sin(Ung) + 1.0f) * 0.5f;
    auto* image = GetComponent<Image>();
    if (!image) throw std::runtime_error("AnimationBlink on '" + gameObject()->Name() + "' has no image");
    image->color.a = Gr;
}

void AnimationBlink::Bind(TypeBuilder<AnimationBlink>& t) {
    t.Field("Ung", &AnimationBlink::Ung).Field("Gr", &AnimationBlink::Gr);
}

}  // namespace pp
