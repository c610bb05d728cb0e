#pragma once

#include <string>

#include "Component.h"

namespace pp {

// Says its line (a voice key) each time its object shows, and again through the "Say" operation
// (a bubble tapped); hiding the object cuts the line off if it is still being said.
class SpokenLine : public Component {
public:
    std::string line;
    bool sayOnShow = true;

    static void Bind(TypeBuilder<SpokenLine>& t);
    void Say();
    void OnEnable() override {
        if (sayOnShow) Say();
    }
    void OnDisable() override;
};

}  // namespace pp
