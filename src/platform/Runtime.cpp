#include "Runtime.h"

#include <algorithm>
#include <cmath>

#include "Dropdown.h"
#include "Files.h"
#include "GUI.h"
#include "Image.h"
#include "Mask.h"
#include "Registry.h"
#include "SceneLoader.h"

namespace pp {

namespace {
Runtime* g_current = nullptr;

void CutTree(GameObject* go) {
    go->CutReferences();
    for (Component* c : go->Components()) c->CutReferences();
    for (int i = 0; i < go->ChildCount(); ++i) CutTree(go->GetChild(i));
}

template <class F>
void Guard(Component* c, const char* hook, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        ReportHandlerFailure((c ? c->TypeName() : std::string("?")) + "." + hook, e);
    }
}
}  // namespace

void ReportHandlerFailure(const std::string& where, const std::exception& e) {
    if (g_current) g_current->Log("Exception in " + where + ": " + e.what());
}

std::string CallArgText(const CallArg& arg) {
    struct V {
        std::string operator()(std::monostate) const { return ""; }
        std::string operator()(int i) const { return std::to_string(i); }
        std::string operator()(float f) const {
            std::string s = std::to_string(f);
            while (s.size() > 1 && s.back() == '0') s.pop_back();
            if (!s.empty() && s.back() == '.') s.pop_back();
            return s;
        }
        std::string operator()(bool b) const { return b ? "true" : "false"; }
        std::string operator()(const std::string& s) const { return s; }
    };
    return std::visit(V{}, arg);
}

void Routine::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        ReportHandlerFailure("routine", e);
    } catch (...) {
    }
}

namespace detail {
void BeginWait(RoutineWait& wait, RoutineWait::Kind kind, double seconds) {
    Runtime& rt = Runtime::Current();
    wait.kind = kind;
    wait.seconds = seconds;
    wait.startTime = rt.Time();
    wait.startFrame = rt.FrameCount();
    wait.startedInEndOfFrame = rt.InEndOfFrame();
}
}  // namespace detail

Runtime::Runtime(Backend& backend, AppInfo app, SceneLibrary scenes)
    : backend_(backend), app_(std::move(app)), scenes_(std::move(scenes)) {
    g_current = this;
    RegisterPlatformTypes();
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
        for (auto& e : routines_)
            if (!e.dead && e.handle) {
                e.handle.destroy();
                e.dead = true;
            }
        roots.clear();
    };
    if (active_) teardown(*active_);
    teardown(persistent_);
    graveyard_.clear();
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
    RunStarts();
    RunUpdates();
    ResumeRoutines(false);
    Draw();
    ResumeRoutines(true);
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

// ---- Routines ----

void Runtime::StartRoutine(Component* owner, Routine routine) {
    Routine::Handle h = routine.Release();
    if (!h) return;
    if (!owner->gameObject() || !owner->gameObject()->ActiveInHierarchy()) {
        Log("Coroutine couldn't be started because the game object '" +
            (owner->gameObject() ? owner->gameObject()->Name() : std::string("?")) + "' is inactive");
        h.destroy();
        return;
    }
    routines_.push_back({Ref<Component>(owner), owner, h, false});
    size_t index = routines_.size() - 1;
    Routine::Handle prev = running_;
    bool prevStopped = runningStopped_;
    running_ = h;
    runningStopped_ = false;
    h.resume();
    bool stopped = runningStopped_;
    running_ = prev;
    runningStopped_ = prevStopped;
    // NOTE: the vector may have grown while the routine ran; look the entry up again.
    RoutineEntry& e = routines_[index];
    if (stopped || h.done()) {
        h.destroy();
        e.dead = true;
    }
}

void Runtime::StopRoutines(Component* owner) {
    for (auto& e : routines_) {
        if (e.dead || e.ownerRaw != owner) continue;
        e.dead = true;
        if (e.handle == running_) runningStopped_ = true;  // destroyed once it suspends
        else e.handle.destroy();
    }
}

