// Lifecycle order, activation cascades, destruction, handles, find, survival across scene loads.
#include <algorithm>
#include <functional>

#include "Probe.h"
#include "platform/testing/RuntimeFixture.h"

namespace pp::test {
namespace {

// Gives each test the Probe type for its scenes and an empty journal, in which the probes write
// their hooks as "label:Hook". The journal is shared by the tests, so without the clearing one
// test would see the entries of another.
class Lifecycle : public RuntimeFixture {
protected:
    void SetUp() override {
        types = RegisterProbe;
        Journal().clear();
    }
    // Returns the entries since the last call and empties the journal. A call whose result is
    // dropped therefore marks the point from which the next check counts.
    std::vector<std::string> Take() {
        auto j = Journal();
        Journal().clear();
        return j;
    }
};

// A with two children: B is active and C is not. The tests rely on C staying without any hook
// until it is first activated.
const char* kTree = R"({"objects": [
  {"name": "A", "components": [{"type": "Probe", "label": "a"}], "children": [
    {"name": "B", "components": [{"type": "Probe", "label": "b"}]},
    {"name": "C", "active": false, "components": [{"type": "Probe", "label": "c"}]}]}]})";

TEST_F(Lifecycle, CreationRunsAwakeAndEnableAtOnceAndStartBeforeTheFirstUpdate) {
    AddScene("S", kTree);
    Load("S");
    // C is missing because an inactive object is not even woken. A parent comes before its child,
    // and each component gets Awake and OnEnable together before the next one has its turn.
    EXPECT_EQ(Take(), (std::vector<std::string>{"a:Awake", "a:OnEnable", "b:Awake", "b:OnEnable"}));
    Step();
    // All the Starts come before the first Update, not one pair for each component.
    EXPECT_EQ(Take(), (std::vector<std::string>{"a:Start", "b:Start", "a:Update", "b:Update"}));
    Step();
    EXPECT_EQ(Take(), (std::vector<std::string>{"a:Update", "b:Update"}));
}

TEST_F(Lifecycle, ActivationCascadesInOrderAndStartsOnlyOnce) {
    AddScene("S", kTree);
    Load("S");
    Step();
    Take();
    Object("A")->SetActive(false);
    EXPECT_EQ(Take(), (std::vector<std::string>{"a:OnDisable", "b:OnDisable"}));
    Step();
    EXPECT_TRUE(Take().empty()) << "inactive objects get no ticks";
    Object("A/C")->SetActive(true);  // parent still inactive: nothing happens yet
    EXPECT_TRUE(Take().empty());
    Object("A")->SetActive(true);
    // A and B were awake already and are only enabled again. C becomes active in the hierarchy for
    // the first time, so it alone gets Awake, and in the next frame it alone gets Start.
    EXPECT_EQ(Take(), (std::vector<std::string>{"a:OnEnable", "b:OnEnable", "c:Awake", "c:OnEnable"}));
    Step();
    EXPECT_EQ(Take(), (std::vector<std::string>{"c:Start", "a:Update", "b:Update", "c:Update"}));
}

TEST_F(Lifecycle, DisabledComponentGetsNoTicksButItsObjectStaysActive) {
    AddScene("S", kTree);
    Load("S");
    Step();
    Take();
    // Switches off the component and not its object, so only this probe falls silent.
    Comp<Probe>("A/B")->SetEnabled(false);
    EXPECT_EQ(Take(), (std::vector<std::string>{"b:OnDisable"}));
    Step();
    EXPECT_EQ(Take(), (std::vector<std::string>{"a:Update"}));
    EXPECT_TRUE(Object("A/B")->ActiveInHierarchy());
}

TEST_F(Lifecycle, DestroyIsDeferredToTheEndOfTheFrameAndHandlesGoEmpty) {
    AddScene("S", kTree);
    Load("S");
    Step();
    Take();
    // Both handles are taken while the object lives; they must turn empty by themselves when it
    // goes.
    Ref<GameObject> b = Object("A/B");
    Ref<Probe> probe = Comp<Probe>("A/B");
    Destroy(b.Get());
    EXPECT_TRUE(b) << "still there until the end of the frame";
    Step();
    EXPECT_FALSE(b);
    EXPECT_FALSE(probe);
    // The one left is C: inactive children count too.
    EXPECT_EQ(Object("A")->ChildCount(), 1);
    auto j = Take();
    // Only the last entry is checked, as the other probes write theirs in the same frame.
    EXPECT_EQ(j.back(), "b:OnDestroy");
    // Using an empty handle throws instead of reaching into a destroyed component.
    EXPECT_THROW(probe->Poke(), NullReference);
}

