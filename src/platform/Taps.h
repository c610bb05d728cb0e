#pragma once

namespace pp::Input {

// Presses of this run so far, wherever they landed (a tap on nothing counts too): what a hint for
// a child who has stopped tapping waits on.
int Taps();
void CountTap();

}  // namespace pp::Input
