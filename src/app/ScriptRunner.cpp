/*
 * Runs script commands against the live game and reports in words what went wrong. Next takes one
 * command at a time: Execute finds its method through the command table, and the invariant check
 * follows if one is set. A method returns an empty string when the command held, otherwise the
 * reason. Those that press, move or load something step frames themselves, so that the next
 * command sees the result. Loops over frames stop once GameOver says the game is ending.
 */
#include "ScriptRunner.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <set>

#include <nlohmann/json.hpp>

#include "ObjectLookup.h"
#include "ScriptCommands.h"
#include "consent/AgeData.h"
#include "platform/Ads.h"
#include "platform/Compat.h"
#include "platform/DebugView.h"
#include "platform/Dropdown.h"
#include "platform/Files.h"
#include "platform/Registry.h"
#include "platform/Runtime.h"
#include "platform/Scrollbar.h"
#include "platform/Slider.h"
#include "platform/sdl/SdlBackend.h"

namespace pp::app {

namespace {

using nlohmann::json;

// Every component of the active tree in drawing order: scene roots in order, each object before
// its children, components in the order they were added; stops when `visit` says so.
template <class F> bool VisitComponents(GameObject* go, F&& visit) {
    // An inactive object hides its whole subtree, so the walk does not go below it; the same holds
    // for one being destroyed.
    if (!go->ActiveSelf() || go->IsBeingDestroyed()) return false;
    for (Component* c : go->Components())
        if (visit(*c)) return true;
    for (int i = 0; i < go->ChildCount(); ++i)
        if (VisitComponents(go->GetChild(i), visit)) return true;
    return false;
}

std::string Quoted(const std::string& s) { return "'" + s + "'"; }

}  // namespace

ScriptRunner::ScriptRunner(Runtime& runtime, sdl::SdlBackend& backend, std::function<void()> stepFrame)
    : runtime_(runtime), backend_(backend), step_(std::move(stepFrame)) {}

// Any of the three ends the script: its own quit command, the runtime's request or the backend's.
bool ScriptRunner::GameOver() const { return quitCommand_ || runtime_.QuitRequested() || backend_.QuitRequested(); }

int ScriptRunner::Run(const ParsedScript& script, std::string& error) {
    for (;;)
        if (std::optional<int> code = Next(script, error)) return *code;
}

std::optional<int> ScriptRunner::Next(const ParsedScript& script, std::string& error) {
    // Checked first, so a script with a bad line fails before any of its good commands run.
    if (script.error) {
        error = *script.error;
        return 2;
    }
    // A game that quits early ends the script with 0, even with commands left over.
    if (next_ >= script.commands.size() || GameOver()) return 0;
    // What the last command kept is still being written (in the browser, the other tabs first):
    // the next command sees it done, as on the desktop, where it is done at once.
    if (runtime_.Platform().SharedData().Busy()) return std::nullopt;
    const ScriptCommand& c = script.commands[next_++];
    std::string why = Execute(c);
    if (!why.empty()) {
        error = "line " + std::to_string(c.line) + ": " + why;
        return 2;
    }
    // The check comes only after a command that held, and is left out after quit. Its failure
    // gives 3, which tells it from the 2 of a failed command.
    if (check_ && c.name != "quit") {
        why = check_();
        if (!why.empty()) {
            error = "line " + std::to_string(c.line) + ": broken invariant " + why;
            return 3;
        }
    }
    return std::nullopt;
}

// A button is what the registry knows with wired clicks (`onClick`) and a `Press` to run them.
std::string ScriptRunner::Press(const ScriptCommand& c) {
    const Registry& types = runtime_.Types();
    Component* found = nullptr;
    const MethodInfo* press = nullptr;
    std::set<std::string> offered;
    for (GameObject* root : runtime_.Roots()) {
        bool hit = VisitComponents(root, [&](Component& b) {
            const TypeInfo* type = types.TypeOf(b);
            json clicks, interactable;
            if (!type || !type->Method("Press") || !type->Get(b, "onClick", clicks)) return false;
            // A type without an interactable field counts as interactable; only an explicit false
            // rules the button out.
            if (!b.IsActiveAndEnabled() || (type->Get(b, "interactable", interactable) && interactable == false))
                return false;
            for (const json& call : clicks) {
                std::string method = call.value("method", std::string());
                // Collected before the comparison, so that a failure can list what could have been
                // pressed; the set sorts the names and drops repeats. The wanted method can itself
                // be in that list, when only its argument did not match.
                offered.insert(method);
                // Without an argument in the script the method name alone decides, and the first
                // button in drawing order wins.
                if (method == c.path && (!c.hasText || CallArgText(WiredArg(call)) == c.text)) {
                    found = &b;
                    press = type->Method("Press");
                    return true;
                }
            }
            return false;
        });
        if (hit) break;
    }
    if (!found) {
        std::string what = "no active, interactable button calls " + Quoted(c.path) + (c.hasText ? " with " + Quoted(c.text) : "");
        if (!offered.empty()) {
            what += " (buttons on screen call:";
            for (const auto& m : offered) what += " " + m;
            what += ")";
        }
        return what;
    }
    // Pressed only now that the walk is over, since a click may change the very tree being walked.
    press->invoke(*found, {});
    step_();
    return {};
}

// What a panel shows can be read off it and tapped: the values are read through the registry
// first, then each is pressed as `press METHOD VALUE` would press it.
std::string ScriptRunner::PressEach(const ScriptCommand& c) {
    GameObject* go = FindObjectAtPath(c.path);
    if (!go) return "no object at " + Quoted(c.path);
    if (!go->ActiveInHierarchy()) return Quoted(c.path) + " is not active";
    Component* from = go->GetComponentByType(c.component);
    json values;
    if (!from) return Quoted(c.path) + " has no " + c.component;
    if (!runtime_.Types().Get(*from, c.arg, values)) return c.component + " has no field " + Quoted(c.arg) + " to read";
    // An empty array fails too, so a panel that asks for nothing does not pass as answered.
    if (!values.is_array() || values.empty())
        return c.component + "." + c.arg + " holds no values to press: " + values.dump();
    // The values were read before the first press, so a panel that changes its field when pressed
    // does not disturb the loop. For [3, 7] and the method Digit this does "press Digit 3", then
    // "press Digit 7", each with a frame of its own.
    for (const json& v : values) {
        ScriptCommand press = c;
        press.path = c.text;
        // dump would keep the JSON quotes around a string, so strings are taken out with get.
        press.text = v.is_string() ? v.get<std::string>() : v.dump();
        press.hasText = true;
        if (std::string why = Press(press); !why.empty()) return why;
    }
    return {};
}

std::string ScriptRunner::Call(const ScriptCommand& c) {
    GameObject* go = FindObjectAtPath(c.path);
    if (!go) return "no object at " + Quoted(c.path);
    if (!go->ActiveInHierarchy()) return Quoted(c.path) + " is not active";
    Component* target = go->GetComponentByType(c.component);
    const TypeInfo* type = runtime_.Types().Find(c.component);
    if (!target || !type) return Quoted(c.path) + " has no " + c.component;
    auto m = type->methods.find(c.text);
    if (m == type->methods.end()) return c.component + " has no method " + Quoted(c.text) + " that scene data or a script may call";
    const MethodInfo& method = m->second;
    CallArg arg;
    const std::string what = c.component + "." + c.text;
    // The two sides are equal in just the two bad cases: a method without an argument is given one
    // (true, true), or a method with one is given none (false, false).
    if ((method.arg == ArgKind::None) == c.hasArg) return what + (c.hasArg ? " takes no argument" : " needs an argument");
    const char* begin = c.arg.data();
    const char* end = begin + c.arg.size();
    switch (method.arg) {
        case ArgKind::None: break;
        case ArgKind::Int: {
            int v = 0;
            auto r = std::from_chars(begin, end, v);
            // from_chars stops at the first character it cannot use, so "12a" is caught by the
            // pointer, and a number too big for int by the error code.
            if (r.ec != std::errc{} || r.ptr != end) return what + " needs a whole number, not " + Quoted(c.arg);
            arg = v;
            break;
        }
        case ArgKind::Float: {
            float v = 0;
            auto r = compat::FromChars(begin, end, v);
            if (r.ec != std::errc{} || r.ptr != end || !std::isfinite(v)) return what + " needs a number, not " + Quoted(c.arg);
            arg = v;
            break;
        }
        case ArgKind::Bool:
            if (c.arg != "true" && c.arg != "false") return what + " needs true or false, not " + Quoted(c.arg);
            arg = c.arg == "true";
            break;
        case ArgKind::String: arg = c.arg; break;
    }
    try {
        method.invoke(*target, arg);
    } catch (const std::exception& e) {
        // An exception out of the called method becomes a failed command, which Next reports with
        // its line number.
        return what + " failed: " + e.what();
    }
    step_();
    return {};
}

std::string ScriptRunner::Execute(const ScriptCommand& c) {
    const ScriptCommandSpec* cmd = ScriptCommands::Find(c.name);
    if (!cmd) return "unknown command " + Quoted(c.name);
    // What lies under a full-screen ad cannot be reached; only its own close button can.
    if (cmd->coveredByAds && runtime_.Platform().Ads().FullScreenAdShowing())
        return "a full-screen ad covers the screen; close it first (tap its close button or key back)";
    return (this->*cmd->run)(c);
}

// Finds the object for a command, or says in why what is wrong. The caller passes why in empty: a
// leftover text would make a found object come back as null.
GameObject* ScriptRunner::Object(const ScriptCommand& c, bool mustBeActive, std::string& why) {
    GameObject* go = FindObjectAtPath(c.path);
    if (!go) why = "no object at " + Quoted(c.path);
    else if (mustBeActive && !go->ActiveInHierarchy()) why = Quoted(c.path) + " is not active";
    return why.empty() ? go : nullptr;
}

// Both events are queued before the single step, so a tap costs one frame; Swipe steps in between
// to keep the finger down.
void ScriptRunner::TapAt(Vec2 p) {
    runtime_.Queue({InputEvent::Kind::PointerDown, p});
    runtime_.Queue({InputEvent::Kind::PointerUp, p});
    step_();
}

std::string ScriptRunner::Age(const ScriptCommand& c) {
    // The age status as the age gate would set it, for runs made before the gate is on screen.
    AgeData::Age() = static_cast<int>(c.count);
    AgeData::IsUnderage() = c.component == "underage";
    return {};
}

std::string ScriptRunner::Click(const ScriptCommand& c) {
    std::string why;
    GameObject* go = Object(c, true, why);
    if (!go) return why;
    auto* s = go->GetComponent<Selectable>();
    if (!s) return Quoted(c.path) + " has no button";
    if (!s->Usable()) return "the button at " + Quoted(c.path) + " is not interactable";
    runtime_.Click(s);
    step_();
    return {};
}

std::string ScriptRunner::Tap(const ScriptCommand& c) {
    TapAt({static_cast<float>(c.x), static_cast<float>(c.y)});
    return {};
}

std::string ScriptRunner::TapWindow(const ScriptCommand& c) {
    TapAt(backend_.WindowLetterbox().ToCanvas({static_cast<float>(c.x), static_cast<float>(c.y)}));
    return {};
}

std::string ScriptRunner::Swipe(const ScriptCommand& c) {
    // A finger down, moved a frame at a time, lifted: what sliders, lists and scrolling need.
    Vec2 from{static_cast<float>(c.x), static_cast<float>(c.y)};
    Vec2 to{static_cast<float>(c.x2), static_cast<float>(c.y2)};
    runtime_.Queue({InputEvent::Kind::PointerDown, from});
    step_();
    for (long long i = 1; i <= c.count && !GameOver(); ++i) {
        // With 4 moves t runs 0.25, 0.5, 0.75, 1, so the last move lands on the end point. With 0
        // moves the loop is skipped, and with it a division by zero.
        float t = static_cast<float>(i) / static_cast<float>(c.count);
        runtime_.Queue({InputEvent::Kind::PointerMove, {from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t}});
        step_();
    }
    // Once the game is ending the release is not sent, and the command still counts as held.
    if (GameOver()) return {};
    runtime_.Queue({InputEvent::Kind::PointerUp, to});
    step_();
    return {};
}

std::string ScriptRunner::Pinch(const ScriptCommand& c) {
    // As a touch screen gives it: the first finger down, the second beside it, both moving apart
    // (or together) over a few frames, the second lifted, then the first.
    constexpr int kSteps = 8;
    constexpr float kApart = 120;
    const Vec2 mid{static_cast<float>(c.x), static_cast<float>(c.y)};
    // Half the distance to the left of the midpoint: for a pinch at x 400 the first finger goes
    // down at 340. The second finger gets no pointer events of its own; the Pinch events stand for
    // it.
    const Vec2 first{mid.x - kApart / 2, mid.y};
    // The factors of the steps multiply, so each is the eighth root of the whole: for a factor of
    // 2 about 1.09, which eight times over gives 2 again.
    const float step = std::pow(static_cast<float>(c.x2), 1.0f / kSteps);
    runtime_.Queue({InputEvent::Kind::PointerDown, first});
    step_();
    for (int i = 0; i < kSteps && !GameOver(); ++i) {
        InputEvent pinch{InputEvent::Kind::Pinch, mid};
        pinch.factor = step;
        runtime_.Queue(pinch);
        step_();
    }
    if (GameOver()) return {};
    runtime_.Queue({InputEvent::Kind::PinchEnd, mid});
    runtime_.Queue({InputEvent::Kind::PointerUp, first});
    step_();
    return {};
}

std::string ScriptRunner::Drag(const ScriptCommand& c) {
    std::string why;
    GameObject* go = Object(c, true, why);
    if (!go) return why;
    if (auto* s = go->GetComponent<Slider>()) {
        if (!s->Usable()) return "the slider at " + Quoted(c.path) + " is not interactable";
        s->SetValue(static_cast<float>(c.x));
    } else if (auto* b = go->GetComponent<Scrollbar>()) {
        if (!b->Usable()) return "the scrollbar at " + Quoted(c.path) + " is not interactable";
        b->SetValue(static_cast<float>(c.x));
    } else {
        return Quoted(c.path) + " has no slider or scrollbar";
    }
    step_();
    return {};
}

std::string ScriptRunner::Select(const ScriptCommand& c) {
    std::string why;
    GameObject* go = Object(c, true, why);
    if (!go) return why;
    auto* d = go->GetComponent<Dropdown>();
    if (!d) return Quoted(c.path) + " has no dropdown";
    if (!d->Usable()) return "the dropdown at " + Quoted(c.path) + " is not interactable";
    // With 3 entries, 0 to 2 pass. The test is made in long long, before the cast to int, so a
    // huge index cannot wrap round into a valid one.
    if (c.count < 0 || c.count >= static_cast<long long>(d->options.size()))
        return "the dropdown at " + Quoted(c.path) + " has " + std::to_string(d->options.size()) +
               " entries, no entry " + std::to_string(c.count);
    d->Hide();
    d->SetValue(static_cast<int>(c.count));
    step_();
    return {};
}

std::string ScriptRunner::Key(const ScriptCommand&) {
    runtime_.Queue({InputEvent::Kind::BackKey});
    step_();
    return {};
}

std::string ScriptRunner::Wait(const ScriptCommand& c) {
    // The small slack keeps rounding in the game time from costing an extra frame. With 0 seconds
    // the target lies just behind the present, and no frame is run.
    double until = runtime_.Time() + c.x - 1e-9;
    while (runtime_.Time() < until && !GameOver()) step_();
    return {};
}

std::string ScriptRunner::Frames(const ScriptCommand& c) {
    for (long long i = 0; i < c.count && !GameOver(); ++i) step_();
    return {};
}

std::string ScriptRunner::Scene(const ScriptCommand& c) {
    // Asked first, so that an unknown name gets a plain answer; a listed scene can still fail to
    // load, which the catch below reports.
    if (!runtime_.Scenes().ByName(c.path)) return "no scene named " + Quoted(c.path) + " in the scene list";
    try {
        runtime_.LoadSceneNow(c.path);
    } catch (const std::exception& e) {
        return std::string("scene ") + Quoted(c.path) + " cannot be loaded: " + e.what();
    }
    step_();
    return {};
}

std::string ScriptRunner::Screenshot(const ScriptCommand& c) {
    std::string why;
    if (!backend_.SaveScreenshot(c.path, why)) return why;
    return {};
}

std::string ScriptRunner::ExpectActive(const ScriptCommand& c) {
    std::string why;
    Object(c, true, why);
    return why;
}

std::string ScriptRunner::ExpectInactive(const ScriptCommand& c) {
    // Gone, never there, or switched off: nothing of it is on screen.
    GameObject* go = FindObjectAtPath(c.path);
    // An object being destroyed may still be found by its path, so it is counted as gone already.
    if (go && go->ActiveInHierarchy() && !go->IsBeingDestroyed()) return Quoted(c.path) + " is active";
    return {};
}

std::string ScriptRunner::ExpectSprite(const ScriptCommand& c) {
    std::string why;
    GameObject* go = Object(c, false, why);
    if (!go) return why;
    Component* img = go->GetComponentByType("Image");
    json shown;
    if (!img || !runtime_.Types().Get(*img, "sprite", shown)) return Quoted(c.path) + " has no image";
    // A sprite that is not a string counts as no picture, and since ReadExpectSprite refuses an
    // empty asset path, that never matches.
    std::string path = shown.is_string() ? shown.get<std::string>() : std::string();
    if (path != c.text)
        return Quoted(c.path) + " shows " + (path.empty() ? std::string("no picture") : Quoted(path)) + ", not " +
               Quoted(c.text);
    return {};
}

std::string ScriptRunner::ExpectLog(const ScriptCommand& c) {
    for (const std::string& line : backend_.LogLines())
        if (line.find(c.path) != std::string::npos) return {};
    return "no line of the developer log contains " + Quoted(c.path);
}

std::string ScriptRunner::DumpTree(const ScriptCommand& c) {
    std::string tree = DebugView::DumpTree(runtime_.Roots());
    if (c.path.empty()) {
        std::fputs(tree.c_str(), stdout);
        std::fflush(stdout);
    } else if (!Files::WriteAtomic(c.path, tree)) {
        return "cannot write " + Quoted(c.path);
    }
    return {};
}

std::string ScriptRunner::Log(const ScriptCommand&) {
    for (const std::string& line : backend_.LogLines()) std::printf("%s\n", line.c_str());
    std::fflush(stdout);
    return {};
}

std::string ScriptRunner::Quit(const ScriptCommand&) {
    runtime_.Quit();
    // Makes GameOver true from here on, so Next ends the script with 0 and later lines are not
    // run.
    quitCommand_ = true;
    return {};
}

}  // namespace pp::app
