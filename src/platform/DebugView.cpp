#include "DebugView.h"

#include <cstdio>

#include "Backend.h"
#include "Button.h"
#include "DrawContext.h"
#include "Dropdown.h"
#include "GameObject.h"
#include "Image.h"
#include "Mask.h"
#include "Slider.h"
#include "Text.h"
#include "Toggle.h"

namespace pp::DebugView {

namespace {

std::string Number(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", static_cast<double>(v));
    return buf;
}

// A text as one short line: line breaks shown as spaces, long texts cut.
std::string Excerpt(const std::string& text) {
    std::string out;
    for (char ch : text) out += ch == '\n' ? ' ' : ch;
    if (out.size() > 60) {
        size_t cut = 57;
        while (cut > 0 && (static_cast<unsigned char>(out[cut]) & 0xC0) == 0x80) --cut;  // not inside a character
        out = out.substr(0, cut) + "...";
    }
    return "\"" + out + "\"";
}

// NOTE: built by appending pieces: GCC 12 at -O2 reports a false overlap (-Werror=restrict) in
// "literal" + std::string&& once inlined here.
template <class... Piece> void Add(std::string& out, const Piece&... pieces) { (out.append(pieces), ...); }

std::string Describe(const Component& c) {
    std::string out = c.TypeName();
    if (!c.Enabled()) out += " (off)";
    if (auto* img = dynamic_cast<const Image*>(&c); img && !img->sprite.Empty()) Add(out, " ", img->sprite.path);
    if (auto* t = dynamic_cast<const Text*>(&c); t && !t->text.empty()) Add(out, " ", Excerpt(t->text));
    if (auto* d = dynamic_cast<const Dropdown*>(&c)) {
        if (!d->interactable) out += " (not interactable)";
        if (d->Value() >= 0 && d->Value() < static_cast<int>(d->options.size()))
            Add(out, " ", Excerpt(d->options[static_cast<size_t>(d->Value())]));
        Add(out, " (entry ", std::to_string(d->Value()), " of ", std::to_string(d->options.size()), ")");
    }
    if (auto* t = dynamic_cast<const Toggle*>(&c))
        Add(out, t->IsOn() ? " on" : " off", t->interactable ? "" : " (not interactable)");
    if (auto* sl = dynamic_cast<const Slider*>(&c))
        Add(out, " ", Number(sl->Value()), sl->interactable ? "" : " (not interactable)");
    if (auto* b = dynamic_cast<const Button*>(&c)) {
        if (!b->interactable) out += " (not interactable)";
        for (const auto& l : b->onClick.Listeners()) {
            Add(out, " -> ", l.method);
            if (std::string arg = CallArgText(l.arg); !arg.empty()) Add(out, "(", arg, ")");
        }
    }
    return out;
}

void Dump(const GameObject* go, int depth, bool parentActive, std::string& out) {
    bool active = parentActive && go->ActiveSelf();
    Rect r = go->ScreenRect();
    out += std::string(static_cast<size_t>(depth) * 2, ' ') + go->Path();
    out += go->ActiveSelf() ? (active ? "  active" : "  (parent inactive)") : "  inactive";
    out += "  at " + Number(r.x) + "," + Number(r.y) + " " + Number(r.w) + "x" + Number(r.h);
    for (const Component* c : go->Components()) out += "  [" + Describe(*c) + "]";
    out += "\n";
    for (int i = 0; i < go->ChildCount(); ++i) Dump(go->GetChild(i), depth + 1, active, out);
}

// Each element's outline and its path, one path step a line, kept inside its own rectangle and
// inside any mask above it, as presses are.
void Outline(GameObject* go, bool clipped, Rect clip, FontMetrics& fonts, DrawList& out) {
    if (!go->ActiveSelf() || go->IsBeingDestroyed()) return;
    Rect r = go->ScreenRect();
    if (go->GetComponent<Mask>()) {
        clip = clipped ? clip.Intersect(r) : r;
        clipped = true;
    }
    for (Component* c : go->Components()) {
        auto* s = dynamic_cast<Selectable*>(c);
        if (!s || !s->Enabled()) continue;
        Color line = s->interactable ? Color{1, 0.1f, 0.5f, 0.9f} : Color{0.5f, 0.5f, 0.5f, 0.9f};
        DrawContext ctx;
        ctx.objectPath = "#debug";
        ctx.clipped = true;
        ctx.clip = clipped ? clip.Intersect(r) : r;
        const float t = 4;
        for (Rect edge : {Rect{r.x, r.y, r.w, t}, Rect{r.x, r.y + r.h - t, r.w, t}, Rect{r.x, r.y, t, r.h},
                          Rect{r.x + r.w - t, r.y, t, r.h}})
            out.items.push_back(ctx.Item(DrawItem::Kind::Solid, edge, line));
        std::string path = go->Path();
        float y = r.y + t;
        const float size = 20;
        for (size_t start = 0; start <= path.size();) {
            size_t slash = path.find('/', start);
            std::string step = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
            DrawItem label = ctx.Item(DrawItem::Kind::Text, {}, line);
            label.text = slash == std::string::npos ? step : step + "/";
            label.fontSize = size;
            label.rect = {r.x + t + 2, y, fonts.TextWidth(label.text, size, false), fonts.LineHeight(size)};
            out.items.push_back(std::move(label));
            y += fonts.LineHeight(size);
            if (slash == std::string::npos) break;
            start = slash + 1;
        }
        break;
    }
    for (int i = 0; i < go->ChildCount(); ++i) Outline(go->GetChild(i), clipped, clip, fonts, out);
}

}  // namespace

std::string DumpTree(const std::vector<GameObject*>& roots) {
    std::string out;
    for (const GameObject* root : roots) Dump(root, 0, true, out);
    return out;
}

void AppendHitRects(const std::vector<GameObject*>& roots, FontMetrics& fonts, DrawList& out) {
    for (GameObject* root : roots) Outline(root, false, {}, fonts, out);
}

}  // namespace pp::DebugView