void Runtime::ResumeRoutines(bool endOfFrame) {
    inEndOfFrame_ = endOfFrame;
    for (size_t i = 0; i < routines_.size(); ++i) {
        RoutineEntry e = routines_[i];
        if (e.dead) continue;
        if (!e.owner) {
            routines_[i].dead = true;
            e.handle.destroy();
            continue;
        }
        const RoutineWait& w = e.handle.promise().wait;
        bool due = false;
        if (endOfFrame) {
            due = w.kind == RoutineWait::Kind::EndOfFrame && (w.startFrame < frame_ || !w.startedInEndOfFrame);
        } else if (w.kind == RoutineWait::Kind::NextFrame) {
            due = w.startFrame < frame_;
        } else if (w.kind == RoutineWait::Kind::Seconds) {
            due = w.startFrame < frame_ && time_ - w.startTime >= w.seconds - 1e-9;
        }
        if (!due) continue;
        running_ = e.handle;
        runningStopped_ = false;
        e.handle.resume();
        running_ = {};
        if (runningStopped_ || e.handle.done()) {
            if (!runningStopped_) routines_[i].dead = true;
            e.handle.destroy();
            routines_[i].dead = true;
        }
    }
    inEndOfFrame_ = false;
    std::erase_if(routines_, [](const RoutineEntry& e) { return e.dead; });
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
        Log("Scene number " + std::to_string(number) + " is not in the scene list");
        return;
    }
    pendingLoad_ = PendingLoad{e->name, (inFrame_ ? frame_ : frame_ + 1) + 1};
}

void Runtime::SwapScene() {
    if (!pendingLoad_ || pendingLoad_->swapFrame > frame_) return;
    std::string name = pendingLoad_->name;
    pendingLoad_.reset();
    // A load asked for by the game never ends the frame: a scene that cannot be built is logged and
    // the current one stays.
    try {
        ReplaceScene(name);
    } catch (const std::exception& e) {
        Log(std::string("Could not load scene '") + name + "': " + e.what());
    }
}

void Runtime::LoadSceneNow(const std::string& name) { ReplaceScene(name); }

