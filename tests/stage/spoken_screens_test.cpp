// What a child meets on the shipped screens is said as well as shown: every text outside the
// grown-ups' pages has its spoken line, and that line says exactly what the text shows; every
// question shows what it is about and answers in pictures, the same way round everywhere.
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>

#include "StageFixture.h"
#include "platform/SceneLibrary.h"
#include "platform/SpokenLine.h"
#include "platform/Text.h"
#include "platform/Voice.h"
#include "shell/CloseOnBack.h"
#include "shell/ExitOnBack.h"
#include "stage/Message.h"

namespace pp::test {
namespace {

// msgid -> msgstr of the English catalogue the voices are spoken from (one-line entries).
std::map<std::string, std::string> EnglishLines() {
    std::ifstream in(std::string(PETALPRESS_SOURCE_DIR) + "/po/en.po");
    std::map<std::string, std::string> out;
    std::string line, id;
    auto quoted = [](const std::string& l) {
        size_t a = l.find('"'), b = l.rfind('"');
        return a == std::string::npos || b <= a ? std::string() : l.substr(a + 1, b - a - 1);
    };
    while (std::getline(in, line)) {
        if (line.starts_with("msgid ")) id = quoted(line);
        if (line.starts_with("msgstr ") && !id.empty()) out[id] = quoted(line);
    }
    return out;
}

const SpokenLine* LineOf(GameObject* go) {
    for (; go; go = go->Parent())
        if (auto* line = go->GetComponent<SpokenLine>()) return line;
    return nullptr;
}

// The settings panel, the age gate and the gate before a way out are for the grown-up who answers them.
bool ForGrownUps(const std::string& path) {
    for (const char* part : {"/SettingsPanel", "/AgeGate", "/ParentalGate"})
        if (path.find(part) != std::string::npos) return true;
    return false;
}

class SpokenScreens : public StageFixture {
protected:
    SpokenScreens() { scenes = SceneLibrary::FromDirectory(PETALPRESS_SCENE_DIR); }

