// The text form of the saved magazines: the one compact form written, and what the reader makes
// of anything else a file may hold.
#include <gtest/gtest.h>

#include <numeric>
#include <string>

#include "stage/SavesFormat.h"

namespace pp::test {
namespace {

// Fills the 21 slots with consecutive numbers, so every slot differs and a value that is lost or
// lands in the wrong slot breaks the comparison. The start must leave room for 20 more below the
// int limit: 2147483000 ends at 2147483020.
Serilizer2 Counting(int from) {
    Serilizer2 e;
    std::iota(e.Vec.begin(), e.Vec.end(), from);
    return e;
}

// The same run of numbers as Counting, in the writer's spelling: VecText(0) is "[0,1,...,20]". The
// tests edit it by position: slot 0 starts at index 1, and slot 20 lies between the last comma and
// the closing bracket.
std::string VecText(int from) {
    std::string s = "[";
    for (int k = 0; k < 21; ++k) s += (k ? "," : "") + std::to_string(from + k);
    return s + "]";
}

TEST(SavesFormat, WritesTheOneCompactForm) {
    Serilizer none;
    EXPECT_EQ(SavesFormat::Write(none), R"({"Poze":[]})");

    Serilizer two;
    two.Poze = {Counting(0), Counting(-3)};
    two.Poze[1].Vec[20] = 4;
    std::string b = VecText(-3);
    // The run from -3 ends in 17, so everything after the last comma, "17]", becomes "4]" to match
    // the slot changed above.
    b.replace(b.rfind(',') + 1, std::string::npos, "4]");
    EXPECT_EQ(SavesFormat::Write(two), R"({"Poze":[{"Vec":)" + VecText(0) + R"(},{"Vec":)" + b + "}]}");
    // Where char is signed, a byte above 127 is negative and fails the first comparison; where it
    // is unsigned, it fails the second.
    for (char c : SavesFormat::Write(two)) EXPECT_TRUE(c > ' ' && c < 127) << "only printable ASCII, no spaces";

    // And it reads back to the same set.
    EXPECT_EQ(SavesFormat::Read(SavesFormat::Write(two)), two);
    EXPECT_EQ(SavesFormat::Read(SavesFormat::Write(none)), none);
}

// Keeps two outcomes apart: -1 means the reader returned no set at all, while 0 means a set was
// read and holds no entries.
struct ReadCase {
    const char* what;
    std::string text;
    int entries;  // -1: no record set
};

// Puts the list in unchecked, so the cases can pass broken lists through it as well as good ones.
std::string Entry(const std::string& vec) { return R"({"Vec":)" + vec + "}"; }
std::string File(const std::string& entries) { return R"({"Poze":[)" + entries + "]}"; }

TEST(SavesFormat, ReadsWhatItCanAndNothingElse) {
    const std::string good = Entry(VecText(0));
    std::string twenty = VecText(0);
    // Cuts from the last comma on, so ",20]" becomes "]" and the values 0 to 19 remain.
    twenty.replace(twenty.rfind(','), std::string::npos, "]");
    std::string twentyTwo = VecText(0);
    twentyTwo.insert(twentyTwo.size() - 1, ",99");
    // Starts from a fresh list on each call and swaps the single character "0" at index 1, so
    // "1.5" gives "[1.5,1,...,20]". The lambda returns a copy of the string, not a reference to
    // its local.
    auto withValue = [&](const std::string& v) {
        std::string s = VecText(0);
        return s.replace(1, 1, v);  // replaces slot 0
    };
    // Most damaged entries stand beside a good one, so a count of 1 shows that only the bad entry
    // was dropped and reading went on past it. A wrong outer shape gives no set instead. The text
    // cut at 40 bytes ends inside the first list, right after "10,".
    const ReadCase cases[] = {
        {"empty text", "", -1},
        {"only spaces", "  \n ", -1},
        {"not JSON", "Poze: 1, 2, 3", -1},
        {"cut short", File(good).substr(0, 40), -1},
        {"a list at the top", "[" + good + "]", -1},
        {"a number at the top", "42", -1},
        {"no Poze key", R"({"Pose":[]})", -1},
        {"Poze is not a list", R"({"Poze":{"Vec":[1]}})", -1},
        {"Poze is null", R"({"Poze":null})", -1},
        {"empty list", R"({"Poze":[]})", 0},
        {"other spacing and line breaks", "{ \"Poze\" : [\n  " + good + " ,\n\t" + good + "\n] }\n", 2},
        {"a byte-order mark", "\xEF\xBB\xBF" + File(good), 1},
        {"extra keys", R"({"Version":2,"Poze":[{"Vec":)" + VecText(0) + R"(,"Note":"hi"}]})", 1},
        {"entry not an object", File("7," + good + ",[1,2]"), 1},
        {"entry without Vec", File(R"({"vec":[1]},)" + good), 1},
        {"Vec not a list", File(R"({"Vec":"1,2,3"},)" + good), 1},
        {"20 values", File(Entry(twenty) + "," + good), 1},
        {"22 values", File(Entry(twentyTwo) + "," + good), 1},
        {"no values", File(Entry("[]")), 0},
        {"a float", File(Entry(withValue("1.5")) + "," + good), 1},
        {"a string", File(Entry(withValue("\"1\"")) + "," + good), 1},
        {"a boolean", File(Entry(withValue("true")) + "," + good), 1},
        {"a null", File(Entry(withValue("null")) + "," + good), 1},
        {"above int range", File(Entry(withValue("3000000000")) + "," + good), 1},
        {"below int range", File(Entry(withValue("-3000000000")) + "," + good), 1},
        {"above 64 bits", File(Entry(withValue("99999999999999999999")) + "," + good), 1},
        {"int limits", File(Entry(withValue("2147483647")) + "," + Entry(withValue("-2147483648"))), 2},
        {"negatives and unknown pictures", File(Entry(withValue("-5")) + "," + Entry(withValue("999999"))), 2},
        {"brackets inside strings do not count as nesting", R"({"Poze":[],"x":"[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[["})", 0},
    };
    for (const auto& c : cases) {
        auto set = SavesFormat::Read(c.text);
        if (c.entries < 0) {
            EXPECT_FALSE(set.has_value()) << c.what;
        } else {
            // Has to end the test on failure, because the lines below dereference the optional.
            ASSERT_TRUE(set.has_value()) << c.what;
            EXPECT_EQ(static_cast<int>(set->Poze.size()), c.entries) << c.what;
            for (const auto& e : set->Poze) EXPECT_EQ(e.Vec.size(), 21u) << c.what;
        }
    }
}

// What a file written from the set read would lose: the trigger for keeping a copy of the file.
TEST(SavesFormat, CountsWhatItLeavesOut) {
    const std::string good = Entry(VecText(0));
    const struct {
        const char* what;
        std::string text;
        // Each unknown key and each dropped entry adds one, as does the whole tail after a NUL.
        // Spacing and a byte-order mark add nothing, since no data is lost with them.
        size_t leftOut;
    } cases[] = {
        {"the writer's own form", File(good + "," + good), 0},
        {"other spacing and a byte-order mark", "\xEF\xBB\xBF{ \"Poze\" : [\n " + good + " ] }\n", 0},
        {"an empty set", File(""), 0},
        {"another key at the top", R"({"Version":2,"Poze":[)" + good + "]}", 1},
        {"another key in an entry", File(R"({"Note":"hi","Vec":)" + VecText(0) + "}"), 1},
        {"three entries that cannot be read", File("7,null," + good + R"(,{"Vec":[1]})"), 3},
        {"a NUL after the end", File(good) + std::string(1, '\0') + "{more}", 1},
    };
    for (const auto& c : cases) {
        // No case expects 99, so a Read that never sets the count fails even where 0 is right.
        size_t leftOut = 99;
        ASSERT_TRUE(SavesFormat::Read(c.text, &leftOut)) << c.what;
        EXPECT_EQ(leftOut, c.leftOut) << c.what;
    }
}

TEST(SavesFormat, KeepsValuesThatFitAndTheOrderOfGoodEntries) {
    std::string first = VecText(0), last = VecText(100);
    first.replace(1, 1, "-2147483648");
    // The list starts with "100", so three characters are replaced here against one in the list
    // above.
    last.replace(1, 3, "2147483647");
    auto set = SavesFormat::Read(File(Entry(first) + R"(,{"Vec":[1]},)" + Entry(last)));
    ASSERT_TRUE(set);
    ASSERT_EQ(set->Poze.size(), 2u);
    // Both int limits must survive unchanged. The one-value entry in the middle is dropped, so the
    // third entry of the text is found at index 1.
    EXPECT_EQ(set->Poze[0].Vec[0], -2147483648);
    EXPECT_EQ(set->Poze[0].Vec[20], 20);
    EXPECT_EQ(set->Poze[1].Vec[0], 2147483647);
    EXPECT_EQ(set->Poze[1].Vec[20], 120);
}

// A file cut off anywhere gives back exactly the entries it holds whole before the cut.
TEST(SavesFormat, ACutOffFileGivesBackEveryWholeEntryBeforeTheCut) {
    Serilizer three;
    three.Poze = {Counting(0), Counting(-5), Counting(2147483000)};  // large numbers too
    const std::string text = SavesFormat::Write(three);
    std::vector<size_t> ends;  // where each entry's text ends
    // Each "]}" closes one entry, and adding 2 gives the offset just past its brace. The search
    // also meets the pair that closes the file, which makes four hits for three entries.
    for (size_t at = text.find("]}"); at != std::string::npos; at = text.find("]}", at + 1)) ends.push_back(at + 2);
    ends.pop_back();  // the file's own "]}"
    ASSERT_EQ(ends.size(), 3u);
    // Runs from the empty text to the full one. A cut exactly at an entry's end counts that entry,
    // with no comma needed after it; one byte less does not.
    for (size_t cut = 0; cut <= text.size(); ++cut) {
        const auto got = SavesFormat::Salvage(std::string_view(text).substr(0, cut));
        size_t whole = 0;
        while (whole < ends.size() && ends[whole] <= cut) ++whole;
        // Stops on a wrong count, so the loop below can't index past the end of the result.
        ASSERT_EQ(got.size(), whole) << "cut at " << cut;
        for (size_t i = 0; i < whole; ++i) EXPECT_EQ(got[i], three.Poze[i]) << "cut at " << cut;
    }
}

// Salvage takes whole records of the writer's kind wherever they stand in damaged text, and
// nothing that is not one.
TEST(SavesFormat, SalvageTakesWholeRecordsAndNothingElse) {
    const std::string good = Entry(VecText(0));
    std::string twenty = VecText(0);
    twenty.replace(twenty.rfind(','), std::string::npos, "]");
    // Salvage is stricter than Read about an entry with a Note key: Read keeps it, Salvage does
    // not. After a broken record it carries on and finds the next whole one.
    const struct {
        const char* what;
        std::string text;
        size_t found;
    } cases[] = {
        {"bytes after the end", File(good + "," + good) + "garbage", 2},
        {"a broken middle", File(good + ",{\"Vec\":[1,2,x]}," + good), 2},
        {"spaced by hand", "{ \"Poze\": [ { \"Vec\" : [ 0 , 1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20 ] } ,",
         1},
        {"20 values", File(Entry(twenty)) + "x", 0},
        {"a float", "[" + Entry("[1.5,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20]") + "x", 0},
        {"an exponent", "[" + Entry("[1e2,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20]") + "x", 0},
        {"a leading zero", "[" + Entry("[01,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20]") + "x", 0},
        {"above int range", "[" + Entry("[2147483648,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20]") + "x", 0},
        {"another key in the entry", "[{\"Note\":1,\"Vec\":" + VecText(0) + "}x", 0},
        {"inside a string", "{\"x\":\"{\\\"Vec\\\":" + VecText(0) + "}\"", 0},
        {"not a saves file at all", "Poze: 1, 2, 3", 0},
    };
    for (const auto& c : cases) EXPECT_EQ(SavesFormat::Salvage(c.text).size(), c.found) << c.what;
}

TEST(SavesFormat, DeepNestingAndHugeTextAreRefusedWithoutRecursing) {
    // Deep enough to overflow the stack of a recursive parser or printer.
    const size_t deep = 500000;
    // Every bracket is closed again, so the text can't be refused merely for being cut short.
    std::string lists(deep, '[');
    lists += std::string(deep, ']');
    EXPECT_FALSE(SavesFormat::Read(lists));
    std::string objects;
    for (size_t i = 0; i < deep / 8; ++i) objects += R"({"a":)";
    objects += "1" + std::string(deep / 8, '}');
    EXPECT_FALSE(SavesFormat::Read(objects));
    // Deeper than ours inside an otherwise good file.
    EXPECT_FALSE(SavesFormat::Read(File(Entry(VecText(0)) + "," + std::string(40, '[') + std::string(40, ']'))));
    // The four levels are the file's object, the Poze list, the entry's object and its Vec list.
    EXPECT_EQ(SavesFormat::NestingDepth(File(Entry(VecText(0))), 100), 4);

    // Above the size bound, even when well formed.
    std::string big = R"({"Poze":[],"pad":")" + std::string(SavesFormat::kMaxBytes, 'x') + "\"}";
    // The padding alone is kMaxBytes long, so the text passes the bound whatever its value. The
    // empty Poze list would otherwise read as a set with no entries.
    EXPECT_FALSE(SavesFormat::Read(big));
}

}  // namespace
}  // namespace pp::test