TEST_F(Lifecycle, DestroyImmediateRemovesAtOnce) {
    AddScene("S", kTree);
    Load("S");
    // No frame has run yet, so B is awake but its Start is still due when it is destroyed.
    Ref<GameObject> b = Object("A/B");
    DestroyImmediate(b.Get());
    EXPECT_FALSE(b);
    EXPECT_EQ(GameObject::Find("B"), nullptr);
    EXPECT_EQ(Object("A")->ChildCount(), 1);
    // Has no check of its own: the frame must get through without touching the destroyed probe.
    Step();
}

// A component that destroys its own object and a sibling while the frame walks the components.
class Wrecker : public Component {
public:
    Ref<GameObject> victim;
    void Update() override {
        // The victim has to go first. The next call destroys the object that owns this component,
        // and nothing of it may be used after that.
        if (victim) DestroyImmediate(victim.Get());
        DestroyImmediate(gameObject());
    }
};

TEST_F(Lifecycle, DestructionDuringTheTickWalkSkipsTheDeadAndKeepsTheRest) {
    AddScene("S", R"({"objects": [{"name": "W"}, {"name": "V", "components": [{"type": "Probe", "label": "v"}]},
                                  {"name": "K", "components": [{"type": "Probe", "label": "k"}]}]})");
    Load("S");
    // W stands before V and K, so V is destroyed before its turn in the walk and must get no
    // Update, while K must get exactly one, neither skipped nor repeated.
    auto& w = Object("W")->AddComponent<Wrecker>();
    w.victim = Object("V");
    Step();
    auto j = Take();
    EXPECT_EQ(std::count(j.begin(), j.end(), "v:Update"), 0);
    EXPECT_EQ(std::count(j.begin(), j.end(), "k:Update"), 1);
    EXPECT_EQ(GameObject::Find("W"), nullptr);
    // A second frame, to show that the walk also works once both objects are gone.
    Step();
}

TEST_F(Lifecycle, FindByNamePathAndTagSeesActiveObjectsOnly) {
    AddScene("S", R"({"objects": [{"name": "Canvas", "children": [
        {"name": "Background", "children": [{"name": "MenuClose", "tag": "Banner", "children": [{"name": "Dialog", "active": false}]}]}]}]})");
    Load("S");
    EXPECT_EQ(GameObject::Find("Canvas/Background/MenuClose"), Object("Canvas/Background/MenuClose"));
    // A bare name is found at any depth, while a path must match at every step:
    // "Canvas/Nothing/MenuClose" finds nothing although a MenuClose exists.
    EXPECT_EQ(GameObject::Find("MenuClose"), Object("Canvas/Background/MenuClose"));
    EXPECT_EQ(GameObject::FindWithTag("Banner"), Object("Canvas/Background/MenuClose"));
    EXPECT_EQ(GameObject::Find("Dialog"), nullptr);
    EXPECT_EQ(GameObject::Find("Canvas/Background/MenuClose/Dialog"), nullptr);
    EXPECT_EQ(GameObject::Find("Canvas/Nothing/MenuClose"), nullptr);
    // Objects without a tag are not found under this name, although the scene has several.
    EXPECT_EQ(GameObject::FindWithTag("Untagged"), nullptr);
}

TEST_F(Lifecycle, SurvivorsOutliveSceneLoadsAndEverythingElseIsDestroyed) {
    AddScene("One", R"({"objects": [{"name": "Keep", "components": [{"type": "Probe", "label": "keep"}]},
                                    {"name": "Gone", "components": [{"type": "Probe", "label": "gone"}]}]})");
    AddScene("Two", R"({"objects": [{"name": "Fresh", "components": [{"type": "Probe", "label": "fresh"}]}]})");
    Load("One");
    Step();
    Ref<GameObject> keep = Object("Keep");
    Ref<GameObject> gone = Object("Gone");
    // Must come before the load is carried out, or Keep would be destroyed with its scene.
    DontDestroyOnLoad(keep.Get());
    SceneManager::LoadScene("Two");
    // LoadScene only asks for the swap. With the journal emptied here, the entries checked below
    // must come from the frame that carries it out.
    Take();
    Step();
    EXPECT_TRUE(keep);
    EXPECT_FALSE(gone);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Two");
    auto j = Take();
    EXPECT_NE(std::find(j.begin(), j.end(), "gone:OnDestroy"), j.end());
    EXPECT_NE(std::find(j.begin(), j.end(), "fresh:Awake"), j.end());
    EXPECT_EQ(std::find(j.begin(), j.end(), "keep:OnDestroy"), j.end());
    Step();
    j = Take();
    // The new scene is woken in the frame of the swap, but its Start waits for the next one.
    EXPECT_NE(std::find(j.begin(), j.end(), "fresh:Start"), j.end());
    EXPECT_NE(std::find(j.begin(), j.end(), "keep:Update"), j.end());
    EXPECT_EQ(GameObject::Find("Keep"), keep.Get());
}

