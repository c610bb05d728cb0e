#pragma once

#include "platform/Component.h"

namespace pp {

// A figure that shows the current model as she is dressed now, each time it is shown: the small
// picture of her in the question that would take everything off.
class WornFigure : public Component {
public:
    static void Bind(TypeBuilder<WornFigure>& t);
    void Draw();
    void OnEnable() override { Draw(); }
};

}  // namespace pp
