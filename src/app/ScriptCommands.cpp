/*
 * Holds the table of script commands, which ties each name to its usage, its help text, the
 * function that reads its line and the ScriptRunner method that runs it. A reader fills the fields
 * of a ScriptCommand that the matching method later takes its values from, so the two must agree
 * on what each field means. Readers check form and fixed ranges only; whether an object or a scene
 * exists is found out when the command runs. The help text and the fuzzing dictionary are built
 * from the same rows.
 */
#include "ScriptCommands.h"

#include <cctype>
#include <set>
#include <sstream>

#include "HelpText.h"
#include "Script.h"
#include "ScriptRunner.h"

namespace pp::app {

namespace {

using namespace ScriptWords;
using Row = ScriptCommandSpec;

// A swipe takes a frame a move: ten seconds of them is more than any finger makes in one go.
constexpr long long kMaxSwipeMoves = 240;

// "NAME needs WHAT: USAGE", what a line that lacks its words is told.
std::string Needs(const Row& self, const std::string& what) {
    return std::string(self.name) + " needs " + what + ": " + self.usage;
}

// ---- How each command's line is read ----

std::string ReadPress(const Row& self, const std::string& rest, ScriptCommand& c) {
    if (rest.empty()) return Needs(self, "a method name");
    size_t cut = rest.find_first_of(" \t");
    // The first word is the method, and what follows is one argument, blanks and quotes included:
    // "Open Main Menu" gives Open and "Main Menu".
    c.path = rest.substr(0, cut);
    if (cut != std::string::npos) {
        // The rest came in trimmed, so something follows the blank and the argument is not empty.
        c.text = Trim(rest.substr(cut));
        c.hasText = true;
    }
    return {};
}

// The rest of the line is one thing, which may be written in double quotes.
std::string ReadOne(const Row& self, const std::string& rest, ScriptCommand& c, const char* what) {
    if (rest.empty()) return std::string(self.name) + " needs " + what;
    // Quotes are optional even with blanks inside, since nothing else follows on the line.
    c.path = Unquoted(rest);
    return {};
}
std::string ReadPath(const Row& self, const std::string& rest, ScriptCommand& c) {
    return ReadOne(self, rest, c, "an object path");
}
std::string ReadSceneName(const Row& self, const std::string& rest, ScriptCommand& c) {
    return ReadOne(self, rest, c, "a scene name");
}
std::string ReadFile(const Row& self, const std::string& rest, ScriptCommand& c) {
    return ReadOne(self, rest, c, "a file");
}
// A text is taken as it stands, quotes and all.
std::string ReadText(const Row& self, const std::string& rest, ScriptCommand& c) {
    if (rest.empty()) return std::string(self.name) + " needs a text";
    // Kept in path, where ExpectLog takes the text to search for.
    c.path = rest;
    return {};
}

std::string ReadPoint(const Row& self, const std::string& rest, ScriptCommand& c) {
    std::istringstream words(rest);
    std::string a, b, extra;
    // Missing words leave their strings empty, which Number refuses, and a word too many lands in
    // extra: "10 20 30" fails on the 30.
    words >> a >> b >> extra;
    auto x = Number(a), y = Number(b);
    if (!x || !y || !extra.empty()) return Needs(self, "two numbers");
    c.x = *x;
    c.y = *y;
    return {};
}

std::string ReadSwipe(const Row& self, const std::string& rest, ScriptCommand& c) {
    std::istringstream words(rest);
    std::string a, b, c2, d, steps, extra;
    words >> a >> b >> c2 >> d >> steps >> extra;
    auto x = Number(a), y = Number(b), x2 = Number(c2), y2 = Number(d);
    auto moves = Whole(steps);
    // The null checks come before the dereferences. Zero moves are allowed: Swipe then lifts the
    // finger at the end point in the frame after the press.
    if (!x || !y || !x2 || !y2 || !moves || *moves < 0 || *moves > kMaxSwipeMoves || !extra.empty())
        return Needs(self, "a start, an end and the moves between") + " (0 to " + std::to_string(kMaxSwipeMoves) + ")";
    c.x = *x;
    c.y = *y;
    c.x2 = *x2;
    c.y2 = *y2;
    c.count = *moves;
    return {};
}

std::string ReadPinch(const Row& self, const std::string& rest, ScriptCommand& c) {
    std::istringstream words(rest);
    std::string a, b, f, extra;
    words >> a >> b >> f >> extra;
    auto x = Number(a), y = Number(b), factor = Number(f);
    // The range keeps out zero and negative factors, which Pinch could not split into equal steps
    // by taking a root.
    if (!x || !y || !factor || !(*factor >= 0.1 && *factor <= 10) || !extra.empty())
        return Needs(self, "a midpoint and a factor") + " (0.1 to 10)";
    c.x = *x;
    c.y = *y;
    // The factor travels in x2, where Pinch reads it.
    c.x2 = *factor;
    return {};
}

std::string ReadDrag(const Row& self, const std::string& rest, ScriptCommand& c) {
    std::string value;
    // Object names may hold blanks: "Canvas/My Slider 0.5" gives the path "Canvas/My Slider" and
    // the value 0.5.
    if (!SplitLast(rest, c.path, value) || !Number(value)) return Needs(self, "an object path and a number");
    c.x = *Number(value);
    return {};
}

std::string ReadSelect(const Row& self, const std::string& rest, ScriptCommand& c) {
    std::string index;
    // A negative index passes here; Select checks the range against the dropdown's entries when it
    // runs.
    if (!SplitLast(rest, c.path, index) || !Whole(index)) return Needs(self, "an object path and an entry number");
    c.count = *Whole(index);
    return {};
}

std::string ReadExpectSprite(const Row& self, const std::string& rest, ScriptCommand& c) {
    // With quotes in play the line must still be two words: "A B" "C D" is good, while A B "C D"
    // makes three and is refused.
    if (!SplitLast(rest, c.path, c.text)) return Needs(self, "an object path and a picture");
    c.hasText = true;
    return {};
}

std::string ReadKey(const Row& self, const std::string& rest, ScriptCommand&) {
    // Nothing is stored, since back is the one key there is.
    if (rest != "back") return std::string("the only key is 'back': ") + self.usage;
    return {};
}

std::string ReadWait(const Row& self, const std::string& rest, ScriptCommand& c) {
    auto v = Number(rest);
    // Fractions are allowed, and so is 0, for which Wait runs no frame.
    if (!v || *v < 0 || *v > 3600) return Needs(self, "seconds from 0 to 3600");
    c.x = *v;
    return {};
}

std::string ReadFrames(const Row& self, const std::string& rest, ScriptCommand& c) {
    auto v = Whole(rest);
    // Whole refuses fractions, so "2.5" fails before the range is looked at.
    if (!v || *v < 0 || *v > 10000000) return Needs(self, "a count from 0 to 10000000");
    c.count = *v;
    return {};
}

std::string ReadOptionalFile(const Row&, const std::string& rest, ScriptCommand& c) {
    c.path = Unquoted(rest);  // nothing for standard output
    return {};
}

std::string ReadCall(const Row& self, const std::string& rest, ScriptCommand& c) {
    auto words = Words(rest);
    // An open quote and a wrong number of words get the same answer. A path with blanks needs
    // quotes here, as the words are counted from the left.
    if (!words || words->size() < 3 || words->size() > 4)
        return Needs(self, "an object path, a component type and a method");
    c.path = words->at(0);
    c.component = words->at(1);
    c.text = words->at(2);
    if (words->size() == 4) {
        c.arg = words->at(3);
        // The flag tells an empty argument written as "" from one left out, which Call treats
        // differently.
        c.hasArg = true;
    }
    return {};
}

std::string ReadPressEach(const Row& self, const std::string& rest, ScriptCommand& c) {
    auto words = Words(rest);
    if (!words || words->size() != 4) return Needs(self, "a method, an object path, a component type and a field");
    // The method goes into text, because path is needed for the object that holds the values;
    // PressEach moves it to path before it calls Press.
    c.text = words->at(0);
    c.path = words->at(1);
    c.component = words->at(2);
    c.arg = words->at(3);
    return {};
}

std::string ReadAge(const Row& self, const std::string& rest, ScriptCommand& c) {
    std::istringstream words(rest);
    std::string years, status, extra;
    words >> years >> status >> extra;
    auto v = Whole(years);
    // The status is matched exactly, in lower case, so Age needs to test only for underage.
    if (!v || *v < 0 || *v > 150 || (status != "underage" && status != "adult") || !extra.empty())
        return Needs(self, "whole years and underage or adult");
    c.count = *v;
    c.component = status;
    return {};
}

std::string ReadNothing(const Row& self, const std::string& rest, ScriptCommand&) {
    if (!rest.empty()) return std::string(self.name) + " takes nothing after it";
    return {};
}

}  // namespace

namespace ScriptCommands {

// The one place a command is named: a new one is a row here, its reader above and its run in
// ScriptRunner.
const std::vector<ScriptCommandSpec>& All() {
    using R = ScriptRunner;
    // clang-format off
    static const std::vector<Row> commands = {
        {"press", "press METHOD [ARG]", "press the first button whose click calls METHOD (with ARG)", ReadPress, &R::Press, true},
        {"click", "click PATH", "click the button at the object path", ReadPath, &R::Click, true},
        {"press-each", "press-each METHOD PATH COMPONENT FIELD", "for each value the FIELD of the COMPONENT at PATH holds, "
                                                                "press the first button whose click calls METHOD with it (as a "
                                                                "grown-up answers what a panel asks), e.g. press-each Digit "
                                                                "Canvas/ParentalGate ParentalGate asked", ReadPressEach, &R::PressEach, true},
        {"tap", "tap X Y", "press and release at a canvas point", ReadPoint, &R::Tap},
        {"tap-window", "tap-window X Y", "press and release at a window pixel (through the bars)", ReadPoint, &R::TapWindow},
        {"pinch", "pinch X Y FACTOR", "two fingers about a canvas point, spread (FACTOR above 1) or pinched (below 1) "
                                      "to FACTOR times their distance; the first finger presses as a real one does", ReadPinch, &R::Pinch},
        {"drag", "drag PATH VALUE", "move the slider or scrollbar at PATH to VALUE", ReadDrag, &R::Drag, true},
        {"select", "select PATH INDEX", "choose entry INDEX of the dropdown at PATH", ReadSelect, &R::Select, true},
        {"swipe", "swipe X1 Y1 X2 Y2 MOVES", "press at X1 Y1, move to X2 Y2 in MOVES frames, release", ReadSwipe, &R::Swipe},
        {"key", "key back", "the back key (Escape)", ReadKey, &R::Key},
        {"wait", "wait SECONDS", "let the game run for SECONDS of game time", ReadWait, &R::Wait},
        {"frames", "frames N", "let the game run N frames", ReadFrames, &R::Frames},
        {"scene", "scene NAME", "load a scene", ReadSceneName, &R::Scene},
        {"screenshot", "screenshot FILE", "write the drawn frame as a PNG at the window size", ReadFile, &R::Screenshot},
        {"expect-active", "expect-active PATH", "the object at PATH is active", ReadPath, &R::ExpectActive},
        {"expect-inactive", "expect-inactive PATH", "the object at PATH is inactive or does not exist", ReadPath, &R::ExpectInactive},
        {"expect-sprite", "expect-sprite PATH ASSETPATH", "the image at PATH shows the picture ASSETPATH", ReadExpectSprite, &R::ExpectSprite},
        {"expect-log", "expect-log TEXT", "some line of the developer log contains TEXT", ReadText, &R::ExpectLog},
        {"dump-tree", "dump-tree [FILE]", "print the scene tree: paths, active flags, rectangles, components, the operations "
                                          "each button calls", ReadOptionalFile, &R::DumpTree},
        {"call", "call PATH COMPONENT METHOD [ARG]", "call an operation the component binds (as a button's wiring would), "
                                                      "e.g. call AdMob AdMob Initialize", ReadCall, &R::Call},
        {"age", "age YEARS underage|adult", "set the age status as the age gate would", ReadAge, &R::Age},
        {"log", "log", "print the developer log so far", ReadNothing, &R::Log},
        {"quit", "quit", "quit the game", ReadNothing, &R::Quit},
    };
    // clang-format on
    return commands;
}

// An exact, case-sensitive match. The pointer leads into the static table, so callers neither own
// it nor free it.
const ScriptCommandSpec* Find(const std::string& name) {
    for (const Row& s : All())
        if (name == s.name) return &s;
    return nullptr;
}

std::string Help() {
    std::vector<std::pair<std::string, std::string>> rows;
    for (const Row& s : All()) rows.emplace_back(s.usage, s.help);
    return HelpText::Rows(rows, 30);
}

std::string FuzzDictionary() {
    std::string out = "# The words of script lines, from the table of script commands.\n";
    // A set, so a word that two usages share appears once, in sorted order.
    std::set<std::string> words;
    for (const Row& s : All()) {
        // The name goes in with the blank that follows it in a script line, inside the quotes the
        // dictionary format asks for.
        out += "\"" + std::string(s.name) + " \"\n";
        // The fixed words of a usage are the lower-case ones ("back", "underage|adult").
        std::istringstream usage(std::string(s.usage).substr(std::string(s.name).size()));
        // The name is cut off above because it is lower-case too and would be taken for a fixed
        // word. For "age YEARS underage|adult" this leaves YEARS, which is passed over, and the
        // pair, which is split at the bar into two entries.
        for (std::string word; usage >> word;) {
            std::istringstream alternatives(word);
            for (std::string w; std::getline(alternatives, w, '|');)
                if (!w.empty() && std::islower(static_cast<unsigned char>(w[0]))) words.insert(w);
        }
    }
    for (const std::string& w : words) out += "\"" + w + "\"\n";
    // Characters that mean something to the script reader or occur in its paths and numbers.
    // Newline and tab are written as \x escapes, since an entry has to fit on one line.
    out += "\"\\\"\"\n\"#\"\n\"\\x0a\"\n\" \"\n\"\\x09\"\n\"/\"\n\"-\"\n\".\"\n";
    return out;
}

}  // namespace ScriptCommands

}  // namespace pp::app
