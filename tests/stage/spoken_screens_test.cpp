// What a child meets on the shipped screens is said as well as shown: every text outside the
// grown-ups' pages has its spoken line, and that line says exactly what the text shows.
#include <fstream>
#include <map>
#include <sstream>

#include "StageFixture.h"
#include "platform/SceneLibrary.h"
#include "platform/SpokenLine.h"
#include "platform/Text.h"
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

// The settings panel and the age gate are for the grown-up who answers them.
bool ForGrownUps(const std::string& path) {
    return path.find("/SettingsPanel") != std::string::npos || path.find("/AgeGate") != std::string::npos;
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

TEST_F(SpokenScreens, EveryModelHasAGreetingToSay) {
    const auto lines = EnglishLines();
    for (int cc = 0; cc < 5; ++cc) EXPECT_TRUE(lines.count(Message::GreetingLine(cc))) << cc;
}

}  // namespace
}  // namespace pp::test
