// The model's speech bubble: her own picture, the pop-in, and the reset button only while she
// wears something or has been turned.
#include "SceneJson.h"
#include "StageFixture.h"
#include "platform/Animator.h"
#include "stage/Message.h"

namespace pp::test {
namespace {

// The bubble is tested in a one-object scene written as JSON, with Message wired to a child reset
// button. Each test sets shared model state, the current model in CC() and its live row IDP[0],
// then opens the scene or calls a Message method, and reads back the picture, the animation, the
// button and the voices playing. That state is static and outlives a scene, so a test can set it
// before Open() and must clear what an earlier case left.
const std::string kBubbleScene = SceneOf("Bubble", R"({"name": "Bubble", "size": [520, 320], "components": [{"type": "Image"},
      {"type": "Animator", "states": {"Text": {"duration": 0.4, "scale": [[0, 0.2, 0.2], [0.4, 1, 1]]}}},
      {"type": "Message", "buttonReset": "Canvas/Bubble/Reset"}], "children": [)" + Btn("Reset") + "]}");

class Bubble : public StageFixture {
protected:
    void Open() {
        AddScene("Bubble", kBubbleScene);
        Load("Bubble");
        Step();
    }
    bool ResetShown() { return Object("Canvas/Bubble/Reset")->ActiveSelf(); }
};

TEST_F(Bubble, ResetIsOfferedOnlyForClothesOrTurning) {
    struct Case {
        const char* what;
        std::vector<std::pair<int, int>> columns;  // column, value
        bool shown;
    };
    // Any of columns 0, 1, 8 and 11 brings the button up in these cases; columns 12 to 15 dress
    // the stage, not the model, and do not count.
    const Case cases[] = {
        {"a fresh model", {}, false},
        {"only shoes", {{8, 1}}, true},
        {"turned on the photo screen", {{0, 2}}, true},
        {"own orientation 1", {{0, 1}}, true},
        {"only a crown", {{11, 4}}, true},
        {"only hair", {{1, 2}}, true},
        {"nothing worn, walls 3", {{12, 3}}, false},
        {"a whole stage but no clothes", {{12, 6}, {13, 6}, {14, 6}, {15, 6}}, false},
    };
    Open();
    auto* bubble = Comp<Message>("Canvas/Bubble");
    for (const auto& c : cases) {
        CharacterInit::ResetChar(0);
        for (auto [col, value] : c.columns) Char(0).IDP[0][static_cast<size_t>(col)] = value;
        bubble->CheckReset();
        EXPECT_EQ(ResetShown(), c.shown) << c.what;
        bubble->CheckReset();  // and again, from the other state
        EXPECT_EQ(ResetShown(), c.shown) << c.what;
    }
}

TEST_F(Bubble, ShowsTheCurrentModelsBubbleAndPopsIn) {
    const char* sprites[] = {"Sprites/butoane&co/norisorAmelia", "Sprites/butoane&co/norisorElle",
                             "Sprites/butoane&co/norisorLydia", "Sprites/butoane&co/norisorMia",
                             "Sprites/butoane&co/norisorViolet"};
    CharacterInit::CC() = 3;
    Char(3).IDP[0][2] = 1;
    Open();
    EXPECT_EQ(Comp<Image>("Canvas/Bubble")->sprite.path, sprites[3]);
    EXPECT_TRUE(ResetShown());
    EXPECT_EQ(Comp<Animator>("Canvas/Bubble")->CurrentState(), "Text");
    EXPECT_TRUE(Comp<Animator>("Canvas/Bubble")->IsPlaying());
    auto* bubble = Comp<Message>("Canvas/Bubble");
    // Only model 3 was given a dress, so the button must follow the model as well as the picture.
    for (int cc = 0; cc < 5; ++cc) {
        CharacterInit::CC() = cc;
        bubble->ShowMessage();
        EXPECT_EQ(Comp<Image>("Canvas/Bubble")->sprite.path, sprites[cc]);
        EXPECT_EQ(ResetShown(), cc == 3);
    }
    // The pop-in runs 0.4 seconds, from scale 0.2 to 1, so half a second after the last
    // ShowMessage() is past its end.
    StepSeconds(0.5);
    EXPECT_EQ(Object("Canvas/Bubble")->LocalScale().x, 1) << "the pop-in ends at full size";
}

TEST_F(Bubble, SaysTheShownModelsGreetingAndAgainWhenAsked) {
    // Clip names count from 1 but CC() counts from 0, so model 1 says greeting 2. Each clip lasts
    // two seconds and no time is stepped between models, so a greeting that was not cut off would
    // still show up as playing.
    for (int cc = 1; cc <= 5; ++cc)
        backend.assets().AddClip("Sounds/voice/en/voice.greeting." + std::to_string(cc), 2.0f);
    auto playing = [this] {
        std::vector<std::string> out;
        for (const auto& v : backend.audio().Playing())
            if (v.clip.starts_with("Sounds/voice/")) out.push_back(v.clip);
        return out;
    };
    CharacterInit::CC() = 1;
    Open();
    EXPECT_EQ(playing(), std::vector<std::string>{"Sounds/voice/en/voice.greeting.2"});
    auto* bubble = Comp<Message>("Canvas/Bubble");
    for (int cc = 0; cc < 5; ++cc) {
        CharacterInit::CC() = cc;
        bubble->ShowMessage();  // the next model: her greeting cuts off the one before
        EXPECT_EQ(playing(), std::vector<std::string>{"Sounds/voice/en/voice.greeting." + std::to_string(cc + 1)});
    }
    // Voices() also counts those cut off: one more there, with a single clip playing, means that
    // the line was started afresh.
    const size_t said = backend.audio().Voices().size();
    bubble->Say();  // the bubble tapped
    EXPECT_EQ(backend.audio().Voices().size(), said + 1);
    EXPECT_EQ(playing(), std::vector<std::string>{"Sounds/voice/en/voice.greeting.5"});
    // 5 and -1 lie just outside the models 0 to 4.
    EXPECT_EQ(Message::GreetingLine(5), "");
    EXPECT_EQ(Message::GreetingLine(-1), "");
}

}  // namespace
}  // namespace pp::test
