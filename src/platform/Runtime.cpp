#include "Runtime.h"

#include <algorithm>
#include <cmath>

#include "Ads.h"
#include "DebugView.h"
#include "DrawContext.h"
#include "Files.h"
#include "HandlerGuard.h"
#include "Mask.h"
#include "SceneLoader.h"

namespace pp {

namespace {
Runtime* g_current = nullptr;

void CutTree(GameObject* go) {
    go->CutReferences();
    for (Component* c : go->Components()) c->CutReferences();
    for (int i = 0; i < go->ChildCount(); ++i) CutTree(go->GetChild(i));
}

}  // namespace

Runtime::Runtime(Backend& backend, AppInfo app, SceneLibrary scenes)
    : backend_(backend), app_(std::move(app)), scenes_(std::move(scenes)) {
    g_current = this;
    RegisterPlatformTypes(types_);
    settings_ = std::make_unique<SettingsStore>(Files::Join(backend_.DataFolder(), "settings.json"), &backend_);
}

Runtime::~Runtime() {
    // Tear the scenes down while the runtime is still reachable from their hooks.
    auto teardown = [&](Scene& s) {
        auto roots = std::move(s.roots);
        for (auto& r : roots) {
            r->DestroyTree();
            CutTree(r.get());
        }
        routines_.DestroyAll();
        roots.clear();
    };
    if (active_) teardown(*active_);
    teardown(persistent_);
    graveyard_.clear();
    services_.Clear();
    g_current = nullptr;
}

Runtime& Runtime::Current() {
    if (!g_current) throw std::logic_error("no runtime is running");
    return *g_current;
}

bool Runtime::Exists() { return g_current != nullptr; }

std::vector<GameObject*> Runtime::Roots() {
    std::vector<GameObject*> out;
    if (active_)
        for (auto& r : active_->roots) out.push_back(r.get());
    for (auto& r : persistent_.roots) out.push_back(r.get());
    return out;
}

// ---- Frame ----

void Runtime::Frame(double dt) {
    ++frame_;
    inFrame_ = true;
    dt_ = static_cast<float>(dt);
    time_ += dt;
    ProcessInput();
    backend_.Ads().Pump(time_);
    RunStarts();
    sceneStarting_ = false;
    RunUpdates();
    if (backDown_) OfferBackKey();
    routines_.Resume(false, frame_, time_);
    Draw();
    routines_.Resume(true, frame_, time_);
    FlushDestroyed();
    SwapScene();
    backend_.EndFrame();
    backDown_ = false;
    inFrame_ = false;
}

std::vector<Component*> Runtime::ActiveComponents() {
    std::vector<Component*> out;
    std::vector<GameObject*> stack;
    auto roots = Roots();
    for (auto it = roots.rbegin(); it != roots.rend(); ++it) stack.push_back(*it);
    while (!stack.empty()) {
        GameObject* go = stack.back();
        stack.pop_back();
        if (!go->ActiveSelf() || go->IsBeingDestroyed()) continue;
        for (Component* c : go->Components()) out.push_back(c);
        for (int i = go->ChildCount() - 1; i >= 0; --i) stack.push_back(go->GetChild(i));
    }
    return out;
}

void Runtime::RunStarts() {
    std::vector<Ref<Component>> due;
    for (Component* c : ActiveComponents())
        if (!c->started_ && c->awoken_ && c->Enabled()) due.emplace_back(c);
    for (auto& ref : due) {
        Component* c = ref.Get();
        if (!c || c->started_ || !c->IsActiveAndEnabled()) continue;
        c->started_ = true;
        Guard(c, "Start", [&] { c->Start(); });
    }
}

void Runtime::RunUpdates() {
    std::vector<Ref<Component>> due;
    for (Component* c : ActiveComponents())
        if (c->started_ && c->Enabled()) due.emplace_back(c);
    for (auto& ref : due) {
        Component* c = ref.Get();
        if (!c || !c->started_ || !c->IsActiveAndEnabled()) continue;
        Guard(c, "Update", [&] { c->Update(); });
    }
}

void Runtime::OfferBackKey() {
    // Topmost first: the draw order walks the same tree, and what it draws last is on top.
    std::vector<Ref<Component>> topmostFirst;
    for (Component* c : ActiveComponents())
        if (c->awoken_ && c->Enabled()) topmostFirst.emplace_back(c);
    std::reverse(topmostFirst.begin(), topmostFirst.end());
    auto offer = [&](const char* hook, bool (Component::*answer)()) {
        for (auto& ref : topmostFirst) {
            Component* c = ref.Get();
            if (!c || !c->IsActiveAndEnabled()) continue;
            bool taken = false;
            Guard(c, hook, [&] { taken = (c->*answer)(); });
            if (taken) return true;
        }
        return false;
    };
    if (!offer("OnBackKey", &Component::OnBackKey)) offer("OnUnhandledBackKey", &Component::OnUnhandledBackKey);
}

double Runtime::NextFrameDueIn() {
    if (quitRequested_ || pendingLoad_ || sceneStarting_ || !input_.Empty() || !destroyQueue_.empty()) return 0;
    double due = std::min({routines_.NextDueIn(time_), backend_.Ads().NextDueIn(time_), backend_.Audio().NextDueIn()});
    for (Component* c : ActiveComponents()) {
        if (due <= 0) return 0;
        if (!c->Enabled()) continue;
        if (!c->started_) {
            if (c->awoken_) return 0;  // its Start runs in the next frame
            continue;
        }
        due = std::min(due, c->UpdateDueIn());
    }
    return std::max(0.0, due);
}

// ---- Destruction and scenes ----

void Runtime::Destroy(GameObject* go) {
    if (!go || go->IsBeingDestroyed()) return;
    destroyQueue_.emplace_back(go);
}

void Runtime::DestroyImmediate(GameObject* go) {
    if (!go || go->IsBeingDestroyed()) return;
    go->DestroyTree();
    CutTree(go);
    if (auto owned = go->Detach()) graveyard_.push_back(std::move(owned));
}

void Runtime::FlushDestroyed() {
    auto queue = std::move(destroyQueue_);
    destroyQueue_.clear();
    for (auto& ref : queue)
        if (GameObject* go = ref.Get()) DestroyImmediate(go);
    // NOTE: the graveyard is emptied only here, never while a hook of one of its objects may
    // still be on the stack.
    graveyard_.clear();
}

void Runtime::DontDestroyOnLoad(GameObject* go) {
    if (!go) return;
    GameObject* root = go->Root();
    if (root->OwnerScene() == &persistent_ || !active_) return;
    auto& roots = active_->roots;
    auto it = std::find_if(roots.begin(), roots.end(), [&](auto& p) { return p.get() == root; });
    if (it == roots.end()) return;
    auto owned = std::move(*it);
    roots.erase(it);
    persistent_.AddRoot(std::move(owned));
}

// A request made between frames belongs to the frame that comes next.
void Runtime::RequestLoad(const std::string& name) { pendingLoad_ = PendingLoad{name, inFrame_ ? frame_ : frame_ + 1}; }

void Runtime::RequestLoadAsync(int number) {
    const SceneLibrary::Entry* e = scenes_.ByNumber(number);
    if (!e) {
        Warn("Scene number " + std::to_string(number) + " is not in the scene list");
        return;
    }
    pendingLoad_ = PendingLoad{e->name, (inFrame_ ? frame_ : frame_ + 1) + 1};
}

void Runtime::SwapScene() {
    waitingForScreen_.reset();
    if (!pendingLoad_ || pendingLoad_->swapFrame > frame_) return;
    std::string name = pendingLoad_->name;
    // Shown half-drawn, a screen whose pictures are still coming would be a broken one: the
    // request stays until they are here, and the frames go on meanwhile.
    if (float arrived = backend_.ScreenArrived(name); arrived < 1) {
        waitingForScreen_ = std::max(0.0f, arrived);
        return;
    }
    pendingLoad_.reset();
    // A load asked for by the game never ends the frame: a scene that cannot be built is logged and
    // the current one stays.
    try {
        ReplaceScene(name);
    } catch (const std::exception& e) {
        Warn(std::string("Could not load scene '") + name + "': " + e.what());
    }
}

void Runtime::LoadSceneNow(const std::string& name) { ReplaceScene(name); }

void Runtime::ReplaceScene(const std::string& name) {
    const SceneLibrary::Entry* entry = scenes_.ByName(name);
    if (!entry) throw SceneLoadError("no scene named '" + name + "' in the scene list");
    std::unique_ptr<Scene> next = LoadSceneFromJson(scenes_.Text(*entry), scenes_.Label(*entry), types_, scenes_);
    next->name = entry->name;
    next->number = entry->number;
    sceneStarting_ = true;
    if (active_) {
        auto old = std::move(active_);
        auto roots = std::move(old->roots);
        for (auto& r : roots) {
            r->DestroyTree();
            CutTree(r.get());
        }
        routines_.DropOrphans();
        roots.clear();
    }
    active_ = std::move(next);
    backend_.SceneChanged();
    for (auto& r : active_->roots) r->scene_ = active_.get();
    std::vector<Ref<GameObject>> roots;
    for (auto& r : active_->roots) roots.emplace_back(r.get());
    for (auto& r : roots)
        if (GameObject* g = r.Get(); g && g->ActiveSelf()) g->ActivateTree();
}

// ---- Input ----

void Runtime::ProcessInput() {
    AdsSdk& ads = backend_.Ads();
    // Input comes before the starts: a screen loaded at the end of the last frame has not been set
    // up by its Start hooks yet (a save button still usable as the scene data left it, the cover
    // editor's record not yet cleared). A press then goes nowhere, as during a change of screen.
    std::vector<GameObject*> roots = sceneStarting_ ? std::vector<GameObject*>{} : Roots();
    for (InputEvent::Kind kind : input_.Process(roots, [&](const InputEvent& e) { return ads.TakeInput(e); })) {
        switch (kind) {
            case InputEvent::Kind::BackKey: backDown_ = true; break;
            case InputEvent::Kind::Quit: Quit(); break;
            default: SendApplicationEvent(kind); break;
        }
    }
}

void Runtime::SendApplicationEvent(InputEvent::Kind kind) {
    std::vector<Ref<Component>> all;
    for (Component* c : ActiveComponents()) all.emplace_back(c);
    for (auto& ref : all) {
        Component* c = ref.Get();
        if (!c || !c->IsActiveAndEnabled()) continue;
        switch (kind) {
            case InputEvent::Kind::Pause: Guard(c, "OnApplicationPause", [&] { c->OnApplicationPause(true); }); break;
            case InputEvent::Kind::Resume: Guard(c, "OnApplicationPause", [&] { c->OnApplicationPause(false); }); break;
            case InputEvent::Kind::FocusLost: Guard(c, "OnApplicationFocus", [&] { c->OnApplicationFocus(false); }); break;
            case InputEvent::Kind::FocusGained: Guard(c, "OnApplicationFocus", [&] { c->OnApplicationFocus(true); }); break;
            default: break;
        }
    }
}

void Runtime::Quit() {
    if (quitRequested_) return;
    quitRequested_ = true;
    std::vector<Ref<Component>> all;
    for (Component* c : ActiveComponents()) all.emplace_back(c);
    for (auto& ref : all)
        if (Component* c = ref.Get(); c && c->IsActiveAndEnabled()) Guard(c, "OnApplicationQuit", [&] { c->OnApplicationQuit(); });
    settings_->Save();
    backend_.RequestQuit();
}

// ---- Drawing ----

namespace {
void DrawTree(GameObject* go, DrawContext parent, DrawList& out, FontMetrics& fonts, std::vector<const Component*>& overlays) {
    if (!go->ActiveSelf() || go->IsBeingDestroyed()) return;
    DrawContext ctx = parent;
    ctx.rect = go->ScreenRect();
    ctx.flipX = go->LossyScale().x < 0;
    ctx.opacity = parent.opacity * go->Opacity();
    ctx.objectPath = go->Path();
    ctx.fonts = &fonts;
    for (Component* c : go->Components()) {
        if (!c->Enabled()) continue;
        c->EmitDraw(ctx, out);
        if (c->OverlayOpen()) overlays.push_back(c);
    }
    if (go->GetComponent<Mask>()) {
        ctx.clip = ctx.clipped ? ctx.clip.Intersect(ctx.rect) : ctx.rect;
        ctx.clipped = true;
    }
    for (int i = 0; i < go->ChildCount(); ++i) DrawTree(go->GetChild(i), ctx, out, fonts, overlays);
}
}  // namespace

DrawList Runtime::SubtreeDrawList(GameObject* root, Rect target) {
    DrawList out;
    if (!root) return out;
    Rect from = root->ScreenRect();
    if (from.w <= 0 || from.h <= 0 || target.w <= 0 || target.h <= 0) return out;
    // Drawn alone: the root starts afresh, with none of its ancestors' clips, opacity or open
    // lists, and nothing of the interface hooks or the ads over it.
    std::vector<const Component*> overlays;
    DrawTree(root, DrawContext{}, out, backend_.Fonts(), overlays);
    const double kx = static_cast<double>(target.w) / from.w, ky = static_cast<double>(target.h) / from.h;
    // NOTE: a picture drawn at exactly its own size is copied 1:1; snapping to 1/256 pixel keeps a
    // 1080-wide layer from landing at 1079.9999 and being stretched.
    auto snap = [](double v) { return static_cast<float>(std::round(v * 256.0) / 256.0); };
    auto map = [&](const Rect& r) {
        return Rect{snap(target.x + (r.x - from.x) * kx), snap(target.y + (r.y - from.y) * ky), snap(r.w * kx), snap(r.h * ky)};
    };
    for (DrawItem& item : out.items) {
        item.rect = map(item.rect);
        if (item.clipped) item.clip = map(item.clip);
        item.fontSize = snap(item.fontSize * ky);
    }
    return out;
}

void Runtime::Draw() {
    drawList_.items.clear();
    std::vector<const Component*> overlays;
    DrawContext root;
    for (GameObject* r : Roots()) DrawTree(r, root, drawList_, backend_.Fonts(), overlays);
    for (const Component* c : overlays) c->EmitOverlay(drawList_);
    std::vector<Ref<Component>> all;
    for (Component* c : ActiveComponents())
        if (c->started_) all.emplace_back(c);
    for (auto& ref : all)
        if (Component* c = ref.Get(); c && c->IsActiveAndEnabled()) Guard(c, "OnGUI", [&] { c->OnGUI(); });
    backend_.Ads().EmitDraw(drawList_, backend_.Fonts());
    if (debugOverlay_) DebugView::AppendHitRects(Roots(), backend_.Fonts(), drawList_);
    backend_.Render(drawList_);
}


}  // namespace pp