void Runtime::ReplaceScene(const std::string& name) {
    const SceneLibrary::Entry* entry = scenes_.ByName(name);
    if (!entry) throw SceneLoadError("no scene named '" + name + "' in the scene list");
    std::unique_ptr<Scene> next = LoadSceneFromJson(scenes_.Text(*entry), scenes_.Label(*entry));
    next->name = entry->name;
    next->number = entry->number;
    if (active_) {
        auto old = std::move(active_);
        auto roots = std::move(old->roots);
        for (auto& r : roots) {
            r->DestroyTree();
            CutTree(r.get());
        }
        for (auto& e : routines_)
            if (!e.dead && !e.owner) {
                e.handle.destroy();
                e.dead = true;
            }
        std::erase_if(routines_, [](const RoutineEntry& e) { return e.dead; });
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

namespace {
void CollectHits(GameObject* go, Vec2 p, bool clipped, Rect clip, std::vector<Component*>& hits) {
    if (!go->ActiveSelf() || go->IsBeingDestroyed()) return;
    Rect r = go->ScreenRect();
    if (go->GetComponent<Mask>()) {
        clip = clipped ? clip.Intersect(r) : r;
        clipped = true;
    }
    if (!clipped || clip.Contains(p)) {
        for (Component* c : go->Components())
            if (c->Enabled() && c->ReceivesPointer() && c->HitTest(p)) hits.push_back(c);
    }
    for (int i = 0; i < go->ChildCount(); ++i) CollectHits(go->GetChild(i), p, clipped, clip, hits);
}
}  // namespace

Component* Runtime::HitTest(Vec2 p) {
    std::vector<Component*> hits;
    for (GameObject* root : Roots()) CollectHits(root, p, false, {}, hits);
    return hits.empty() ? nullptr : hits.back();  // the topmost: drawn last
}

// A click reports where its press began; a click made by the script runner has no press, and
// reports the element's centre.
void Runtime::Click(Component* target) {
    if (!target) return;
    Rect r = target->gameObject()->ScreenRect();
    Vec2 at = r.Contains(pressPoint_) ? pressPoint_ : Vec2{r.x + r.w / 2, r.y + r.h / 2};
    Guard(target, "OnPointerClick", [&] { target->OnPointerClick(at); });
}

void Runtime::ProcessInput() {
    while (!input_.empty()) {
        InputEvent e = input_.front();
        input_.pop_front();
        switch (e.kind) {
            case InputEvent::Kind::BackKey: backDown_ = true; break;
            case InputEvent::Kind::Quit: Quit(); break;
            case InputEvent::Kind::Pause:
            case InputEvent::Kind::Resume:
            case InputEvent::Kind::FocusLost:
            case InputEvent::Kind::FocusGained: SendApplicationEvent(e.kind); break;
            case InputEvent::Kind::PointerDown: {
                pressPoint_ = e.screen;
                // An open list takes the press first: a tap elsewhere closes it.
                Dropdown* open = nullptr;
                for (Component* c : ActiveComponents())
                    if (auto* d = dynamic_cast<Dropdown*>(c); d && d->Expanded()) open = d;
                if (open) {
                    pressed_ = open;
                    if (!open->ListContains(e.screen) && !open->HitTest(e.screen)) {
                        open->Hide();
                        pressed_ = nullptr;
                    }
                    break;
                }
                Component* hit = HitTest(e.screen);
                pressed_ = hit;
                if (hit) Guard(hit, "OnPointerDown", [&] { hit->OnPointerDown(e.screen); });
                break;
            }
            case InputEvent::Kind::PointerMove:
                if (Component* c = pressed_.Get()) {
                    if (auto* d = dynamic_cast<Dropdown*>(c); d && d->Expanded()) {
                        d->ScrollBy(e.screen.y - pressPoint_.y);
                        pressPoint_ = e.screen;
                    } else {
                        Guard(c, "OnPointerDrag", [&] { c->OnPointerDrag(e.screen); });
                    }
                }
                break;
            case InputEvent::Kind::PointerUp: {
                Component* c = pressed_.Get();
                pressed_ = nullptr;
                if (!c) break;
                if (auto* d = dynamic_cast<Dropdown*>(c); d && d->Expanded()) {
                    if (d->ListContains(e.screen)) {
                        int entry = d->EntryAt(e.screen);
                        if (entry >= 0) {
                            d->Hide();
                            Guard(d, "onValueChanged", [&] { d->SetValue(entry); });
                        }
                    } else if (d->HitTest(e.screen)) {
                        d->Hide();
                    }
                    break;
                }
                Guard(c, "OnPointerUp", [&] { c->OnPointerUp(e.screen); });
                if (HitTest(e.screen) == c) Click(c);
                break;
            }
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
void DrawTree(GameObject* go, DrawContext parent, DrawList& out, FontMetrics& fonts, std::vector<const Dropdown*>& open) {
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
        if (auto* d = dynamic_cast<const Dropdown*>(c); d && d->Expanded()) open.push_back(d);
    }
    if (go->GetComponent<Mask>()) {
        ctx.clip = ctx.clipped ? ctx.clip.Intersect(ctx.rect) : ctx.rect;
        ctx.clipped = true;
    }
    for (int i = 0; i < go->ChildCount(); ++i) DrawTree(go->GetChild(i), ctx, out, fonts, open);
}
}  // namespace

void Runtime::Draw() {
    drawList_.items.clear();
    std::vector<const Dropdown*> open;
    DrawContext root;
    for (GameObject* r : Roots()) DrawTree(r, root, drawList_, backend_.Fonts(), open);
    for (const Dropdown* d : open) d->EmitList(drawList_);
    std::vector<Ref<Component>> all;
    for (Component* c : ActiveComponents())
        if (c->started_) all.emplace_back(c);
    for (auto& ref : all)
        if (Component* c = ref.Get(); c && c->IsActiveAndEnabled()) Guard(c, "OnGUI", [&] { c->OnGUI(); });
    backend_.Render(drawList_);
}

// ---- Facades ----

namespace Time {
float DeltaTime() { return Runtime::Current().DeltaTime(); }
double TimeSinceStart() { return Runtime::Current().Time(); }
uint64_t FrameCount() { return Runtime::Current().FrameCount(); }
}  // namespace Time

namespace Screen {
float Width() { return Runtime::Current().Platform().ScreenSize().x; }
float Height() { return Runtime::Current().Platform().ScreenSize().y; }
}  // namespace Screen

namespace Input {
bool BackKeyDown() { return Runtime::Current().BackKeyDown(); }
}

namespace Random {
int Range(int lo, int hi) {
    if (hi < lo) std::swap(lo, hi);
    return std::uniform_int_distribution<int>(lo, hi)(Runtime::Current().Rng());
}
float Range(float lo, float hi) {
    auto& rng = Runtime::Current().Rng();
    double u = static_cast<double>(rng() - rng.min()) / static_cast<double>(rng.max() - rng.min());
    return static_cast<float>(lo + (hi - lo) * u);
}
void Seed(uint32_t seed) { Runtime::Current().Rng().seed(seed); }
}  // namespace Random

namespace Debug {
void Log(const std::string& line) { Runtime::Current().Log(line); }
}

namespace Application {
const std::string& Identifier() { return Runtime::Current().App().identifier; }
const std::string& ProductName() { return Runtime::Current().App().productName; }
const std::string& Version() { return Runtime::Current().App().version; }
bool IsDevelopmentBuild() { return Runtime::Current().App().developmentBuild; }
const AppInfo& Info() { return Runtime::Current().App(); }
void SetTargetFrameRate(int fps) { Runtime::Current().SetTargetFrameRate(fps); }
int TargetFrameRate() { return Runtime::Current().TargetFrameRate(); }
bool OpenURL(const std::string& url) {
    std::string lower;
    for (char c : url.substr(0, 8)) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    bool web = lower.rfind("http://", 0) == 0 || lower.rfind("https://", 0) == 0;
    bool clean = std::none_of(url.begin(), url.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == ' '; });
    if (!web || !clean) {
        Debug::Log("Refused to open a link that is not a web address: " + url);
        return false;
    }
    Runtime::Current().Platform().OpenUrl(url);
    return true;
}
void Quit() { Runtime::Current().Quit(); }
std::string DataPath() { return Runtime::Current().Platform().DataFolder(); }
bool InternetReachable() { return Runtime::Current().Platform().InternetReachable(); }
float CameraAspect() { return Runtime::Current().Platform().CameraAspect(); }
std::optional<RgbImage> ReadScreen() { return Runtime::Current().Platform().ReadScreen(); }
LocalDateTime Now() { return Runtime::Current().Platform().Now(); }
std::vector<std::string> MonthNames() { return Runtime::Current().Platform().MonthNames(); }
}  // namespace Application

namespace SceneManager {
void LoadScene(const std::string& name) { Runtime::Current().RequestLoad(name); }
void LoadSceneAsync(int number) { Runtime::Current().RequestLoadAsync(number); }
int ActiveSceneNumber() {
    Scene* s = Runtime::Current().ActiveScene();
    return s ? s->number : -1;
}
std::string ActiveSceneName() {
    Scene* s = Runtime::Current().ActiveScene();
    return s ? s->name : std::string();
}
}  // namespace SceneManager

void Destroy(GameObject* go) { Runtime::Current().Destroy(go); }
void DestroyImmediate(GameObject* go) { Runtime::Current().DestroyImmediate(go); }
void DontDestroyOnLoad(GameObject* go) { Runtime::Current().DontDestroyOnLoad(go); }

namespace Resources {
Sprite LoadSprite(const std::string& path) {
    if (path.empty()) return {};
    auto info = Runtime::Current().Platform().Assets().Picture(path);
    if (!info) return {};
    return Sprite{path, info->width, info->height};
}
AudioClip LoadClip(const std::string& path) {
    if (path.empty()) return {};
    auto len = Runtime::Current().Platform().Assets().ClipLength(path);
    if (!len) return {};
    return AudioClip{path, *len};
}
std::optional<std::string> LoadText(const std::string& path) { return Runtime::Current().Platform().Assets().Text(path); }
}  // namespace Resources

namespace GUI {
void DrawTexture(const Rect& screen, const std::string& texturePath) {
    DrawItem it;
    it.kind = DrawItem::Kind::Sprite;
    it.sprite = texturePath;
    it.rect = screen;
    it.objectPath = "GUI";
    Runtime::Current().AddGuiItem(std::move(it));
}
}  // namespace GUI

}  // namespace pp
