/*
 * Lays out text with bold and link tags, draws it and finds the link under a point. LayOut cuts
 * the shown string into words carrying their bold and link state, then has them fitted to the
 * area. Drawing and hit testing both go through LayOut and LinkSpans, so a change to either
 * affects what is underlined and what can be hit. Layouts are not kept: each call computes its
 * own.
 */
#include "RichText.h"

#include <algorithm>

#include "Backend.h"
#include "GameObject.h"
#include "Registry.h"
#include "Runtime.h"
#include "TextFlow.h"

namespace pp {

RichText::Layout RichText::LayOut(const Rect& area, FontMetrics& fonts) const {
    Layout layout;
    const std::string& text = Shown();
    std::vector<detail::Word> words;
    bool inBold = bold;
    int link = -1;
    size_t i = 0;
    std::string plain;
    bool lastEndedInSpace = true;
    // Turns the pending text into words using the bold and link state of the moment, so it has to
    // run before a tag changes either. In "wor<b>ld</b>" the word "ld" is marked as glued to
    // "wor", because no space or newline separates them. Adjacent tags leave plain empty and so do
    // not disturb that memory.
    auto flush = [&] {
        if (plain.empty()) return;
        bool glueFirst = !lastEndedInSpace && plain.front() != ' ' && plain.front() != '\n';
        bool first = true;
        for (detail::Word w : detail::SplitPlain(plain, inBold)) {
            w.link = link;
            w.glue = first && glueFirst && !w.newline;
            first = false;
            words.push_back(w);
        }
        lastEndedInSpace = plain.back() == ' ' || plain.back() == '\n';
        plain.clear();
    };
    while (i < text.size()) {
        if (text[i] == '<') {
            size_t close = text.find('>', i);
            if (close != std::string::npos) {
                std::string tag = text.substr(i + 1, close - i - 1);
                bool known = true;
                if (tag == "b") { flush(); inBold = true; }
                else if (tag == "/b") { flush(); inBold = bold; }
                else if (tag.rfind("link=", 0) == 0) {
                    flush();
                    std::string id = tag.substr(5);
                    if (id.size() >= 2 && (id.front() == '"' || id.front() == '\'')) id = id.substr(1, id.size() - 2);
                    // Every opening tag gets a new entry, even for a repeated id, so neighbouring
                    // links stay apart in LinkSpans.
                    layout.linkIds.push_back(id);
                    link = static_cast<int>(layout.linkIds.size()) - 1;
                } else if (tag == "/link") { flush(); link = -1; }
                else known = false;
                if (known) {
                    i = close + 1;
                    continue;
                }
            }
        }
        // Unknown tags and stray '<' stay as text. Only one character is taken, so in "a < b
        // <b>c</b>" the real tag is still found.
        plain += text[i++];
    }
    flush();
    detail::FittedText fitted = detail::Fit(words, area, fontSize, alignment, fonts);
    layout.runs = std::move(fitted.runs);
    // The fitted size, not fontSize, goes with these runs; EmitDraw uses it for the text and the
    // underline thickness.
    layout.size = fitted.size;
    return layout;
}

std::vector<RichText::LinkSpan> RichText::LinkSpans(const Layout& layout) {
    std::vector<LinkSpan> spans;
    int last = -1;  // the link of the run before, -1 for plain text
    for (const Run& run : layout.runs) {
        // Joins neighbouring runs of one link on the same line, gap included: runs at x 10, width
        // 30 and x 45, width 20 give width 55. A link broken over two lines yields two spans.
        if (run.link >= 0 && run.link == last && !spans.empty() && spans.back().rect.y == run.rect.y) {
            Rect& r = spans.back().rect;
            r.w = run.rect.x + run.rect.w - r.x;
        } else if (run.link >= 0) {
            spans.push_back({run.rect, run.link});
        }
        last = run.link;
    }
    return spans;
}

// Because spans cover the gaps between words, a point between two words of a link on one line hits
// it too.
std::optional<std::string> RichText::FindLinkAt(Vec2 p) const {
    if (!gameObject()) return std::nullopt;
    auto layout = LayOut(gameObject()->ScreenRect(), Runtime::Current().Platform().Fonts());
    for (const LinkSpan& span : LinkSpans(layout))
        if (span.rect.Contains(p)) return layout.linkIds[static_cast<size_t>(span.link)];
    return std::nullopt;
}

void RichText::EmitDraw(const DrawContext& ctx, DrawList& out) const {
    if (Shown().empty() || !ctx.fonts) return;
    auto layout = LayOut(ctx.rect, *ctx.fonts);
    for (auto& run : layout.runs) {
        DrawItem it = ctx.Item(DrawItem::Kind::Text, run.rect, run.link >= 0 ? linkColor : color);
        it.text = run.text;
        it.fontSize = layout.size;
        it.bold = run.bold;
        it.flipX = false;
        out.items.push_back(std::move(it));
    }
    // Under each link's words on a line, one unbroken line.
    for (const LinkSpan& span : LinkSpans(layout)) {
        Rect under{span.rect.x, span.rect.y + span.rect.h * underlineAt, span.rect.w,
                   std::max(minUnderlineHeight, layout.size * underlineShare)};
        DrawItem line = ctx.Item(DrawItem::Kind::Solid, under, linkColor);
        line.flipX = false;
        out.items.push_back(line);
    }
}

void RichText::Bind(TypeBuilder<RichText>& t) {
    t.Field("text", &RichText::text)
        .Dumped(Dump::Quoted)
        .Setter<std::string>("key", &RichText::SetKey, &RichText::Key)
        .Field("fontSize", &RichText::fontSize)
        .Field("color", &RichText::color)
        .Field("alignment", &RichText::alignment)
        .Field("bold", &RichText::bold)
        .Field("linkColor", &RichText::linkColor)
        .Field("underlineAt", &RichText::underlineAt)
        .Field("underlineShare", &RichText::underlineShare)
        .Field("minUnderlineHeight", &RichText::minUnderlineHeight);
}

}  // namespace pp
