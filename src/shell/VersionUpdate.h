#pragma once

#include "platform/Component.h"

namespace pp {

// The version label: "V:" and the version in development builds; gone in release builds.
class VersionUpdate : public Component {
public:
    void Start() override;
};

}  // namespace pp
