#include "TextFlow.h"

#include <algorithm>

#include "Backend.h"

namespace pp {
namespace detail {

std::vector<TextRun> Flow(const std::vector<Word>& words, const Rect& area, float size, TextAlign align, FontMetrics& fonts) {
    std::vector<TextRun> runs;
    float lh = fonts.LineHeight(size);
    float space = fonts.TextWidth(" ", size, false);
    std::vector<std::vector<TextRun>> lines(1);
    float x = 0;
    for (const Word& w : words) {
        float ww = fonts.TextWidth(w.text, size, w.bold);
        if (w.newline) {
            lines.emplace_back();
            x = 0;
        }
        if (x > 0 && x + space + ww > area.w) {
            lines.emplace_back();
            x = 0;
        }
        if (w.text.empty()) continue;
        float start = x > 0 ? (w.glue ? x : x + space) : 0;
        lines.back().push_back({w.text, {start, 0, ww, lh}, w.bold, w.link});
        x = start + ww;
    }
    float total = static_cast<float>(lines.size()) * lh;
    float y = area.y + (align == TextAlign::Left ? 0 : std::max(0.0f, (area.h - total) / 2));
    if (align == TextAlign::Left) y = area.y;
    for (auto& line : lines) {
        float width = line.empty() ? 0 : line.back().rect.x + line.back().rect.w;
        float off = align == TextAlign::Left ? 0 : align == TextAlign::Right ? area.w - width : (area.w - width) / 2;
        for (auto& r : line) {
            r.rect.x += area.x + off;
            r.rect.y = y;
            runs.push_back(r);
        }
        y += lh;
    }
    return runs;
}

std::vector<Word> SplitPlain(const std::string& text, bool bold) {
    std::vector<Word> words;
    std::string cur;
    bool nl = false;
    for (char c : text) {
        if (c == ' ' || c == '\n') {
            if (!cur.empty()) words.push_back({cur, bold, -1, nl}), nl = false;
            cur.clear();
            if (c == '\n') {
                if (nl) words.push_back({"", bold, -1, true});
                nl = true;
            }
        } else {
            cur += c;
        }
    }
    if (!cur.empty() || nl) words.push_back({cur, bold, -1, nl});
    return words;
}
}  // namespace detail
}  // namespace pp
