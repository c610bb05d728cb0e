#pragma once

#include <string>
#include <vector>

#include "DrawList.h"

namespace pp {

class FontMetrics;
class GameObject;

// Aids for writing scripts and tests by looking rather than by reading scene data.
namespace DebugView {

// The loaded scene tree, one object a line: its path, whether it is active, its screen rectangle,
// and its components, each with the fields its registration marks as shown (Dumped): the picture
// an image shows, the operations a button calls, what a text says.
std::string DumpTree(const std::vector<GameObject*>& roots);

// Outlines every element a press can reach, with its path, over the frame (--debug-overlay).
void AppendHitRects(const std::vector<GameObject*>& roots, FontMetrics& fonts, DrawList& out);

}  // namespace DebugView
}  // namespace pp
