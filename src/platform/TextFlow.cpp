/*
 * Breaks text into positioned runs and shrinks it until it fits. SplitPlain makes words, Flow lays
 * them out at one size, and Fit repeats Flow at smaller sizes until Fits accepts the result or the
 * floor is reached.
 */
#include "TextFlow.h"

#include <algorithm>

#include "Backend.h"

namespace pp {
namespace detail {

namespace {

constexpr std::string_view kSoftHyphen = "\xC2\xAD";

std::string WithoutSoftHyphens(std::string s) {
    for (size_t at; (at = s.find(kSoftHyphen)) != std::string::npos;) s.erase(at, kSoftHyphen.size());
    return s;
}

// Every run is checked sideways, while height is judged over all lines together. Text without runs
// fits.
bool Fits(const std::vector<TextRun>& runs, const Rect& area, float lineHeight) {
    // Half a pixel of slack: measured widths are sums of fractional advances.
    constexpr float kSlack = 0.5f;
    float top = area.y, bottom = area.y;
    for (const TextRun& r : runs) {
        if (r.rect.x < area.x - kSlack || r.rect.x + r.rect.w > area.x + area.w + kSlack) return false;
        top = std::min(top, r.rect.y);
        bottom = std::max(bottom, r.rect.y + lineHeight);
    }
    return top >= area.y - kSlack && bottom <= area.y + area.h + kSlack;
}

}  // namespace

// Works in two passes: words first get an x relative to their own line, then each line is aligned
// and moved into the area once its width and the number of lines are known.
std::vector<TextRun> Flow(const std::vector<Word>& words, const Rect& area, float size, TextAlign align, FontMetrics& fonts) {
    std::vector<TextRun> runs;
    float lh = fonts.LineHeight(size);
    float space = fonts.TextWidth(" ", size, false);
    std::vector<std::vector<TextRun>> lines(1);
    float x = 0;
    for (const Word& w : words) {
        if (w.newline) {
            lines.emplace_back();
            x = 0;
        }
        std::string rest = w.text;
        bool glue = w.glue;
        // A word with soft hyphens that does not fit where it is breaks at the last of them that
        // leaves its head, with a "-", on this line; the tail goes on to the next.
        while (rest.find(kSoftHyphen) != std::string::npos) {
            const float start = x > 0 ? (glue ? x : x + space) : 0;
            if (start + fonts.TextWidth(WithoutSoftHyphens(rest), size, w.bold) <= area.w) break;
            size_t cut = std::string::npos;
            // The search goes on after a match, so the last hyphen whose head fits wins and the
            // line is filled as far as possible.
            for (size_t at = rest.find(kSoftHyphen); at != std::string::npos; at = rest.find(kSoftHyphen, at + 1))
                if (start + fonts.TextWidth(WithoutSoftHyphens(rest.substr(0, at)) + "-", size, w.bold) <= area.w) cut = at;
            if (cut == std::string::npos) {
                if (x > 0) {  // no head fits after what is on the line: try a line of its own
                    lines.emplace_back();
                    x = 0;
                    glue = false;
                    continue;
                }
                // Breaking here even though the piece is too wide removes one hyphen per turn,
                // which guarantees that the loop ends.
                cut = rest.find(kSoftHyphen);  // not even the first piece fits a line: break there anyway
            }
            const std::string head = WithoutSoftHyphens(rest.substr(0, cut)) + "-";
            const float hw = fonts.TextWidth(head, size, w.bold);
            lines.back().push_back({head, {start, 0, hw, lh}, w.bold, w.link});
            lines.emplace_back();
            x = 0;
            glue = false;
            rest.erase(0, cut + kSoftHyphen.size());
        }
        rest = WithoutSoftHyphens(std::move(rest));
        float ww = fonts.TextWidth(rest, size, w.bold);
        // A word that is alone on its line is not moved, however wide; Fits then reports the
        // overflow and Fit tries a smaller size.
        if (x > 0 && x + space + ww > area.w) {
            lines.emplace_back();
            x = 0;
        }
        // An empty word exists only for its line break, which has been handled above.
        if (rest.empty()) continue;
        float start = x > 0 ? (glue ? x : x + space) : 0;
        lines.back().push_back({rest, {start, 0, ww, lh}, w.bold, w.link});
        x = start + ww;
    }
    float total = static_cast<float>(lines.size()) * lh;
    float y = area.y + (align == TextAlign::Left ? 0 : std::max(0.0f, (area.h - total) / 2));
    if (align == TextAlign::Left) y = area.y;
    for (auto& line : lines) {
        // Runs lie left to right from 0, so the right edge of the last one is the line's width.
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

FittedText Fit(const std::vector<Word>& words, const Rect& area, float size, TextAlign align, FontMetrics& fonts) {
    // A text meant to be 30 gets a floor of 30, so it is never enlarged to the minimum.
    const float floor = std::min(size, kMinFittedSize);
    // A size of 45 is tried as 45, 43, 41 and 40. The layout at the floor is returned whether it
    // fits or not, which ends the loop.
    for (float s = size;; s = std::max(floor, s - kFitStep)) {
        FittedText out{Flow(words, area, s, align, fonts), s};
        if (s <= floor || Fits(out.runs, area, fonts.LineHeight(s))) return out;
    }
}

// The nl flag remembers a line break until the next word carries it. Runs of blanks produce no
// empty words.
std::vector<Word> SplitPlain(const std::string& text, bool bold) {
    std::vector<Word> words;
    std::string cur;
    bool nl = false;
    for (char c : text) {
        if (c == ' ' || c == '\n') {
            if (!cur.empty()) words.push_back({cur, bold, -1, nl}), nl = false;
            cur.clear();
            if (c == '\n') {
                // A second break in a row needs a word of its own: "a\n\nb" becomes a, an empty
                // word and b, the last two each opening a line.
                if (nl) words.push_back({"", bold, -1, true});
                nl = true;
            }
        } else {
            cur += c;
        }
    }
    // A trailing line break still yields an empty word, so the final blank line counts towards the
    // height.
    if (!cur.empty() || nl) words.push_back({cur, bold, -1, nl});
    return words;
}
}  // namespace detail
}  // namespace pp