TEST_F(Lifecycle, AsynchronousLoadSwapsAtTheEndOfTheNextFrame) {
    AddScene(0, "One", R"({"objects": [{"name": "Old"}]})");
    // The numbers have a gap on purpose of the check: a scene is found by its number, not by its
    // place in the list.
    AddScene(7, "Seven", R"({"objects": [{"name": "New"}]})");
    Load("One");
    SceneManager::LoadSceneAsync(7);
    Step();
    // One frame later than LoadScene, which swaps within the first Step: here the old scene lives
    // through that frame and goes in the second.
    EXPECT_EQ(SceneManager::ActiveSceneNumber(), 0);
    Step();
    EXPECT_EQ(SceneManager::ActiveSceneNumber(), 7);
    EXPECT_NE(GameObject::Find("New"), nullptr);
}

TEST_F(Lifecycle, ALoadTheGameAsksForThatCannotBeBuiltKeepsTheCurrentScene) {
    AddScene(0, "One", R"({"objects": [{"name": "Old"}]})");
    // This scene is in the list, but its component type is not registered, so the load fails only
    // when the objects are built. "Nowhere" fails earlier, as there is no such scene.
    AddScene(1, "Broken", R"({"objects": [{"name": "A", "components": [{"type": "Nope"}]}]})");
    Load("One");
    for (auto request : {std::function<void()>([] { SceneManager::LoadScene("Broken"); }),
                         std::function<void()>([] { SceneManager::LoadScene("Nowhere"); }),
                         std::function<void()>([] { SceneManager::LoadSceneAsync(1); })}) {
        // Each request must log its own failure; a line left from the one before would hide a
        // silent one.
        backend.ClearLog();
        request();
        // Two frames, because the asynchronous request is not carried out before the second.
        Step(2);
        EXPECT_EQ(SceneManager::ActiveSceneName(), "One");
        EXPECT_NE(GameObject::Find("Old"), nullptr);
        EXPECT_TRUE(backend.LogContains("Could not load scene"));
    }
    // The failed frames ran to their end: a later load keeps its timing.
    AddScene(2, "Two", R"({"objects": [{"name": "New"}]})");
    SceneManager::LoadSceneAsync(2);
    Step();
    EXPECT_EQ(SceneManager::ActiveSceneName(), "One");
    Step();
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Two");
}

// What the game shares across screens lives as long as its runtime: made on first use, the same
// object on every later use, still there for the hooks of the last teardown, then gone (the newest
// first). The next runtime is a fresh launch.
TEST_F(Lifecycle, SharedStateIsMadeOnFirstUseAndGoesWithItsRuntime) {
    struct Clicks {
        // The value of a fresh object. The test sets 9, so a 4 tells a new one from the one
        // already in use.
        int count = 4;
    };
    struct Older {
        ~Older() { Journal().push_back("older:gone"); }
    };
    struct Newer {
        ~Newer() { Journal().push_back("newer:gone"); }
    };
    struct Reader : Component {
        // Runs during the teardown of the runtime. Reading 9 proves that the shared object is
        // still there and was not made anew.
        void OnDestroy() override { Journal().push_back("reader:" + std::to_string(Service<Clicks>().count)); }
    };
    AddScene("S", R"({"objects": [{"name": "A"}]})");
    Load("S");
    Object("A")->AddComponent<Reader>();
    EXPECT_EQ(Service<Clicks>().count, 4);
    Service<Clicks>().count = 9;
    // The runtime's member and the free function must reach the same object, so the addresses are
    // compared.
    EXPECT_EQ(&rt().Service<Clicks>(), &Service<Clicks>());
    // These two calls only create the objects. Their order matters, because the later one has to
    // go first.
    Service<Older>();
    Service<Newer>();
    Take();
    runtime.reset();
    EXPECT_EQ(Take(), (std::vector<std::string>{"reader:9", "newer:gone", "older:gone"}));
    EXPECT_EQ(rt().Service<Clicks>().count, 4);
}

