// Every text of every shipped screen in every shipped language, measured with the shipped font:
// none runs out of its box and none runs into a text beside it, at whatever size the layout had
// to draw it (never below 40 pixels).
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "app/GameTypes.h"
#include "platform/Dropdown.h"
#include "platform/Language.h"
#include "platform/RichText.h"
#include "platform/Runtime.h"
#include "platform/Text.h"
#include "platform/TextFlow.h"
#include "platform/sdl/SdlFonts.h"
#include "platform/testing/RuntimeFixture.h"

namespace pp::test {
namespace {

// The tolerance works in favour of the text both times: a run may stick out of its box by up to
// this much, and two runs count as meeting only when they overlap by more than this on both axes.
constexpr float kSlack = 0.5f;  // measured widths are sums of fractional advances

// One laid-out text. A node measured with several wordings gives several of these with the same
// object, and the parent tells which texts are neighbours.
struct Laid {
    std::string path;
    const GameObject* object;
    GameObject* parent;
    std::vector<Rect> runs;
};

// Climbs from the node to its root, putting each parent's name in front; SetByCode then matches on
// the end of this path.
std::string PathOf(const GameObject* o) {
    std::string path = o->Name();
    for (const GameObject* p = o->Parent(); p; p = p->Parent()) path = p->Name() + "/" + path;
    return path;
}

bool Overlap(const Rect& a, const Rect& b) {
    return a.x + kSlack < b.x + b.w && b.x + kSlack < a.x + a.w && a.y + kSlack < b.y + b.h && b.y + kSlack < a.y + a.h;
}

class TextsFit : public RuntimeFixture {
protected:
    TextsFit() : fonts(PETALPRESS_TEST_FONT_REGULAR, PETALPRESS_TEST_FONT_BOLD, nullptr) {
        scenes = SceneLibrary::FromDirectory(PETALPRESS_SCENE_DIR);
        types = RegisterGameTypes;
        backend.assets().KnowEveryPicture(true);
    }

    // The text laid out as the game lays it out, checked against its box; `what` names it.
    void Check(const std::string& what, const Text& t, const std::string& shown, bool scrolls, std::vector<Laid>& laid,
               std::vector<std::string>& faults) {
        const Rect box = t.gameObject()->ScreenRect();
        std::vector<detail::Word> words = detail::SplitPlain(shown, t.bold);
        // A rich text has its own layout. It is run on a fresh copy, so a wording from SetByCode
        // can be measured without changing the text on the screen; a field that affects the layout
        // has to be copied here too.
        if (auto* rich = dynamic_cast<const RichText*>(&t)) {
            RichText copy;
            copy.text = shown;
            copy.fontSize = rich->fontSize;
            copy.bold = rich->bold;
            copy.alignment = rich->alignment;
            Check(what, box, copy.LayOut(box, fonts).runs, copy.LayOut(box, fonts).size, t.fontSize, scrolls, t.gameObject(), laid, faults);
            return;
        }
        detail::FittedText fitted = detail::Fit(words, box, t.fontSize, t.alignment, fonts);
        Check(what, box, fitted.runs, fitted.size, t.fontSize, scrolls, t.gameObject(), laid, faults);
    }

    // Faults are collected, not asserted, so one run of the test reports them all.
    void Check(const std::string& what, const Rect& box, const std::vector<TextRun>& runs, float size, float meant,
               bool scrolls, GameObject* object, std::vector<Laid>& laid, std::vector<std::string>& faults) {
        // The line height belongs to the size actually drawn, which may be smaller than the size
        // meant.
        const float lh = fonts.LineHeight(size);
        Laid l{what, object, object->Parent(), {}};
        for (const TextRun& r : runs) {
            const bool wide = r.rect.x < box.x - kSlack || r.rect.x + r.rect.w > box.x + box.w + kSlack;
            const bool high = !scrolls && (r.rect.y < box.y - kSlack || r.rect.y + lh > box.y + box.h + kSlack);
            if (wide || high)
                faults.push_back(what + ": \"" + r.text + "\" runs out of its " + std::to_string(int(box.w)) + " x " +
                                 std::to_string(int(box.h)) + " box at " + std::to_string(int(size)) + " px");
            l.runs.push_back({r.rect.x, r.rect.y, r.rect.w, lh});
        }
        // A text meant to be smaller than the limit may keep its own size: one meant at 32 passes
        // at 32, while one meant at 56 may shrink to 40 but not to 39.
        if (size < std::min(meant, detail::kMinFittedSize)) faults.push_back(what + ": drawn below 40 px");
        laid.push_back(std::move(l));
    }

