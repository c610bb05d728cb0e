#include "Monkey.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/Dropdown.h"
#include "platform/GameObject.h"
#include "platform/Registry.h"
#include "platform/Runtime.h"
#include "platform/Selectable.h"
#include "platform/SimulatedAds.h"
#include "shell/CloseApp.h"

namespace pp::app {

namespace {

using nlohmann::json;

constexpr Rect kCanvas{0, 0, kCanvasWidth, kCanvasHeight};
constexpr float kEdge = 1;  // points stay this far inside the canvas

// Something a press can reach: an element of the scene that takes pointer input (a picture that
// only blocks presses does not count).
struct Target {
    Component* element;
    std::string key;  // path and type: what the tap counts are kept by
    Rect rect;        // on the canvas
};

// The registry's names of the elements the monkey treats apart.
bool Is(const Component* c, const char* type) { return c->TypeName() == type; }

void Collect(GameObject* go, std::vector<Target>& out) {
    if (!go->ActiveSelf() || go->IsBeingDestroyed()) return;
    for (Component* c : go->Components()) {
        if (!c->Enabled() || !c->ReceivesPointer() || Is(c, "Image")) continue;
        Rect r = go->ScreenRect().Intersect(kCanvas);
        if (r.w >= 2 && r.h >= 2) out.push_back({c, go->Path() + " " + c->TypeName(), r});
    }
    for (int i = 0; i < go->ChildCount(); ++i) Collect(go->GetChild(i), out);
}

std::vector<Target> Targets(Runtime& runtime) {
    std::vector<Target> out;
    for (GameObject* root : runtime.Roots()) Collect(root, out);
    return out;
}

// The exit dialog's Yes: the one control that ends the game, which would end the run.
bool EndsTheGame(const Component* hit) {
    if (!hit) return false;
    const GameObject* go = hit->gameObject();
    for (const GameObject* p = go->Parent(); p; p = p->Parent())
        if (auto* dialog = p->GetComponent<CloseApp>(); dialog && dialog->CloseAppA && dialog->Yes.Get() == go)
            return true;
    return false;
}

Component* OpenList(GameObject* go) {
    if (!go->ActiveSelf() || go->IsBeingDestroyed()) return nullptr;
    Component* found = nullptr;
    for (Component* c : go->Components())
        if (c->Enabled() && c->OverlayOpen()) found = c;
    for (int i = 0; i < go->ChildCount(); ++i)
        if (Component* c = OpenList(go->GetChild(i))) found = c;
    return found;
}

// How much likelier than the rest a button is: a change to a later screen more (the run should
// get past the first screens often), to an earlier one less; the age gate's Cancel, a child's
// answer for good, less than the date, so that runs also go on as a grown-up; a photo's delete
// less than the shutter, so that the three photos the way on needs are taken now and then; a
// magazine's delete less and its save more, so that the archive fills up to its eleven.
double Appeal(const Registry& types, const Component* element) {
    // A list takes two taps to choose from, and a form's lists come before its buttons.
    if (Is(element, "Dropdown")) return 3;
    json clicks;
    if (!Is(element, "Button") || !types.Get(*element, "onClick", clicks)) return 1;
    int here = SceneManager::ActiveSceneNumber();
    for (const json& call : clicks) {
        const std::string method = call.value("method", std::string());
        if (method == "OnPressCancel") return 0.1;
        if (method == "DeleteElement" || method == "DeleteCharacter") return 0.25;
        if (method == "SaveDataAddElement") return 3;
        if (method != "LoadNextScene") continue;
        const std::string to = CallArgText(WiredArg(call));
        if (!to.empty()) return std::atoi(to.c_str()) < here ? 0.25 : 3;
    }
    return 1;
}

int Whole(float v) { return static_cast<int>(std::lround(v)); }

Vec2 Clamped(Vec2 p) {
    return {std::clamp(p.x, kEdge, kCanvasWidth - 1 - kEdge), std::clamp(p.y, kEdge, kCanvasHeight - 1 - kEdge)};
}

std::string Swipe(Vec2 from, Vec2 to, int moves) {
    from = Clamped(from);
    to = Clamped(to);
    return "swipe " + std::to_string(Whole(from.x)) + " " + std::to_string(Whole(from.y)) + " " +
           std::to_string(Whole(to.x)) + " " + std::to_string(Whole(to.y)) + " " + std::to_string(moves);
}

}  // namespace

Monkey::Monkey(uint64_t seed) : rng_(seed) {}

Vec2 Monkey::PointIn(const Rect& r) {
    float x = r.x + static_cast<float>(Below(static_cast<uint64_t>(std::max(1.0f, r.w))));
    float y = r.y + static_cast<float>(Below(static_cast<uint64_t>(std::max(1.0f, r.h))));
    return {std::round(x), std::round(y)};
}

std::string Monkey::Wait() {
    // Mostly a few frames; sometimes long enough for a change of screen (0.3 s or 2 s), the
    // splash (2 s) or an ad's answer (0.5 s).
    if (Chance(55)) return "frames " + std::to_string(Between(1, 12));
    char text[32];
    std::snprintf(text, sizeof text, "wait %.1f", Between(2, 30) / 10.0);
    return text;
}

std::string Monkey::Tap(Vec2 p) {
    p = Clamped(p);
    // Now and then a finger that rests a few frames, or slips a little, before it lifts.
    if (Chance(20))
        return Swipe(p, {p.x + static_cast<float>(Between(-12, 12)), p.y + static_cast<float>(Between(-12, 12))},
                     Between(0, 4));
    return "tap " + std::to_string(Whole(p.x)) + " " + std::to_string(Whole(p.y));
}

std::string Monkey::TapAnywhere(Runtime& runtime) {
    for (int attempt = 0; attempt < 20; ++attempt) {
        Vec2 p = Clamped(PointIn(kCanvas));
        if (!EndsTheGame(runtime.HitTest(p))) return Tap(p);
    }
    return Wait();
}

std::string Monkey::TapSomething(Runtime& runtime) {
    std::vector<Target> targets = Targets(runtime);
    std::vector<double> weights;
    double total = 0;
    for (const Target& t : targets) {
        auto* s = dynamic_cast<Selectable*>(t.element);
        double w = EndsTheGame(t.element) ? 0
                                          : (s && !s->Usable() ? 1.0 : 8.0) * Appeal(runtime.Types(), t.element) /
                                                (1.0 + 0.25 * taps_[t.key]);
        weights.push_back(w);
        total += w;
    }
    // Chosen by weight among all, then tried: an element nothing reaches (covered, masked off)
    // drops out and the choice is made again among the rest.
    while (total > 1e-9) {
        double pick = static_cast<double>(Below(1u << 30)) / static_cast<double>(1u << 30) * total;
        size_t i = targets.size();
        for (size_t k = 0; k < targets.size(); ++k) {
            if (weights[k] == 0) continue;
            i = k;  // the last one left, should rounding run past the end
            if (pick < weights[k]) break;
            pick -= weights[k];
        }
        if (i == targets.size()) break;
        const Target& t = targets[i];
        // A point of it that a press reaches (something else may lie over part of it).
        for (int attempt = 0; attempt < 4; ++attempt) {
            Vec2 p = attempt < 3 ? PointIn(t.rect)
                                 : Vec2{std::round(t.rect.x + t.rect.w / 2), std::round(t.rect.y + t.rect.h / 2)};
            if (runtime.HitTest(p) != t.element) continue;
            ++taps_[t.key];
            return Tap(p);
        }
        total -= weights[i];
        weights[i] = 0;
    }
    return TapAnywhere(runtime);
}

std::string Monkey::SwipeSomething(Runtime& runtime) {
    std::vector<Target> draggable;
    for (const Target& t : Targets(runtime)) {
        Component* c = t.element;
        if (Is(c, "Slider") || Is(c, "Scrollbar") || Is(c, "ScrollView")) draggable.push_back(t);
    }
    const int moves = Between(2, 12);
    if (!draggable.empty() && Chance(70)) {
        const Target& t = draggable[Below(draggable.size())];
        for (int attempt = 0; attempt < 4; ++attempt) {
            Vec2 from = PointIn(t.rect);
            if (runtime.HitTest(from) != t.element) continue;
            Vec2 to = from;
            if (Is(t.element, "Slider")) {
                // Along the track, a little past its ends now and then.
                to.x = t.rect.x - 60 + static_cast<float>(Below(static_cast<uint64_t>(t.rect.w + 120)));
                to.y += static_cast<float>(Between(-30, 30));
            } else {
                to.y += static_cast<float>(Between(-900, 900));
                to.x += static_cast<float>(Between(-40, 40));
            }
            return Swipe(from, to, moves);
        }
    }
    for (int attempt = 0; attempt < 20; ++attempt) {
        Vec2 from = PointIn(kCanvas);
        if (EndsTheGame(runtime.HitTest(from))) continue;
        Vec2 to{from.x + static_cast<float>(Between(-700, 700)), from.y + static_cast<float>(Between(-900, 900))};
        return Swipe(from, to, moves);
    }
    return Wait();
}

std::string Monkey::OnOpenList(Runtime& runtime, Component& list) {
    auto* dropdown = dynamic_cast<Dropdown*>(&list);
    int roll = static_cast<int>(Below(100));
    if (dropdown && roll < 85) {
        // A point on an entry of the open list (it covers a good part of the screen).
        std::optional<Vec2> entry;
        for (int attempt = 0; attempt < 60 && !entry; ++attempt) {
            Vec2 p = Clamped(PointIn(kCanvas));
            if (dropdown->EntryAt(p) >= 0) entry = p;
        }
        if (entry && roll < 60) return Tap(*entry);
        if (entry && roll < 75)
            return Swipe(*entry, {entry->x, entry->y + static_cast<float>(Between(-800, 800))}, Between(2, 10));
        if (dropdown->HasThumb()) {
            Rect strip = dropdown->ThumbStrip().Intersect(kCanvas);
            if (strip.w >= 1 && strip.h >= 1) {
                Vec2 from = PointIn(strip);
                if (Chance(50)) return Tap(from);
                return Swipe(from, {from.x, strip.y + static_cast<float>(Below(static_cast<uint64_t>(strip.h)))},
                             Between(2, 10));
            }
        }
    }
    if (roll < 92) return TapAnywhere(runtime);  // off the list: closes it
    return Wait();
}

std::string Monkey::OnFullScreenAd(Runtime& runtime) {
    auto* ads = dynamic_cast<SimulatedAds*>(&runtime.Platform().Ads());
    int roll = static_cast<int>(Below(100));
    if (roll < 60) {
        if (ads && ads->CloseButtonShown()) return Tap(PointIn(SimulatedAds::CloseButtonRect()));
        return Wait();
    }
    if (roll < 75) return "key back";
    if (roll < 90) return TapAnywhere(runtime);
    return Wait();
}

namespace {

// The digit a grown-up would tap next on an open parental gate, read through the registry as the
// panel shows it; none while no gate asks.
std::optional<int> DigitAsked(Runtime& runtime) {
    std::optional<int> digit;
    std::vector<GameObject*> stack = runtime.Roots();
    while (!stack.empty() && !digit) {
        GameObject* go = stack.back();
        stack.pop_back();
        if (!go->ActiveSelf() || go->IsBeingDestroyed()) continue;
        for (Component* c : go->Components()) {
            json asked, entered;
            if (!Is(c, "ParentalGate") || !runtime.Types().Get(*c, "asked", asked) ||
                !runtime.Types().Get(*c, "entered", entered))
                continue;
            if (asked.is_array() && entered.is_number_integer() && entered.get<size_t>() < asked.size())
                digit = asked[entered.get<size_t>()].get<int>();
        }
        for (int i = 0; i < go->ChildCount(); ++i) stack.push_back(go->GetChild(i));
    }
    return digit;
}

// Whether the element is the gate's key of `digit`: a button whose click calls Digit with it.
bool IsKeyOf(const Registry& types, const Component* element, int digit) {
    json clicks;
    if (!Is(element, "Button") || !types.Get(*element, "onClick", clicks)) return false;
    for (const json& call : clicks)
        if (call.value("method", std::string()) == "Digit" && CallArgText(WiredArg(call)) == std::to_string(digit))
            return true;
    return false;
}

}  // namespace

std::string Monkey::AnswerGate(Runtime& runtime, int digit) {
    for (const Target& t : Targets(runtime)) {
        if (!IsKeyOf(runtime.Types(), t.element, digit)) continue;
        for (int attempt = 0; attempt < 4; ++attempt) {
            Vec2 p = PointIn(t.rect);
            // A plain tap: the grown-up means it.
            if (runtime.HitTest(p) == t.element)
                return "tap " + std::to_string(Whole(p.x)) + " " + std::to_string(Whole(p.y));
        }
    }
    return {};
}

std::string Monkey::Next(Runtime& runtime) {
    // Every visit of a screen starts its controls afresh: what one visit tapped most (a shutter,
    // a category) is as likely as the rest on the next.
    if (std::string scene = SceneManager::ActiveSceneName(); scene != scene_) {
        scene_ = scene;
        taps_.clear();
    }
    if (runtime.Platform().Ads().FullScreenAdShowing()) return OnFullScreenAd(runtime);
    Component* open = nullptr;
    for (GameObject* root : runtime.Roots())
        if (Component* c = OpenList(root)) open = c;
    if (open) return OnOpenList(runtime, *open);
    // Half the time the grown-up's digit, so that a run gets past the gate often and fails it often.
    if (std::optional<int> digit = DigitAsked(runtime); digit && Chance(50))
        if (std::string answer = AnswerGate(runtime, *digit); !answer.empty()) return answer;

    int roll = static_cast<int>(Below(100));
    if (roll < 55) return TapSomething(runtime);
    if (roll < 62) return TapAnywhere(runtime);
    if (roll < 75) return SwipeSomething(runtime);
    if (roll < 81) return "key back";
    return Wait();
}

}  // namespace pp::app
