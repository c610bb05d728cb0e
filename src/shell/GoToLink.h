#pragma once

#include "platform/Component.h"

namespace pp {

// A button that opens one of the game's outbound links, read from the sound manager at the click,
// once a grown-up has passed the gate for that tap.
class GoToLink : public Component {
public:
    enum class Links { More = 0, Rating = 1, Policy = 2 };

    static void Bind(TypeBuilder<GoToLink>& t);

    Links Select = Links::More;

    void Start() override;
    // The maker's page (More) or the privacy page (Policy); any other value opens nothing.
    void OpenLink();
    // This game's page in the store.
    void OpenRateLink();
};

}  // namespace pp
