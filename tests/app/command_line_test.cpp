// The command line: how each kind of option takes its value, what it says when it cannot, and the
// help made from the same table.
#include <gtest/gtest.h>

#include <functional>
#include <sstream>

#include "app/CommandLine.h"
#include "app/HelpText.h"

namespace pp::app {
namespace {

// Runs tables of arguments through ParseCommandLine and reads back either the options or the
// error, then checks the layout of the help. A parse that worked leaves the error empty. Good
// cases each bring a function that looks only at the fields their options set, and bad ones bring
// the start of the message they expect.
TEST(CommandLine, OptionsTakeTheirValuesInlineOrFromTheNextArgument) {
    struct Case {
        std::vector<std::string> args;
        std::function<void(const Options&)> check;
    };
    const Case cases[] = {
        {{"-h"}, [](const Options& o) { EXPECT_TRUE(o.help); }},
        {{"--data-dir=/tmp/a b", "--scene", "Cover"},
         [](const Options& o) {
             EXPECT_EQ(o.dataDir, "/tmp/a b");
             EXPECT_EQ(o.scene, "Cover");
         }},
        {{"--window", "800x600", "--fixed-dt=0.02"},
         [](const Options& o) {
             EXPECT_EQ(o.window, std::make_pair(800, 600));
             EXPECT_DOUBLE_EQ(o.fixedDt, 0.02);
         }},
        {{"--ads=nofill", "--ads-latency", "0", "--ads-log", "ads.jsonl"},
         [](const Options& o) {
             EXPECT_EQ(o.ads, "nofill");
             EXPECT_EQ(o.adsLatency, 0);
             EXPECT_EQ(o.adsLog, "ads.jsonl");
         }},
        {{"--headless", "--redraw", "never"},
         [](const Options& o) {
             EXPECT_TRUE(o.drawNothing);
             EXPECT_FALSE(o.redrawAlways);
         }},
        {{"--redraw=always"}, [](const Options& o) { EXPECT_TRUE(o.redrawAlways); }},
        {{"--now", "2026-03-15T10:30:00"},
         [](const Options& o) {
             // Asserted because an empty optional must not be read below; the early return leaves
             // only this lambda.
             ASSERT_TRUE(o.now);
             EXPECT_EQ(o.now->month, 3);
             EXPECT_EQ(o.now->minute, 30);
         }},
        {{"--export-magazine", "2", "--out=m.png"},
         [](const Options& o) {
             // The two options are given together because either one alone is refused.
             EXPECT_EQ(o.exportMagazine, 2);
             EXPECT_EQ(o.out, "m.png");
         }},
        {{"--headless", "--monkey", "7", "--events=10", "--min-events", "3", "--seconds", "1.5", "--monkey-log",
          "m.log", "--fail-on-log", "Oops"},
         [](const Options& o) {
             // One long line because --seconds is refused without --monkey, and --fail-on-log
             // without --monkey or --script.
             EXPECT_EQ(o.monkeySeed, 7u);
             EXPECT_EQ(o.monkeyEvents, 10);
             EXPECT_EQ(o.monkeyMinEvents, 3);
             EXPECT_DOUBLE_EQ(o.monkeySeconds, 1.5);
             EXPECT_EQ(o.monkeyLog, "m.log");
             EXPECT_EQ(o.failOnLog, "Oops");
         }},
        {{"--script", "run.script", "--invariants", "--debug-overlay"},
         [](const Options& o) {
             EXPECT_EQ(o.script, "run.script");
             EXPECT_TRUE(o.invariants);
             EXPECT_TRUE(o.debugOverlay);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.front());
        ParsedCommandLine parsed = ParseCommandLine(c.args);
        EXPECT_EQ(parsed.error, "");
        c.check(parsed.options);
    }
}

TEST(CommandLine, AnOptionWithoutItsValueOrWithAWrongOneSaysWhatItNeeds) {
    struct Case {
        std::vector<std::string> args;
        std::string error;
    };
    // An empty inline value counts as a missing one, as --data-dir= shows. The word after an
    // option can be its value even with a dash in front: -1 is read as the latency and then
    // refused for its range. Some rows have values that are fine by themselves and fail for want
    // of another option, such as --out without --export-magazine.
    const Case cases[] = {
        {{"--help=yes"}, "--help takes no value"},
        {{"--invariants=1"}, "--invariants takes no value"},
        {{"--data-dir="}, "--data-dir needs a value"},
        {{"--ads-log"}, "--ads-log needs a file"},
        {{"--fail-on-log="}, "--fail-on-log needs a text"},
        {{"--ads", "some"}, "--ads needs fill, nofill or error"},
        {{"--ads-latency", "-1"}, "--ads-latency: '-1' is not a time in seconds from 0 to 3600"},
        {{"--ads-latency"}, "--ads-latency needs a time in seconds, such as 0.5"},
        {{"--window"}, "--window needs a size such as 540x960"},
        {{"--export-magazine", "first"}, "--export-magazine needs the number of a saved magazine: 1 is the newest"},
        {{"--min-events", "0"}, "--min-events needs a count of events from 1 to 100000000"},
        {{"--seconds", "5", "--events", "3"}, "--seconds needs --monkey SEED"},  // the first one given is named
        {{"--headless", "--monkey", "1", "--monkey-log="}, "--monkey-log needs a file"},
        {{"--out", "x.png"}, "--out goes with --export-magazine N"},
        {{"--export-magazine", "1"}, "--export-magazine needs --out FILE.png"},
        {{"--fail-on-log", "x"}, "--fail-on-log needs --script FILE or --monkey SEED"},
        {{"-x"}, "unknown option '-x'"},
        {{"--data-dir=/a", "--bogus=1"}, "unknown option '--bogus=1'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.front());
        // rfind from position 0 can match only at the start, so this asks whether the message
        // begins with the given text; whatever follows is left open.
        EXPECT_EQ(ParseCommandLine(c.args).error.rfind(c.error, 0), 0u) << ParseCommandLine(c.args).error;
    }
}

TEST(CommandLine, HelpRowsLineUpAndWrapAtWordBreaks) {
    struct Case {
        std::vector<std::pair<std::string, std::string>> rows;
        size_t column;
        size_t width;
        std::string want;
    };
    // The column counts from the start of the line, indent included: "  --a X" is 7 characters and
    // gets 5 spaces to reach 12. The flag in the second row ends at 20, past the column, so two
    // spaces follow it instead. In the third row 16 characters are left for the text: "one two
    // three" takes 13, and "four" would make it 18. A newline in the text forces a break, and a
    // word too long for the line stays whole.
    const Case cases[] = {
        {{{"--a X", "short"}}, 12, 40, "  --a X     short\n"},
        {{{"--a-very-long FLAG", "goes beside"}}, 12, 40, "  --a-very-long FLAG  goes beside\n"},
        {{{"--w", "one two three four five six"}}, 8, 24, "  --w   one two three\n        four five six\n"},
        {{{"--b", "first line;\nsecond line"}}, 8, 80, "  --b   first line;\n        second line\n"},
        {{{"--c", "unbreakable-word-longer-than-the-line"}}, 8, 20, "  --c   unbreakable-word-longer-than-the-line\n"},
    };
    for (const Case& c : cases) EXPECT_EQ(HelpText::Rows(c.rows, c.column, c.width), c.want);

    // The whole help fits a terminal of 100 columns.
    std::istringstream help(Usage("petalpress", "/home/someone/.local/share/Petal Press Studio/Petal Press/"));
    // size() counts bytes, which equals columns as long as the help is plain ASCII.
    for (std::string line; std::getline(help, line);) EXPECT_LE(line.size(), 100u) << line;
}

}  // namespace
}  // namespace pp::app