    std::vector<GameObject*> Everything() {
        std::vector<GameObject*> out, stack = rt().Roots();
        while (!stack.empty()) {
            GameObject* go = stack.back();
            stack.pop_back();
            out.push_back(go);
            for (int i = 0; i < go->ChildCount(); ++i) stack.push_back(go->GetChild(i));
        }
        return out;
    }
};

TEST_F(SpokenScreens, EveryTextAChildMeetsIsSaidWordForWord) {
    const auto lines = EnglishLines();
    ASSERT_FALSE(lines.empty());
    int texts = 0;
    for (const char* name : {"Start", "Menu", "Chooser", "DressUp", "Stage", "Photo", "Cover", "Archive"}) {
        SCOPED_TRACE(name);
        Load(name);
        Step(2);
        for (GameObject* go : Everything()) {
            auto* text = go->GetComponent<Text>();
            if (!text || ForGrownUps(go->Path())) continue;
            // Numbers only (the archive's page, the version) need no voice.
            if (text->text.find_first_not_of("0123456789 ./-v") == std::string::npos) continue;
            ++texts;
            const SpokenLine* spoken = LineOf(go);
            ASSERT_NE(spoken, nullptr) << go->Path() << " shows \"" << text->text << "\" and says nothing";
            auto it = lines.find(spoken->line);
            ASSERT_NE(it, lines.end()) << go->Path() << ": no line " << spoken->line << " in po/en.po";
            EXPECT_EQ(it->second, text->text) << go->Path();
        }
    }
    EXPECT_GE(texts, 5);  // the three questions, "Saved!" and the empty archive's note
}

// The answers of every question: red on the left (throw away, take off, leave), green on the right.
const std::set<std::string> kRedAnswers = {"Sprites/UI/btn-bin", "Sprites/UI/btn-door"};
const std::set<std::string> kGreenAnswers = {"Sprites/UI/btn-heart", "Sprites/UI/btn-back-green"};

bool Same(const Rect& a, const Rect& b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; }

bool Apart(const Rect& a, const Rect& b, float gap) {
    return a.x + a.w + gap <= b.x || b.x + b.w + gap <= a.x || a.y + a.h + gap <= b.y || b.y + b.h + gap <= a.y;
}

TEST_F(SpokenScreens, EveryQuestionShowsWhatItIsAboutAndAnswersInPictures) {
    const auto lines = EnglishLines();
    for (const auto& [key, said] : lines) backend.assets().AddClip("Sounds/voice/en/" + key, 2.0f);
    const struct {
        const char* scene;
        const char* dialog;
    } questions[] = {{"Menu", "Canvas/Rate"},
                     {"Menu", "Canvas/Background/MenuClose/Exit"},
                     {"Chooser", "Canvas/ResetConfirm"},
                     {"Cover", "Canvas/RoomQuestion"},
                     {"Archive", "Canvas/DeleteConfirm"}};
    // Every question of every screen is in the table: what the back key closes, and the exit dialog.
    for (const char* name : {"Start", "Menu", "Chooser", "DressUp", "Stage", "Photo", "Cover", "Archive"}) {
        SCOPED_TRACE(name);
        Load(name);
        Step(2);
        for (GameObject* go : Everything()) {
            GameObject* dialog = go->GetComponent<CloseOnBack>() ? go : nullptr;
            if (auto* exit = go->GetComponent<ExitOnBack>()) dialog = exit->Dialog.Get();
            if (!dialog || ForGrownUps(dialog->Path())) continue;
            bool listed = false;
            // The exit dialog is on every screen: checked once, on the menu.
            for (const auto& q : questions) listed = listed || dialog->Path() == q.dialog;
            EXPECT_TRUE(listed) << dialog->Path() << " is a question the table below does not check";
        }
    }
    std::optional<Rect> redAt, greenAt;
    for (const auto& q : questions) {
        SCOPED_TRACE(std::string(q.scene) + " " + q.dialog);
        Load(q.scene);
        Step(2);
        GameObject* dialog = Object(q.dialog);
        ASSERT_NE(dialog, nullptr);
        dialog->SetActive(true);
        StepSeconds(0.5);  // past the pop-in
        auto* spoken = dialog->GetComponent<SpokenLine>();
        ASSERT_NE(spoken, nullptr);
        EXPECT_TRUE(lines.count(spoken->line)) << spoken->line;
        EXPECT_EQ(Voice::LastLine(), spoken->line) << "the question is said as it opens";

        GameObject* picture = dialog->FindChild("Picture");
        ASSERT_NE(picture, nullptr) << "no picture of what the question is about";
        EXPECT_TRUE(picture->ActiveInHierarchy());
        auto* image = picture->GetComponent<Image>();
        EXPECT_TRUE(picture->ChildCount() > 0 || (image && !image->sprite.path.empty()));

        auto* red = dialog->FindChild("Yes");
        auto* green = dialog->FindChild("No");
        ASSERT_TRUE(red && green);
        EXPECT_TRUE(kRedAnswers.count(red->GetComponent<Image>()->sprite.path))
            << red->GetComponent<Image>()->sprite.path;
        EXPECT_TRUE(kGreenAnswers.count(green->GetComponent<Image>()->sprite.path))
            << green->GetComponent<Image>()->sprite.path;
        const Rect r = red->ScreenRect(), g = green->ScreenRect();
        if (!redAt) redAt = r, greenAt = g;
        EXPECT_TRUE(Same(r, *redAt)) << "the red answer moved";
        EXPECT_TRUE(Same(g, *greenAt)) << "the green answer moved";
        for (const Rect& b : {r, g}) {
            EXPECT_GE(std::min(b.w, b.h), 144);
            EXPECT_LE(b.y + b.h, 1920 - 170 - 48) << "too near the banner strip";
        }
        EXPECT_TRUE(Apart(r, g, 24));
        EXPECT_EQ(rt().HitTest({r.x + r.w / 2, r.y + r.h / 2}), red->GetComponent<Button>());
        EXPECT_EQ(rt().HitTest({g.x + g.w / 2, g.y + g.h / 2}), green->GetComponent<Button>());
    }
}

TEST_F(SpokenScreens, EveryModelHasAGreetingToSay) {
    const auto lines = EnglishLines();
    for (int cc = 0; cc < 5; ++cc) EXPECT_TRUE(lines.count(Message::GreetingLine(cc))) << cc;
}

}  // namespace
}  // namespace pp::test
