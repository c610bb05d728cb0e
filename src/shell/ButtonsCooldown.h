#pragma once

#include <algorithm>
#include <vector>

#include "platform/Component.h"
#include "platform/Object.h"

namespace pp {

class GameObject;

// A group of buttons that ignores clicks for `TimeDisabled` seconds after any of them is clicked,
// so a double tap cannot start two actions (two scene changes, two saves).
class ButtonsCooldown : public Component {
public:
    static void Bind(TypeBuilder<ButtonsCooldown>& t);

    std::vector<Ref<GameObject>> Butoane;
    float TimeDisabled = 0.5f;

    void Start() override;
    void Update() override;
    double UpdateDueIn() const override { return enabledO ? kNotDue : std::max(0.0, static_cast<double>(TimeCD)); }
    void CoolDown();
    void Restore();
    bool Cooling() const { return !enabledO; }

private:
    void SetButtonsEnabled(bool on);
    float TimeCD = 0;
    bool enabledO = true;
};

}  // namespace pp