    // Goes down the tree without asking whether a node is active, so a closed panel's texts are
    // measured as well.
    void Walk(GameObject* o, std::vector<Laid>& laid, std::vector<std::string>& faults) {
        const std::string path = PathOf(o);
        // A text inside a masked view scrolls: only its width must fit (the privacy text).
        const bool scrolls = o->Parent() && o->Parent()->GetComponentByType("Mask");
        if (Text* t = o->GetComponent<Text>()) {
            if (!t->Shown().empty()) Check(path, *t, t->Shown(), scrolls, laid, faults);
            for (const std::string& set : SetByCode(path)) Check(path + " (" + set + ")", *t, set, scrolls, laid, faults);
        }
        // Entries are measured as single lines that never shrink. A 600 px box with an inset of 20
        // and a thumb of 30 leaves 550: an entry of 550.4 passes, one of 551 is a fault.
        if (Dropdown* d = o->GetComponent<Dropdown>()) {
            const Rect box = o->ScreenRect();
            const float room = box.w - d->textInset - d->thumbWidth;
            for (const std::string& option : d->options)
                if (fonts.TextWidth(option, d->fontSize, false) > room + kSlack)
                    faults.push_back(path + ": the entry \"" + option + "\" is wider than the list's " + std::to_string(int(room)) + " px");
        }
        for (int i = 0; i < o->ChildCount(); ++i) Walk(o->GetChild(i), laid, faults);
    }

    // The texts the game writes into a node while it plays, each as long as it gets.
    std::vector<std::string> SetByCode(const std::string& path) {
        std::vector<std::string> texts;
        // The seven keys are every non-empty choice out of year, month and day.
        if (path.ends_with("IncorrectPanel/Card/Message"))
            for (const char* k : {"year", "month", "day", "year-month", "year-day", "month-day", "year-month-day"})
                texts.push_back(Language::Text(std::string("agegate.missing.") + k));
        if (path.ends_with("ParentalGate/Panel/Question")) {
            // The question with the three longest digit words.
            std::vector<std::string> digits;
            for (int d = 0; d < 10; ++d) digits.push_back(Language::Text("gate.digit." + std::to_string(d)));
            // Widest first in pixels, not in letters, since the widest words differ from language
            // to language.
            std::sort(digits.begin(), digits.end(), [this](const std::string& a, const std::string& b) {
                return fonts.TextWidth(a, 56, true) > fonts.TextWidth(b, 56, true);
            });
            texts.push_back(Language::Text("gate.prompt") + " " + digits[0] + ", " + digits[1] + ", " + digits[2]);
        }
        if (path.ends_with("/Feedback")) texts.push_back(Language::Text("gate.try-again"));
        return texts;
    }

    sdl::SdlFonts fonts;
};

TEST_F(TextsFit, EveryTextOfEveryScreenFitsItsBoxInEveryLanguage) {
    std::vector<std::string> faults;
    rt();
    const std::vector<std::string> languages = Language::Shipped();
    // With no languages the loops below would measure nothing and the test would pass.
    ASSERT_FALSE(languages.empty());
    for (const std::string& code : languages) {
        for (const SceneLibrary::Entry& screen : scenes.Entries()) {
            SCOPED_TRACE(code + " " + screen.name);
            // Each pair of language and screen starts on a new runtime, and the language is chosen
            // before the first screen loads.
            runtime.reset();
            rt();
            ASSERT_TRUE(Language::Use(code));
            Load("Start");
            Step(2);
            if (screen.name != "Start") {
                Load(screen.name);
                Step(2);
            }
            std::vector<Laid> laid;
            std::vector<std::string> found;
            for (GameObject* root : Runtime::Current().Roots()) Walk(root, laid, found);
            // Texts side by side in one panel never meet.
            for (size_t a = 0; a < laid.size(); ++a)
                for (size_t b = a + 1; b < laid.size(); ++b) {
                    // Entries with the same object are alternative wordings of one text, never
                    // shown together, so they may overlap.
                    if (laid[a].parent != laid[b].parent || laid[a].object == laid[b].object) continue;
                    bool meet = false;
                    for (const Rect& ra : laid[a].runs)
                        for (const Rect& rb : laid[b].runs) meet = meet || Overlap(ra, rb);
                    if (meet) found.push_back(laid[a].path + " runs into " + laid[b].path);
                }
            for (const std::string& f : found) faults.push_back(code + " " + screen.name + ": " + f);
        }
    }
    // The set drops repeated messages and sorts the rest, which groups them by language and then
    // by screen.
    std::set<std::string> once(faults.begin(), faults.end());
    std::string all;
    for (const std::string& f : once) all += "\n  " + f;
    EXPECT_TRUE(once.empty()) << once.size() << " texts do not fit:" << all;
}

}  // namespace
}  // namespace pp::test