// The back key goes from the top of the screen down (the reverse of the draw order) to the open
// panels and dialogs until one takes it; only when none does, the same way to the screen's answer.
TEST_F(Lifecycle, TheBackKeyGoesTopmostFirstUntilTaken) {
    // Notes every question it is asked, with the pass it belongs to, and then answers as its
    // fields say. An offer is thus recorded whether it is taken or not.
    struct Answer : Component {
        std::string label;
        bool takes = false, answersScreen = false;
        bool OnBackKey() override { return Note("panel", takes); }
        bool OnUnhandledBackKey() override { return Note("screen", answersScreen); }
        bool Note(const char* pass, bool taken) {
            Journal().push_back(label + ":" + pass);
            return taken;
        }
    };
    // Takes the place of the fixture's registration, so that the scene can name Answer and fill
    // its fields. It has to be set before the scene is loaded.
    types = [](Registry& r) {
        r.Type<Answer>("Answer")
            .Field("label", &Answer::label)
            .Field("takes", &Answer::takes)
            .Field("answersScreen", &Answer::answersScreen);
    };
    AddScene("S", R"({"objects": [
      {"name": "Screen", "components": [{"type": "Answer", "label": "screen", "answersScreen": true}], "children": [
        {"name": "Panel", "components": [{"type": "Answer", "label": "panel"}]},
        {"name": "Dialog", "components": [{"type": "Answer", "label": "dialog"}]}]}]})");
    struct Case {
        const char* name;
        bool panelTakes, dialogShown;
        std::vector<std::string> offered;
    };
    // Dialog is the later sibling and so lies above Panel, and both lie above their parent Screen.
    // When nobody takes the key, all three are asked as panels before the first is asked for the
    // screen's answer. If Panel takes it, Screen is not asked at all and the second pass does not
    // begin.
    const Case cases[] = {
        {"nothing open takes it", false, true,
         {"dialog:panel", "panel:panel", "screen:panel", "dialog:screen", "panel:screen", "screen:screen"}},
        {"the panel takes it", true, true, {"dialog:panel", "panel:panel"}},
        {"a closed dialog is not asked", true, false, {"panel:panel"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Loading again undoes the fields and the activation set by the case before.
        Load("S");
        Comp<Answer>("Screen/Panel")->takes = c.panelTakes;
        Object("Screen/Dialog")->SetActive(c.dialogShown);
        Step();
        Take();
        Back();
        // The key is offered within Back() itself, so no frame is needed before this check.
        EXPECT_EQ(Take(), c.offered);
        Step();
        EXPECT_TRUE(Take().empty()) << "once per press";
    }
}

TEST_F(Lifecycle, AFailingHookEndsOnlyItselfAndIsLogged) {
    struct Thrower : Component {
        int after = 0;
        void Update() override {
            throw std::runtime_error("Setup ScrollbarIncrementer first!");
        }
    };
    AddScene("S", R"({"objects": [{"name": "T"}, {"name": "K", "components": [{"type": "Probe", "label": "k"}]}]})");
    Load("S");
    Object("T")->AddComponent<Thrower>();
    Step();
    EXPECT_TRUE(backend.LogContains("Setup ScrollbarIncrementer first!"));
    auto j = Take();
    // The exception must not end the frame: K still gets its Update in the same one.
    EXPECT_NE(std::find(j.begin(), j.end(), "k:Update"), j.end());
}

// What went wrong is written as a warning, which a player's console shows; the rest of the log
// is not.
TEST_F(Lifecycle, WhatWentWrongIsLoggedAsAWarning) {
    struct Thrower : Component {
        void Update() override { throw std::runtime_error("Setup ScrollbarIncrementer first!"); }
    };
    struct Case {
        const char* name;
        std::function<void()> act;
        // Part of the expected message, looked for both in the whole log and among the warnings.
        std::string line;
        bool warning;
    };
    const Case cases[] = {
        {"a failing hook", [this] { Object("T")->AddComponent<Thrower>(); Step(); },
         "Exception in ", true},
        {"a scene that is not in the list", [] { SceneManager::LoadSceneAsync(99); },
         "Scene number 99 is not in the scene list", true},
        {"a link that is not a web address", [] { Application::OpenURL("file:///etc/passwd"); },
         "Refused to open a link that is not a web address", true},
        {"what the game tells as it goes", [] { Debug::Log("Loaded banner ad"); }, "Loaded banner ad", false},
    };
    // Each case loads the scene anew, so the component that throws does not live on into the later
    // cases.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AddScene("S", R"({"objects": [{"name": "T"}]})");
        Load("S");
        Step();
        // Comes after the frame, so that lines from loading the scene do not count; what is
        // checked was written by the act alone.
        backend.ClearLog();
        c.act();
        EXPECT_TRUE(backend.LogContains(c.line));
        bool warned = std::any_of(backend.Warnings().begin(), backend.Warnings().end(),
                                  [&](const std::string& w) { return w.find(c.line) != std::string::npos; });
        // The plain log line has to be in the log and yet not among the warnings, so both are
        // checked in every case.
        EXPECT_EQ(warned, c.warning);
    }
}

}  // namespace
}  // namespace pp::test
