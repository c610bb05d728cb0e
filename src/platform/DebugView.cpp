/*
 * Shows a tree of scene objects to a developer in two ways, each a walk from the roots with
 * parents before children. DumpTree writes one indented line per object, inactive ones included,
 * with its place, its components and the fields their types marked for dumping. AppendHitRects
 * adds draw items instead, outlining the selectable elements of active objects. Both walks hand
 * state down by value, the parent's activity in one and the mask's clip in the other, so a branch
 * cannot affect its siblings.
 */
#include "DebugView.h"

#include <cstdio>

#include <nlohmann/json.hpp>

#include "Backend.h"
#include "DrawContext.h"
#include "GameObject.h"
#include "Mask.h"
#include "Registry.h"
#include "Runtime.h"
#include "Selectable.h"

namespace pp::DebugView {

namespace {

using nlohmann::json;

// %g drops trailing zeros, so 12.5 is written as "12.5" and 40 as "40".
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
        // 57 bytes and the three dots make 60, the longest text shown whole; the quotes come on
        // top.
        size_t cut = 57;
        while (cut > 0 && (static_cast<unsigned char>(out[cut]) & 0xC0) == 0x80) --cut;  // not inside a character
        out = out.substr(0, cut) + "...";
    }
    return "\"" + out + "\"";
}

// One field as its type asks dump-tree to show it, read through the registry.
std::string Shown(const TypeInfo& type, const Component& c, const DumpedField& d) {
    json v;
    // A field that cannot be read adds nothing to the line.
    if (!type.Get(c, d.field, v)) return {};
    switch (d.how) {
        case Dump::Plain:
            if (v.is_boolean()) return v.get<bool>() ? " on" : " off";
            // Integers are asked for first because is_number is true for them too, and a float
            // would lose digits of large ones.
            if (v.is_number_integer()) return " " + std::to_string(v.get<long long>());
            if (v.is_number()) return " " + Number(v.get<float>());
            if (v.is_string() && !v.get<std::string>().empty()) return " " + v.get<std::string>();
            return {};
        case Dump::Quoted:
            if (v.is_string() && !v.get<std::string>().empty()) return " " + Excerpt(v.get<std::string>());
            return {};
        case Dump::WhenFalse: return v.is_boolean() && !v.get<bool>() ? " (not " + d.field + ")" : std::string();
        case Dump::ChosenFrom: {
            json entries;
            if (!v.is_number_integer() || !type.Get(c, d.list, entries) || !entries.is_array()) return {};
            long long chosen = v.get<long long>();
            std::string out;
            // An index outside the list still shows its number without a text: -1 with three
            // entries gives "(entry -1 of 3)". Entries count from 0.
            if (chosen >= 0 && chosen < static_cast<long long>(entries.size()) &&
                entries[static_cast<size_t>(chosen)].is_string())
                out += " " + Excerpt(entries[static_cast<size_t>(chosen)].get<std::string>());
            return out + " (entry " + std::to_string(chosen) + " of " + std::to_string(entries.size()) + ")";
        }
        case Dump::Calls: {
            std::string out;
            // One arrow for each wired call, in order, with the argument in brackets only when it
            // has a text.
            for (const json& call : v.is_array() ? v : json::array()) {
                out += " -> " + call.value("method", std::string());
                if (std::string arg = CallArgText(WiredArg(call)); !arg.empty()) out += "(" + arg + ")";
            }
            return out;
        }
    }
    return {};
}

std::string Describe(const Registry* types, const Component& c) {
    std::string out = c.TypeName();
    if (!c.Enabled()) out += " (off)";
    // Without a registry, or for a type it does not know, only the name and the off mark appear.
    if (const TypeInfo* type = types ? types->TypeOf(c) : nullptr)
        for (const DumpedField& d : type->dumped) out += Shown(*type, c, d);
    return out;
}

void Dump(const Registry* types, const GameObject* go, int depth, bool parentActive, std::string& out) {
    // Activity needs the whole chain of parents: an object switched on below an inactive one reads
    // "(parent inactive)", and so do its switched-on children.
    bool active = parentActive && go->ActiveSelf();
    Rect r = go->ScreenRect();
    out += std::string(static_cast<size_t>(depth) * 2, ' ') + go->Path();
    out += go->ActiveSelf() ? (active ? "  active" : "  (parent inactive)") : "  inactive";
    out += "  at " + Number(r.x) + "," + Number(r.y) + " " + Number(r.w) + "x" + Number(r.h);
    for (const Component* c : go->Components()) out += "  [" + Describe(types, *c) + "]";
    out += "\n";
    for (int i = 0; i < go->ChildCount(); ++i) Dump(types, go->GetChild(i), depth + 1, active, out);
}

// Each element's outline where a press reaches it (its padding included) and its path, one path
// step a line, kept inside that rectangle and inside any mask above it, as presses are.
void Outline(GameObject* go, bool clipped, Rect clip, FontMetrics& fonts, DrawList& out) {
    // Returning here leaves out the whole subtree, since children of an inactive object are
    // inactive as well.
    if (!go->ActiveSelf() || go->IsBeingDestroyed()) return;
    if (go->GetComponent<Mask>()) {
        // The outermost mask sets the clip and each one below narrows it; the flag is needed
        // because the initial empty rectangle means no clip yet, not an empty one.
        clip = clipped ? clip.Intersect(go->ScreenRect()) : go->ScreenRect();
        clipped = true;
    }
    for (Component* c : go->Components()) {
        auto* s = dynamic_cast<Selectable*>(c);
        if (!s || !s->Enabled()) continue;
        Rect r = s->HitRect();
        Color line = s->interactable ? Color{1, 0.1f, 0.5f, 0.9f} : Color{0.5f, 0.5f, 0.5f, 0.9f};
        DrawContext ctx;
        ctx.objectPath = "#debug";
        ctx.clipped = true;
        // Clipping to the element's own rectangle also cuts off path labels that are wider or
        // taller than it.
        ctx.clip = clipped ? clip.Intersect(r) : r;
        const float t = 4;
        // Four solid strips, top, bottom, left and right, lie inside the rectangle, so the clip
        // does not remove them.
        for (Rect edge : {Rect{r.x, r.y, r.w, t}, Rect{r.x, r.y + r.h - t, r.w, t}, Rect{r.x, r.y, t, r.h},
                          Rect{r.x + r.w - t, r.y, t, r.h}})
            out.items.push_back(ctx.Item(DrawItem::Kind::Solid, edge, line));
        std::string path = go->Path();
        float y = r.y + t;
        const float size = 20;
        // "Menu/Play" gives the lines "Menu/" and "Play"; the step without a slash after it is the
        // last and ends the loop.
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
        // One outline per object: the first enabled selectable is enough, and a second would draw
        // its labels over the first's.
        break;
    }
    for (int i = 0; i < go->ChildCount(); ++i) Outline(go->GetChild(i), clipped, clip, fonts, out);
}

}  // namespace

std::string DumpTree(const std::vector<GameObject*>& roots) {
    // The dump also works without a runtime, then with no field values.
    const Registry* types = Runtime::Exists() ? &Runtime::Current().Types() : nullptr;
    std::string out;
    for (const GameObject* root : roots) Dump(types, root, 0, true, out);
    return out;
}

void AppendHitRects(const std::vector<GameObject*>& roots, FontMetrics& fonts, DrawList& out) {
    for (GameObject* root : roots) Outline(root, false, {}, fonts, out);
}

}  // namespace pp::DebugView
