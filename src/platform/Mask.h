#pragma once

#include "Component.h"

namespace pp {

// Clips the drawing and the presses of everything below its object to the object's rectangle.
class Mask : public Component {};

}  // namespace pp
