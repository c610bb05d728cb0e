#pragma once

#include <string_view>

namespace pp {

// The deepest nesting of lists and objects in raw JSON text, not counting brackets inside
// strings; it stops counting once past `limit`. Checked before parsing: the JSON library builds,
// copies and prints documents recursively, one stack frame per level.
inline int JsonNestingDepth(std::string_view text, int limit) {
    int depth = 0, deepest = 0;
    bool inString = false, escaped = false;
    for (char c : text) {
        if (inString) {
            if (escaped) escaped = false;
            else if (c == '\\') escaped = true;
            else if (c == '"') inString = false;
            continue;
        }
        switch (c) {
            case '"': inString = true; break;
            case '[':
            case '{':
                if (++depth > deepest) deepest = depth;
                if (deepest > limit) return deepest;
                break;
            case ']':
            case '}':
                if (depth > 0) --depth;
                break;
            default: break;
        }
    }
    return deepest;
}

}  // namespace pp
