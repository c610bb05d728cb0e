// A tall text in a short window: its height follows the text, a drag moves it with the finger
// between its two ends, the scrollbar shows and sets the place, and each showing starts at the top.
#include <gtest/gtest.h>

#include "platform/DebugView.h"
#include "platform/ScrollView.h"
#include "platform/Scrollbar.h"
#include "platform/Text.h"
#include "platform/testing/RuntimeFixture.h"

namespace pp::test {
namespace {

class Scrolling : public RuntimeFixture {
protected:
    void SetUp() override {
        std::string lines;
        for (int i = 1; i <= 20; ++i) lines += (i > 1 ? "\\n" : "") + std::string("line") + std::to_string(i);
        AddScene("S", R"({"objects": [{"name": "Canvas", "position": [540, 960], "size": [1080, 1920], "children": [
          {"name": "View", "size": [800, 400], "components": [{"type": "Mask"},
             {"type": "ScrollView", "content": "Canvas/View/Text", "scrollbar": "Canvas/Bar"}], "children": [
            {"name": "Text", "size": [800, 400], "components": [{"type": "Text", "fontSize": 40, "alignment": 0, "text": ")" +
                          lines + R"("}]}]},
          {"name": "Bar", "position": [430, 0], "size": [40, 400], "components": [{"type": "Scrollbar"}]}]}]})");
        Load("S");
        Step();
        view = Comp<ScrollView>("Canvas/View");
        text = Object("Canvas/View/Text");
        bar = Comp<Scrollbar>("Canvas/Bar");
    }
    ScrollView* view = nullptr;
    GameObject* text = nullptr;
    Scrollbar* bar = nullptr;
};

TEST_F(Scrolling, TheTextMovesWithTheFingerBetweenItsEnds) {
    // Twenty lines of 50 px and the padding below them; the window shows 400 px from y 760.
    EXPECT_EQ(text->ScreenRect(), (Rect{140, 760, 800, 20 * 50 + 40}));
    EXPECT_EQ(view->MaxOffset(), 1040 - 400);
    EXPECT_EQ(bar->Value(), 1);

    Press({500, 1100});
    rt().Queue({InputEvent::Kind::PointerMove, {500, 1000}});
    rt().Queue({InputEvent::Kind::PointerMove, {500, 900}});
    Release({500, 900});
    Step();
    EXPECT_EQ(view->Offset(), 200);
    EXPECT_EQ(text->ScreenRect().y, 560);
    EXPECT_TRUE(view->DraggedSincePress());
    EXPECT_FLOAT_EQ(bar->Value(), 1 - 200.0f / 640);

    view->ScrollBy(5000);
    EXPECT_EQ(view->Offset(), 640);
    EXPECT_EQ(text->ScreenRect().y + text->ScreenRect().h, 1160) << "the last line rests on the window's bottom";
    bar->SetValue(1);
    EXPECT_EQ(view->Offset(), 0) << "the scrollbar's top is the text's top";
    view->ScrollBy(-100);
    EXPECT_EQ(view->Offset(), 0);

    view->ScrollBy(300);
    Object("Canvas/View")->SetActive(false);
    Object("Canvas/View")->SetActive(true);
    Step();
    EXPECT_EQ(view->Offset(), 0) << "shown again, from the top";
}

TEST_F(Scrolling, AShortTextFillsTheWindowAndDoesNotMove) {
    text->GetComponent<Text>()->text = "one line";
    Step();
    EXPECT_EQ(text->ScreenRect().h, 400);
    view->ScrollBy(100);
    EXPECT_EQ(view->Offset(), 0);
    EXPECT_EQ(bar->size, 1);
}

}  // namespace
}  // namespace pp::test
