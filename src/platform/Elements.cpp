// Drawing and behaviour of the runtime's interface elements.
#include <algorithm>
#include <cmath>

#include "Animator.h"
#include "AudioSource.h"
#include "Backend.h"
#include "Button.h"
#include "Dropdown.h"
#include "GameObject.h"
#include "Image.h"
#include "ParticleSystem.h"
#include "Runtime.h"
#include "Slider.h"
#include "Text.h"

namespace pp {

namespace {
constexpr Color kWhite{1, 1, 1, 1};

// Item multiplies the alpha by the context's opacity, so callers pass a colour that has not been
// faded by the ancestors.
void SpriteItem(const DrawContext& ctx, DrawList& out, const std::string& path, Rect r, Color c) {
    if (path.empty()) return;
    DrawItem it = ctx.Item(DrawItem::Kind::Sprite, r, c);
    it.sprite = path;
    out.items.push_back(std::move(it));
}

// Only an enabled Selectable with interactable off dims its object; a null object, or one with no
// Selectable or a disabled one, keeps its normal colours.
bool Dimmed(const GameObject* go) {
    auto* s = go ? go->GetComponent<Selectable>() : nullptr;
    return s && s->Enabled() && !s->interactable;
}
}  // namespace

// ---- Image ----

void Image::EmitDraw(const DrawContext& ctx, DrawList& out) const {
    Color c = color;
    // Opaque white becomes a 0.78 grey at half alpha.
    if (Dimmed(gameObject())) c = {c.r * 0.78f, c.g * 0.78f, c.b * 0.78f, c.a * 0.5f};
    if (!sprite.Empty()) {
        // A sprite takes precedence over solid, and with neither the image draws nothing.
        SpriteItem(ctx, out, sprite.path, ctx.rect, c);
    } else if (solid) {
        out.items.push_back(ctx.Item(DrawItem::Kind::Solid, ctx.rect, c));
    }
}

// ---- Selectable ----

namespace {
// Searches depth first below `go`, which must not be null and is not tested itself. An inactive
// child rules out its whole subtree, while a child without a hit is still searched, since its own
// children may reach outside its rectangle.
bool ShownPictureAt(const GameObject* go, Vec2 p) {
    for (int i = 0; i < go->ChildCount(); ++i) {
        const GameObject* c = go->GetChild(i);
        if (!c->ActiveSelf()) continue;
        auto* img = c->GetComponent<Image>();
        if (img && img->Enabled() && c->ScreenRect().Contains(p)) return true;
        if (ShownPictureAt(c, p)) return true;
    }
    return false;
}
}  // namespace

bool Selectable::HitTest(Vec2 screen) const {
    const GameObject* go = gameObject();
    if (!go || !Component::HitTest(screen)) return false;
    auto* own = go->GetComponent<Image>();
    // With no Image of its own, the object relies on the base test alone. If its Image is
    // disabled, the point must also fall on a picture shown by a descendant, so an element whose
    // pictures are all hidden takes no press.
    return !own || own->Enabled() || ShownPictureAt(go, screen);
}

// ---- Slider ----

float Slider::Clamp(float v) const {
    // The bounds may be given in either order, but std::clamp needs the lower one first.
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = std::clamp(v, lo, hi);
    return wholeNumbers ? std::round(v) : v;
}

void Slider::SetValueWithoutNotify(float v) { value_ = Clamp(v); }

void Slider::SetValue(float v) {
    float next = Clamp(v);
    // Compared after clamping and rounding: with wholeNumbers, a drag from 3.1 to 3.4 stays at 3
    // and notifies nobody.
    if (next == value_) return;
    value_ = next;
    onValueChanged.Invoke(value_);
}

// Equal bounds give 0 instead of a division by zero. Reversed bounds work too: from 10 down to 0,
// a value of 7.5 gives -2.5 / -10 = 0.25.
float Slider::NormalizedValue() const {
    return maxValue == minValue ? 0 : (value_ - minValue) / (maxValue - minValue);
}

void Slider::DragTo(Vec2 p) {
    if (!Usable()) return;
    Rect r = gameObject()->ScreenRect();
    float knob = r.h;
    // The knob is as wide as the box is tall, and its centre travels only the width that is left.
    // In a 500 by 100 box, a press 250 from the left gives (250 - 50) / 400 = 0.5. A box no wider
    // than its knob has no travel and gives minValue.
    float t = r.w > knob ? (p.x - r.x - knob / 2) / (r.w - knob) : 0;
    SetValue(minValue + std::clamp(t, 0.0f, 1.0f) * (maxValue - minValue));
}

void Slider::EmitDraw(const DrawContext& ctx, DrawList& out) const {
    Rect r = ctx.rect;
    float knob = r.h;
    float track = std::max(knob * 0.4f, 12.0f);
    // Inset by half a knob at each end, so the track spans exactly the travel DragTo uses and the
    // knob's centre lands under the pointer.
    Rect trackRect{r.x + knob / 2, r.y + (r.h - track) / 2, std::max(0.0f, r.w - knob), track};
    Color c = Dimmed(gameObject()) ? Color{1, 1, 1, 0.5f} : kWhite;
    SpriteItem(ctx, out, Resources::LoadSprite(trackSprite).path, trackRect, c);
    Rect fill = trackRect;
    fill.w = trackRect.w * NormalizedValue();
    SpriteItem(ctx, out, Resources::LoadSprite(fillSprite).path, fill, c);
    // Added last so that the knob covers the track and the end of the fill.
    Rect k{trackRect.x + trackRect.w * NormalizedValue() - knob / 2, r.y, knob, knob};
    SpriteItem(ctx, out, Resources::LoadSprite(knobSprite).path, k, c);
}

// ---- Scrollbar ----

void Scrollbar::SetValue(float v) {
    float next = std::clamp(v, 0.0f, 1.0f);
    if (next == value_) return;
    value_ = next;
    onValueChanged.Invoke(value_);
}

// Puts the handle's middle at the pointer; SetValue clamps a pointer beyond either end. A vertical
// bar 400 tall with size 0.25 has a handle of 100, so a press 50 down gives 1 and one 350 down
// gives 0. A handle that fills the bar leaves no travel, and the value becomes 0.
void Scrollbar::DragTo(Vec2 p) {
    if (!Usable()) return;
    Rect r = gameObject()->ScreenRect();
    if (vertical) {
        float handle = r.h * size;
        // Value 1 is the top, as lists scroll in this game.
        float t = r.h > handle ? 1 - (p.y - r.y - handle / 2) / (r.h - handle) : 0;
        SetValue(t);
    } else {
        float handle = r.w * size;
        float t = r.w > handle ? (p.x - r.x - handle / 2) / (r.w - handle) : 0;
        SetValue(t);
    }
}

void Scrollbar::EmitDraw(const DrawContext& ctx, DrawList& out) const {
    Rect r = ctx.rect;
    SpriteItem(ctx, out, Resources::LoadSprite(trackSprite).path, r, kWhite);
    Rect h = r;
    if (vertical) {
        h.h = r.h * size;
        // The same inversion as in DragTo: 1 puts the handle at the top, and 0.5 puts a 100 handle
        // 150 down a 400 bar.
        h.y = r.y + (1 - value_) * (r.h - h.h);
    } else {
        h.w = r.w * size;
        h.x = r.x + value_ * (r.w - h.w);
    }
    SpriteItem(ctx, out, Resources::LoadSprite(handleSprite).path, h, kWhite);
}

// ---- Toggle ----

void Toggle::SetIsOn(bool v) {
    // Setting the present state again is silent, so a listener that writes the same value back
    // does not call itself in a loop.
    if (v == isOn_) return;
    isOn_ = v;
    onValueChanged.Invoke(isOn_);
}

void Toggle::EmitDraw(const DrawContext& ctx, DrawList& out) const {
    Color c = Dimmed(gameObject()) ? Color{1, 1, 1, 0.5f} : kWhite;
    SpriteItem(ctx, out, Resources::LoadSprite(isOn_ ? onSprite : offSprite).path, ctx.rect, c);
}

// ---- Dropdown ----

void Dropdown::SetValue(int v) {
    // The empty case is separate because std::clamp may not be given an upper bound of -1 below
    // its lower bound of 0.
    int next = options.empty() ? 0 : std::clamp(v, 0, static_cast<int>(options.size()) - 1);
    if (next == value_) return;
    value_ = next;
    onValueChanged.Invoke(value_);
}

void Dropdown::Show() {
    expanded_ = true;
    // Open with the chosen entry in view.
    float row = gameObject()->ScreenRect().h;
    // Puts about half the visible rows before the chosen entry: of seven rows, three. Choices near
    // either end cannot be centred, and the clamps here and in ScrollBy hold them in range.
    scroll_ = std::max(0, value_ - visibleRows / 2) * row;
    ScrollBy(0);
}

Rect Dropdown::ListRect() const {
    Rect r = gameObject()->ScreenRect();
    int rows = std::min(visibleRows, static_cast<int>(options.size()));
    float h = rows * r.h;
    float top = r.y + r.h;
    // Opens upwards when there is no room below, with the top held on the canvas.
    if (top + h > kCanvasHeight) top = std::max(0.0f, r.y - h);
    return {r.x, top, r.w, h};
}

bool Dropdown::ListContains(Vec2 p) const { return expanded_ && ListRect().Contains(p); }

int Dropdown::EntryAt(Vec2 p) const {
    if (!ListContains(p)) return -1;
    Rect list = ListRect();
    float row = gameObject()->ScreenRect().h;
    // Adding scroll_ turns a place on the screen into a place in the whole list. The check that
    // follows rejects an index beyond the last entry.
    int i = static_cast<int>((p.y - list.y + scroll_) / row);
    return i >= 0 && i < static_cast<int>(options.size()) ? i : -1;
}

void Dropdown::ScrollBy(float pixels) {
    float row = gameObject()->ScreenRect().h;
    float maxScroll = std::max(0.0f, (static_cast<float>(options.size()) - visibleRows) * row);
    // Dragging down passes a positive amount and lowers scroll_, towards the first entry.
    scroll_ = std::clamp(scroll_ - pixels, 0.0f, maxScroll);
}

void Dropdown::EmitDraw(const DrawContext& ctx, DrawList& out) const {
    // Recorded even though the method is const: EmitList has no draw context passed to it and
    // needs this row height and path.
    lastRect_ = ctx.rect;
    lastPath_ = ctx.objectPath;
    Color c = Dimmed(gameObject()) ? Color{1, 1, 1, 0.5f} : kWhite;
    SpriteItem(ctx, out, Resources::LoadSprite(sprite).path, ctx.rect, c);
    if (value_ >= 0 && value_ < static_cast<int>(options.size())) {
        DrawItem t = ctx.Item(DrawItem::Kind::Text, {ctx.rect.x + 30, ctx.rect.y, ctx.rect.w - 60, ctx.rect.h}, {0x4A / 255.0f, 0x3A / 255.0f, 0x5C / 255.0f, 1});
        t.text = options[static_cast<size_t>(value_)];
        t.fontSize = fontSize;
        float w = ctx.fonts ? ctx.fonts->TextWidth(t.text, fontSize, false) : 0;
        float lh = ctx.fonts ? ctx.fonts->LineHeight(fontSize) : fontSize;
        // Replaces the box-wide rectangle with the measured size of the text, centred vertically.
        // Without fonts the width is 0 and the font size stands in for the line height.
        t.rect = {ctx.rect.x + 30, ctx.rect.y + (ctx.rect.h - lh) / 2, w, lh};
        out.items.push_back(std::move(t));
    }
}

void Dropdown::EmitList(DrawList& out) const {
    Rect list = ListRect();
    float row = lastRect_.h;
    // A fresh context, so the list takes neither the opacity, the mirroring nor the clip of the
    // object's ancestors.
    DrawContext ctx;
    ctx.objectPath = lastPath_ + "#list";
    ctx.clipped = true;
    ctx.clip = list;
    DrawItem bg = ctx.Item(DrawItem::Kind::Solid, list, {1, 0.965f, 0.925f, 1});
    out.items.push_back(bg);
    FontMetrics& fonts = Runtime::Current().Platform().Fonts();
    for (size_t i = 0; i < options.size(); ++i) {
        float y = list.y + static_cast<float>(i) * row - scroll_;
        if (y + row < list.y || y > list.y + list.h) continue;
        // Added before the text, since later items cover earlier ones.
        if (static_cast<int>(i) == value_) out.items.push_back(ctx.Item(DrawItem::Kind::Solid, {list.x, y, list.w, row}, {1, 0.89f, 0.925f, 1}));
        DrawItem t = ctx.Item(DrawItem::Kind::Text, {}, {0x4A / 255.0f, 0x3A / 255.0f, 0x5C / 255.0f, 1});
        t.text = options[i];
        t.fontSize = fontSize;
        float lh = fonts.LineHeight(fontSize);
        t.rect = {list.x + 30, y + (row - lh) / 2, fonts.TextWidth(t.text, fontSize, false), lh};
        out.items.push_back(std::move(t));
    }
}

// ---- Text ----

namespace {
// One piece of text that is never broken across lines. link is an index into Layout::linkIds, or
// -1 outside a link.
struct Word {
    std::string text;
    bool bold;
    int link;
    bool newline;      // a line break comes before this word
    bool glue = false; // no space before it: it continues the previous word across a tag
};

// Lays words out in lines no wider than the area; returns runs positioned in the area.
std::vector<RichText::Run> Flow(const std::vector<Word>& words, const Rect& area, float size, Text::Align align, FontMetrics& fonts) {
    std::vector<RichText::Run> runs;
    float lh = fonts.LineHeight(size);
    float space = fonts.TextWidth(" ", size, false);
    // Starts with one line so that lines.back() is valid for the first word. Runs are first placed
    // relative to their line, and shifted into the area once the line's width is known.
    std::vector<std::vector<RichText::Run>> lines(1);
    float x = 0;
    for (const Word& w : words) {
        float ww = fonts.TextWidth(w.text, size, w.bold);
        if (w.newline) {
            lines.emplace_back();
            x = 0;
        }
        // The first word on a line stays there however wide it is. With 200 used of 300, a space
        // of 10 and a word of 100 would reach 310, so the word starts a new line.
        if (x > 0 && x + space + ww > area.w) {
            lines.emplace_back();
            x = 0;
        }
        // An empty word exists only to carry a line break, which has been applied by now; it
        // leaves a blank line behind.
        if (w.text.empty()) continue;
        float start = x > 0 ? (w.glue ? x : x + space) : 0;
        lines.back().push_back({w.text, {start, 0, ww, lh}, w.bold, w.link});
        x = start + ww;
    }
    float total = static_cast<float>(lines.size()) * lh;
    // Left-aligned text starts at the top, while the other alignments are centred vertically too.
    // Text taller than the area starts at the top and runs past the bottom.
    float y = area.y + (align == Text::Align::Left ? 0 : std::max(0.0f, (area.h - total) / 2));
    if (align == Text::Align::Left) y = area.y;
    for (auto& line : lines) {
        // The right edge of the last run is the line's width. For 200 in an area of 300, centring
        // shifts the line by 50 and right alignment by 100.
        float width = line.empty() ? 0 : line.back().rect.x + line.back().rect.w;
        float off = align == Text::Align::Left ? 0 : align == Text::Align::Right ? area.w - width : (area.w - width) / 2;
        for (auto& r : line) {
            r.rect.x += area.x + off;
            r.rect.y = y;
            runs.push_back(r);
        }
        y += lh;
    }
    return runs;
}

// Splits at spaces and line breaks, so a row of spaces counts as one. nl holds a break until a
// word can carry it: "a\n\nb" gives "a", an empty word with a break, then "b" with a break, which
// Flow lays out as three lines.
std::vector<Word> SplitPlain(const std::string& text, bool bold) {
    std::vector<Word> words;
    std::string cur;
    bool nl = false;
    for (char c : text) {
        if (c == ' ' || c == '\n') {
            // The comma keeps both actions under the if: the break is cleared only when a word has
            // taken it, so spaces after a line break do not lose it.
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
    // A break at the very end still yields an empty word, and so a last blank line that counts
    // towards the height.
    if (!cur.empty() || nl) words.push_back({cur, bold, -1, nl});
    return words;
}
}  // namespace

void Text::EmitDraw(const DrawContext& ctx, DrawList& out) const {
    if (text.empty() || !ctx.fonts) return;
    for (auto& run : Flow(SplitPlain(text, bold), ctx.rect, fontSize, alignment, *ctx.fonts)) {
        DrawItem it = ctx.Item(DrawItem::Kind::Text, run.rect, color);
        it.text = run.text;
        it.fontSize = fontSize;
        it.bold = run.bold;
        // The position may come from a mirrored parent, but the letters must still read forwards.
        it.flipX = false;
        out.items.push_back(std::move(it));
    }
}

RichText::Layout RichText::LayOut(const Rect& area, FontMetrics& fonts) const {
    Layout layout;
    std::vector<Word> words;
    bool inBold = bold;
    int link = -1;
    size_t i = 0;
    std::string plain;
    // True at the start, so the first word of all is not glued to anything.
    bool lastEndedInSpace = true;
    // Turns the text gathered so far into words with the current bold and link. It has to run
    // before a tag changes either one, or the text before the tag would take the style after it.
    auto flush = [&] {
        if (plain.empty()) return;
        // Keeps a word whole when a tag falls inside it: in "wo<b>rd</b>" the piece "rd" is glued
        // to "wo", while in "wo <b>rd</b>" the space before the tag prevents it.
        bool glueFirst = !lastEndedInSpace && plain.front() != ' ' && plain.front() != '\n';
        bool first = true;
        for (Word w : SplitPlain(plain, inBold)) {
            w.link = link;
            w.glue = first && glueFirst && !w.newline;
            first = false;
            words.push_back(w);
        }
        // Remembered for the next piece. Tags side by side leave this alone, because an empty
        // piece returns early.
        lastEndedInSpace = plain.back() == ' ' || plain.back() == '\n';
        plain.clear();
    };
    while (i < text.size()) {
        if (text[i] == '<') {
            size_t close = text.find('>', i);
            // A '<' with no '>' after it is ordinary text.
            if (close != std::string::npos) {
                std::string tag = text.substr(i + 1, close - i - 1);
                bool known = true;
                // The closing tag goes back to the component's own bold setting, so it does not
                // make a bold text plain. Tags are not counted, so one closing tag ends any number
                // of opening ones.
                if (tag == "b") { flush(); inBold = true; }
                else if (tag == "/b") { flush(); inBold = bold; }
                else if (tag.rfind("link=", 0) == 0) {
                    flush();
                    std::string id = tag.substr(5);
                    // Drops the first and last characters of a quoted id; an id without quotes is
                    // kept whole.
                    if (id.size() >= 2 && (id.front() == '"' || id.front() == '\'')) id = id.substr(1, id.size() - 2);
                    // Each opening tag gets its own index, even when an id occurs twice.
                    layout.linkIds.push_back(id);
                    link = static_cast<int>(layout.linkIds.size()) - 1;
                } else if (tag == "/link") { flush(); link = -1; }
                else known = false;
                // An unknown tag falls through and is shown as it was typed, brackets included.
                if (known) {
                    i = close + 1;
                    continue;
                }
            }
        }
        plain += text[i++];
    }
    flush();
    layout.runs = Flow(words, area, fontSize, alignment, fonts);
    return layout;
}

std::optional<std::string> RichText::FindLinkAt(Vec2 p) const {
    if (!gameObject()) return std::nullopt;
    // Uses the same layout as EmitDraw, so the places that answer are the words as drawn. The gaps
    // between the words of a link belong to no run and find nothing.
    auto layout = LayOut(gameObject()->ScreenRect(), Runtime::Current().Platform().Fonts());
    for (auto& run : layout.runs)
        if (run.link >= 0 && run.rect.Contains(p)) return layout.linkIds[static_cast<size_t>(run.link)];
    return std::nullopt;
}

void RichText::EmitDraw(const DrawContext& ctx, DrawList& out) const {
    if (text.empty() || !ctx.fonts) return;
    auto layout = LayOut(ctx.rect, *ctx.fonts);
    for (auto& run : layout.runs) {
        DrawItem it = ctx.Item(DrawItem::Kind::Text, run.rect, run.link >= 0 ? linkColor : color);
        it.text = run.text;
        it.fontSize = fontSize;
        it.bold = run.bold;
        it.flipX = false;
        out.items.push_back(std::move(it));
        if (run.link >= 0) {
            // Each run has its own underline, so a link that wraps is underlined on every line.
            // The thickness is a sixteenth of the font size but at least 2: size 48 gives 3, size
            // 24 gives 2.
            Rect under{run.rect.x, run.rect.y + run.rect.h * 0.9f, run.rect.w, std::max(2.0f, fontSize / 16)};
            DrawItem line = ctx.Item(DrawItem::Kind::Solid, under, linkColor);
            line.flipX = false;
            out.items.push_back(line);
        }
    }
}

// ---- AudioSource ----

AudioSource::~AudioSource() {
    // A voice of 0 means none. The source may outlive the runtime, and then there is no audio to
    // call.
    if (voice_ && Runtime::Exists()) Runtime::Current().Platform().Audio().Stop(voice_);
}

void AudioSource::SetVolume(float v) {
    // Kept even when nothing plays, since the next Play starts at this volume.
    volume_ = std::clamp(v, 0.0f, 1.0f);
    if (voice_) Runtime::Current().Platform().Audio().SetVolume(voice_, volume_);
}

void AudioSource::Play() {
    // A source holds one voice at a time, so playing again restarts the sound instead of layering
    // it. This also means that an empty clip silences what was playing.
    Stop();
    if (clip.Empty()) return;
    voice_ = Runtime::Current().Platform().Audio().Play(clip.path, volume_, loop);
}

void AudioSource::Stop() {
    if (voice_ && Runtime::Exists()) Runtime::Current().Platform().Audio().Stop(voice_);
    voice_ = 0;
}

bool AudioSource::IsPlaying() const { return voice_ && Runtime::Current().Platform().Audio().IsPlaying(voice_); }

// ---- ParticleSystem ----

float ParticleSystem::Next() {
    // A xorshift step: a seed of 0 would stay 0 for good, so seed_ must start as something else.
    // The low 24 bits fit a float exactly and are scaled to 0 to 1, both ends included.
    seed_ ^= seed_ << 13;
    seed_ ^= seed_ >> 17;
    seed_ ^= seed_ << 5;
    return static_cast<float>(seed_ & 0xFFFFFF) / static_cast<float>(0xFFFFFF);
}

void ParticleSystem::Play() {
    particles_.clear();
    playing_ = true;
    elapsed_ = 0;
    owed_ = 0;
    // The opening burst comes at once, before any Update, and only with emission on.
    if (emission_) Spawn(burst);
}

// Ends emission only: particles already out keep moving in Update until their life is over.
void ParticleSystem::Stop() { playing_ = false; }

void ParticleSystem::Spawn(int n) {
    for (int i = 0; i < n; ++i) {
        float angle = Next() * 6.2831853f;
        // Speeds vary from 40 to 100 per cent of the setting and lifetimes from 60 to 100 per
        // cent. The extra 0.3 of speed added to the vertical part lifts the whole burst, as y
        // points up here.
        float sp = speed * (0.4f + 0.6f * Next());
        particles_.push_back({0, 0, std::cos(angle) * sp, std::sin(angle) * sp + speed * 0.3f, 0, lifetime * (0.6f + 0.4f * Next()), Next()});
    }
}

void ParticleSystem::Update() {
    float dt = Time::DeltaTime();
    if (playing_) {
        elapsed_ += dt;
        if (!loop && elapsed_ >= duration) playing_ = false;
        else if (emission_) {
            // Carries the fraction over so that the rate holds at any frame length. At 10 a second
            // and steps of 0.25 s, 2.5 are owed: two appear, 0.5 is kept, and the next step makes
            // three.
            owed_ += rate * dt;
            int n = static_cast<int>(owed_);
            owed_ -= static_cast<float>(n);
            Spawn(n);
        }
    }
    for (auto& p : particles_) {
        p.age += dt;
        // Velocity changes before position, so this frame's gravity already counts in the move. A
        // negative gravity pulls down.
        p.vy += gravity * dt;
        p.x += p.vx * dt;
        p.y += p.vy * dt;
    }
    // Removing them here, after ageing, leaves only particles with life left for EmitDraw.
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.life; });
}

void ParticleSystem::EmitDraw(const DrawContext& ctx, DrawList& out) const {
    if (sprite.empty() || particles_.empty()) return;
    float cx = ctx.rect.x + ctx.rect.w / 2, cy = ctx.rect.y + ctx.rect.h / 2;
    for (auto& p : particles_) {
        // k falls from 1 at birth towards 0. A particle shrinks to half its size and begins to
        // fade after a third of its life: halfway through, a size of 60 is drawn at 45 with alpha
        // 0.75.
        float k = 1 - p.age / p.life;
        float s = size * (0.5f + 0.5f * k);
        // Particle y points up and screen y down, hence the minus.
        DrawItem it = ctx.Item(DrawItem::Kind::Sprite, {cx + p.x - s / 2, cy - p.y - s / 2, s, s}, {1, 1, 1, std::min(1.0f, k * 1.5f)});
        it.sprite = sprite;
        it.flipX = p.spin > 0.5f;
        out.items.push_back(std::move(it));
    }
}

// ---- Animator ----

namespace {
template <class K, class V>
bool Sample(const std::vector<K>& keys, float t, V& out) {
    if (keys.empty()) return false;
    if (t <= keys.front().t) {
        out = keys.front().v;
        return true;
    }
    for (size_t i = 1; i < keys.size(); ++i) {
        if (t <= keys[i].t) {
            const K& a = keys[i - 1];
            const K& b = keys[i];
            float u = b.t > a.t ? (t - a.t) / (b.t - a.t) : 1;
            if constexpr (std::is_same_v<V, float>) out = a.v + (b.v - a.v) * u;
            else out = {a.v.x + (b.v.x - a.v.x) * u, a.v.y + (b.v.y - a.v.y) * u};
            return true;
        }
    }
    out = keys.back().v;
    return true;
}
}  // namespace

void Animator::Play(const std::string& state) {
    auto it = states.find(state);
    // An unknown name is only logged; the state that was playing goes on.
    if (it == states.end()) {
        Debug::Log("Animator on '" + gameObject()->Name() + "' has no state '" + state + "'");
        return;
    }
    current_ = state;
    t_ = 0;
    playing_ = true;
    // Shows the first pose at once instead of at the next Update. Starting from -1 lets keys at
    // time 0 take effect, as Apply leaves out its lower bound.
    Apply(-1, 0);
}

void Animator::Update() {
    if (!playing_) return;
    auto it = states.find(current_);
    if (it == states.end()) return;
    float before = t_;
    t_ += Time::DeltaTime();
    const AnimationClip& clip = it->second;
    if (clip.loop && clip.duration > 0 && t_ > clip.duration) {
        // Finishes the old round before starting the new one, so active keys near the end are not
        // skipped. With a clip of 1 s, going from 0.9 to 1.1 applies 0.9 to 1 and then the start
        // up to 0.1.
        Apply(before, clip.duration);
        t_ = std::fmod(t_, clip.duration);
        Apply(-1, t_);
        return;
    }
    // Cleared before Apply, so a Play called while the keys take effect is not cancelled
    // afterwards.
    if (t_ >= clip.duration) playing_ = false;
    Apply(before, std::min(t_, clip.duration));
}

// Sets the sampled tracks to their value at `to`, and runs the active keys after `from` up to and
// including `to`. Leaving out the lower bound keeps a key on the border of two steps from running
// twice. current_ must name an existing state, since at() throws otherwise.
void Animator::Apply(float from, float to) {
    const AnimationClip& clip = states.at(current_);
    GameObject* go = gameObject();
    float a;
    if (Sample(clip.opacity, to, a)) go->SetOpacity(a);
    Vec2 v;
    if (Sample(clip.scale, to, v)) go->SetLocalScale(v);
    if (Sample(clip.position, to, v)) go->SetLocalPosition(v);
    // Changing the active state can run other code that destroys the object, so the reference is
    // checked before the loop goes on.
    Ref<GameObject> self(go);
    for (auto& k : clip.active) {
        if (k.t > from && k.t <= to) {
            go->SetActive(k.v);
            if (!self) return;
        }
    }
}

}  // namespace pp
