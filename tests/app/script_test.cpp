// Reading scripts: what each kind of line gives the runner, and the one message a bad line gets.
#include <gtest/gtest.h>

#include <tuple>

#include "app/Script.h"

namespace pp::app {
namespace {

// Feeds script text to ParseScript and checks the commands or the error that come back. Each good
// case is a script of one line, compared with a ScriptCommand built by hand, and each bad one
// gives the start of its message. Commands share their fields, so one field holds different
// things: count is the moves of a swipe, the entry of a select, the number of frames or the years
// of an age.
TEST(Script, EachCommandReadsItsWordsQuotesAndNumbers) {
    struct Case {
        std::string line;
        ScriptCommand want;
    };
    auto cmd = [](std::string name) {
        ScriptCommand c;
        c.line = 1;
        c.name = std::move(name);
        return c;
    };
    std::vector<Case> cases;
    // Takes the command by value, so a block can add it, change a few fields and add it again.
    auto add = [&](std::string line, ScriptCommand c) { cases.push_back({std::move(line), std::move(c)}); };
    {
        auto c = cmd("press");
        // hasText records that an argument was given. Extra spaces between the words, and the
        // blanks around the second line, are dropped.
        c.path = "LoadNextScene", c.text = "3", c.hasText = true;
        add("press LoadNextScene  3", c);
        c.path = "Play", c.text = "", c.hasText = false;
        add("  press Play\t", c);
    }
    {
        auto c = cmd("click");
        c.path = "Canvas/A B";
        add("click \"Canvas/A B\"", c);
        add("click Canvas/A B", c);  // an object name may hold a space
    }
    {
        auto c = cmd("expect-log");
        c.path = "\"quoted\" text";  // a text is taken as it stands
        add("expect-log \"quoted\" text", c);
    }
    {
        auto c = cmd("tap");
        c.x = 10.5, c.y = -3;
        add("tap 10.5 -3", c);
    }
    {
        auto c = cmd("swipe");
        c.x = 1, c.y = 2, c.x2 = 3, c.y2 = 4, c.count = 240;
        add("swipe 1 2 3 4 240", c);
    }
    {
        auto c = cmd("pinch");
        // x2 carries the factor here, not a second point.
        c.x = 540, c.y = 870, c.x2 = 0.5;
        add("pinch 540 870 0.5", c);
    }
    {
        auto c = cmd("drag");
        // The last word is the number and what stands before it is the path, so the space needs no
        // quotes.
        c.path = "Canvas/Main Volume", c.x = 0.5;
        add("drag Canvas/Main Volume 0.5", c);
    }
    {
        auto c = cmd("select");
        c.path = "Canvas/A B", c.count = 2;
        add("select \"Canvas/A B\" 2", c);
    }
    {
        auto c = cmd("expect-sprite");
        c.path = "Canvas/Top", c.text = "Sprites/A B/c", c.hasText = true;
        add("expect-sprite Canvas/Top \"Sprites/A B/c\"", c);
    }
    {
        auto c = cmd("wait");
        c.x = 0.25;
        add("wait 0.25", c);
        // A fresh command, so the 0.25 does not stay behind in x.
        c = cmd("frames");
        c.count = 3;
        add("frames 3", c);
    }
    {
        auto c = cmd("dump-tree");
        add("dump-tree", c);
        c.path = "a b.txt";
        add("dump-tree \"a b.txt\"", c);
    }
    {
        auto c = cmd("call");
        // text holds the method while hasText stays unset; the optional argument has a pair of its
        // own, arg and hasArg.
        c.path = "AdMob", c.component = "AdMob", c.text = "Initialize";
        add("call AdMob AdMob Initialize", c);
        c.path = "Canvas/X Y", c.component = "Comp", c.text = "Say", c.arg = "hello world", c.hasArg = true;
        add("call \"Canvas/X Y\" Comp Say \"hello world\"", c);
    }
    {
        auto c = cmd("press-each");
        // The line gives method, path, component and field in that order; the field's name goes
        // into arg, with hasArg left unset.
        c.text = "Digit", c.path = "Canvas/Parental Gate", c.component = "ParentalGate", c.arg = "asked";
        add("press-each Digit \"Canvas/Parental Gate\" ParentalGate asked", c);
    }
    {
        auto c = cmd("age");
        c.count = 35, c.component = "adult";
        add("age 35 adult", c);
    }
    // The word back is required but leaves nothing in the command.
    add("key back", cmd("key"));
    add("quit", cmd("quit"));

    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        ParsedScript parsed = ParseScript(c.line);
        ASSERT_FALSE(parsed.error) << *parsed.error;
        ASSERT_EQ(parsed.commands.size(), 1u);
        auto fields = [](const ScriptCommand& x) {
            // A field added to ScriptCommand has to be added here too, or a wrong value in it
            // passes unnoticed. tie holds only references, which is enough because both commands
            // outlive the comparison.
            return std::tie(x.line, x.name, x.path, x.text, x.hasText, x.x, x.y, x.x2, x.y2, x.count, x.component,
                            x.arg, x.hasArg);
        };
        EXPECT_EQ(fields(parsed.commands[0]), fields(c.want));
    }
}

TEST(Script, ABadLineStopsTheReadingAndNamesItselfAndTheWayToWriteIt) {
    struct Case {
        std::string text;
        std::string error;
    };
    const Case cases[] = {
        {"press", "line 1: press needs a method name: press METHOD [ARG]"},
        {"frames 1\n\n# a note\ntap 1", "line 4: tap needs two numbers: tap X Y"},
        {"tap-window 1 2 3", "line 1: tap-window needs two numbers: tap-window X Y"},
        {"swipe 0 0 1 1 241",
         "line 1: swipe needs a start, an end and the moves between: swipe X1 Y1 X2 Y2 MOVES (0 to 240)"},
        {"swipe 0 0 1 1 -1", "line 1: swipe needs a start"},
        {"pinch 1 2", "line 1: pinch needs a midpoint and a factor: pinch X Y FACTOR (0.1 to 10)"},
        {"pinch 1 2 0", "line 1: pinch needs a midpoint and a factor"},
        {"pinch 1 2 11", "line 1: pinch needs a midpoint and a factor"},
        {"pinch 1 2 nan", "line 1: pinch needs a midpoint and a factor"},
        {"drag Canvas/Volume loud", "line 1: drag needs an object path and a number: drag PATH VALUE"},
        {"select Canvas/Month", "line 1: select needs an object path and an entry number: select PATH INDEX"},
        {"expect-sprite Canvas/Top", "line 1: expect-sprite needs an object path and a picture"},
        {"click", "line 1: click needs an object path"},
        {"scene", "line 1: scene needs a scene name"},
        {"screenshot", "line 1: screenshot needs a file"},
        {"expect-log", "line 1: expect-log needs a text"},
        {"key home", "line 1: the only key is 'back': key back"},
        {"wait 3601", "line 1: wait needs seconds from 0 to 3600: wait SECONDS"},
        {"wait inf", "line 1: wait needs seconds"},
        {"frames 1.5", "line 1: frames needs a count from 0 to 10000000: frames N"},
        {"call a b", "line 1: call needs an object path, a component type and a method"},
        {"call \"a b c d", "line 1: call needs an object path"},
        {"press-each Digit Canvas/Gate ParentalGate",
         "line 1: press-each needs a method, an object path, a component type and a field: press-each METHOD PATH "
         "COMPONENT FIELD"},
        {"age 151 adult", "line 1: age needs whole years and underage or adult: age YEARS underage|adult"},
        {"age 12 child", "line 1: age needs whole years"},
        {"log now", "line 1: log takes nothing after it"},
        {"quit 0", "line 1: quit takes nothing after it"},
        {"frames 1\njump\nframes 2", "line 2: unknown command 'jump'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ParsedScript parsed = ParseScript(c.text);
        ASSERT_TRUE(parsed.error);
        // Only the start has to match, so a row may give just enough to tell which message it was.
        EXPECT_EQ(parsed.error->rfind(c.error, 0), 0u) << *parsed.error;
    }
    // What came before the bad line was read; nothing after it.
    ParsedScript parsed = ParseScript("frames 1\njump\nframes 2");
    ASSERT_EQ(parsed.commands.size(), 1u);
    EXPECT_EQ(parsed.commands[0].line, 1);
}

}  // namespace
}  // namespace pp::app
