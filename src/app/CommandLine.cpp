/*
 * Turns the argument list into an Options value or one error message. The table kOptions drives
 * it: each row gives an option's spelling, its help and the way its value is stored.
 * ParseCommandLine finds the row, Take stores the value through the row's member pointer or its
 * apply function, and rules between options are checked after the whole line is read. Among these
 * helpers an empty string means success. Usage prints its option lists from the same table, so a
 * new row reaches both the parser and the help.
 */
#include "CommandLine.h"

#include <charconv>
#include <cmath>

#include "HelpText.h"
#include "ScriptCommands.h"
#include "platform/Calendar.h"
#include "platform/Compat.h"

namespace pp::app {

namespace {

// Each number must fill its whole side of the first x: "540x960" gives 540 and 960, while "x960",
// "540x960px" and "540 x960" are refused. A number too large for an int is refused as well.
std::optional<std::pair<int, int>> ParseSize(const std::string& s) {
    size_t x = s.find_first_of("xX");
    if (x == std::string::npos) return std::nullopt;
    int w = 0, h = 0;
    const char* end = s.data() + s.size();
    auto a = std::from_chars(s.data(), s.data() + x, w);
    auto b = std::from_chars(s.data() + x + 1, end, h);
    if (a.ec != std::errc{} || a.ptr != s.data() + x || b.ec != std::errc{} || b.ptr != end) return std::nullopt;
    // Both ends are allowed, so 64x16384 passes and 63x960 does not. Negative numbers parse above
    // and are stopped here.
    if (w < 64 || h < 64 || w > 16384 || h > 16384) return std::nullopt;
    return std::make_pair(w, h);
}

// The text must be a number from its first character to its last: "12a" stops at the a and is
// refused, as are an empty text and a value too large for long long. A minus sign is accepted, so
// each caller checks its own range.
std::optional<long long> ParseWhole(const std::string& s) {
    long long v = 0;
    auto r = std::from_chars(s.data(), s.data() + s.size(), v);
    if (r.ec != std::errc{} || r.ptr != s.data() + s.size()) return std::nullopt;
    return v;
}

std::optional<double> ParseSeconds(const std::string& s) {
    double v = 0;
    auto r = compat::FromChars(s.data(), s.data() + s.size(), v);
    // The finite check matters to the callers: NaN compares false with both of their bounds and
    // would pass as a valid time.
    if (r.ec != std::errc{} || r.ptr != s.data() + s.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

struct OptionSpec;
// Reads an option's value into the options: empty when it took it, otherwise why not.
using ApplyValue = std::string (*)(const OptionSpec& self, const std::string& value, Options& o);

// Decides under which heading of the help an option is listed. It has no part in parsing; that an
// option depends on the monkey is said by monkeyOnly.
enum class Section { Game, Monkey };

// One option of the command line: how it is written, what --help says of it and what it sets.
struct OptionSpec {
    const char* flag;             // "--data-dir"
    const char* alias = nullptr;  // "-h"
    const char* value = nullptr;  // how --help writes its value ("DIR"); null for a switch
    // What --help says of it (a line break starts a new line); empty for one whose use another's
    // help explains.
    const char* help = "";
    Section section = Section::Game;
    // Given without its value: "FLAG needs ..." (a text option also when the value is empty).
    const char* needs = "a value";
    // A row sets exactly one of on, text and apply. Take tries them in that order and calls apply
    // without a null check, so a row with none of the three would crash when its option is given.
    bool Options::*on = nullptr;           // a switch: what it turns on
    std::string Options::*text = nullptr;  // a text: where it goes
    ApplyValue apply = nullptr;            // any other value: how it is read
    // ParseCommandLine refuses such an option without --monkey. --invariants and --fail-on-log
    // leave it false because a script can use them too.
    bool monkeyOnly = false;               // it means something only with --monkey
};

// Builds the message from the row's own words: for --ads it reads "--ads needs fill, nofill or
// error".
std::string Needs(const OptionSpec& self) { return std::string(self.flag) + " needs " + self.needs; }

// "FLAG: 'VALUE' is not WHAT": a value of the wrong form.
std::string NotA(const OptionSpec& self, const std::string& v, const char* what) {
    return std::string(self.flag) + ": '" + v + "' is not " + what;
}

std::string ApplyExport(const OptionSpec& self, const std::string& v, Options& o) {
    auto n = ParseWhole(v);
    // Text that is no number and a number below 1 get the same message. No upper limit is checked
    // here.
    if (!n || *n < 1) return Needs(self);
    o.exportMagazine = *n;
    return {};
}

std::string ApplyWindow(const OptionSpec& self, const std::string& v, Options& o) {
    o.window = ParseSize(v);
    if (!o.window) return NotA(self, v, "a size such as 540x960 (64 to 16384 pixels a side)");
    return {};
}

std::string ApplyFixedDt(const OptionSpec& self, const std::string& v, Options& o) {
    auto s = ParseSeconds(v);
    // Zero is refused and 1 is accepted, so 0.0416667 passes and 1.5 does not.
    if (!s || *s <= 0 || *s > 1) return NotA(self, v, "a frame time in seconds above 0 and at most 1");
    o.fixedDt = *s;
    return {};
}

std::string ApplyAds(const OptionSpec& self, const std::string& v, Options& o) {
    // The words are compared exactly, so "Fill" is refused.
    if (v != "fill" && v != "nofill" && v != "error") return Needs(self);
    o.ads = v;
    return {};
}

std::string ApplyAdsLatency(const OptionSpec& self, const std::string& v, Options& o) {
    auto s = ParseSeconds(v);
    // Zero is allowed here, unlike for the frame time, and both 0 and 3600 themselves pass.
    if (!s || *s < 0 || *s > 3600) return NotA(self, v, "a time in seconds from 0 to 3600");
    o.adsLatency = *s;
    return {};
}

std::string ApplyNow(const OptionSpec& self, const std::string& v, Options& o) {
    o.now = Calendar::ParseIso(v);
    if (!o.now) return NotA(self, v, "a real local date and time of the form 2026-03-15T10:30:00");
    return {};
}

std::string ApplyRedraw(const OptionSpec& self, const std::string& v, Options& o) {
    if (v != "always" && v != "changes" && v != "never") return Needs(self);
    // Two flags hold the three words: "always" sets the first, "never" the second, and "changes"
    // clears both. Both are written each time, so the last --redraw on the line wins whatever came
    // before it.
    o.redrawAlways = v == "always";
    o.drawNothing = v == "never";
    return {};
}

std::string ApplySeed(const OptionSpec& self, const std::string& v, Options& o) {
    auto seed = ParseWhole(v);
    // The sign is checked before the cast, because -1 would turn into 18446744073709551615. The
    // largest seed accepted is the largest long long.
    if (!seed || *seed < 0) return Needs(self);
    o.monkeySeed = static_cast<uint64_t>(*seed);
    return {};
}

// --events and --min-events.
std::string ApplyEventCount(const OptionSpec& self, const std::string& v, Options& o) {
    // One reader serves two rows and the row's flag picks the target: "--events" sets monkeyEvents
    // and any other flag sets monkeyMinEvents. A further row using this reader would therefore
    // need its own case. The flag is wrapped in a string so that its text is compared and not its
    // address.
    auto n = ParseWhole(v);
    if (!n || *n < 1 || *n > 100000000) return Needs(self);
    (std::string(self.flag) == "--events" ? o.monkeyEvents : o.monkeyMinEvents) = *n;
    return {};
}

std::string ApplySeconds(const OptionSpec& self, const std::string& v, Options& o) {
    auto sec = ParseSeconds(v);
    if (!sec || *sec <= 0 || *sec > 86400) return Needs(self);
    o.monkeySeconds = *sec;
    return {};
}

// Every option, in the order --help lists them.
// clang-format off
const OptionSpec kOptions[] = {
    {.flag = "--help", .alias = "-h", .help = "show this help and exit", .on = &Options::help},
    {.flag = "--version", .help = "show the version and exit", .on = &Options::version},
    {.flag = "--data-dir", .value = "DIR", .help = "keep settings and saved magazines in DIR (made if missing) instead of the data folder named below", .text = &Options::dataDir},
    {.flag = "--assets", .value = "DIR", .help = "load pictures, sounds and texts from DIR", .text = &Options::assets},
    {.flag = "--scenes", .value = "DIR", .help = "load the scene list (scenes.json) and scenes from DIR", .text = &Options::scenes},
    {.flag = "--scene", .value = "NAME", .help = "start in the scene NAME (after the start-up scene has run once)", .text = &Options::scene},
    {.flag = "--lang", .value = "CODE", .help = "speak the language CODE (en, de, pl, ...) in this run, whatever the settings or the system say", .text = &Options::lang},
    {.flag = "--window", .value = "WxH", .help = "window size in pixels (default 540x960; headless 1080x1920)",
     .needs = "a size such as 540x960", .apply = ApplyWindow},
    {.flag = "--headless", .help = "run with no window, no sound device, at a fixed frame time", .on = &Options::headless},
    {.flag = "--script", .value = "FILE", .help = "drive the game with the commands in FILE, then end", .text = &Options::script},
    {.flag = "--fixed-dt", .value = "SECONDS", .help = "frame time of the headless run (default 1/24)",
     .needs = "a frame time in seconds, such as 0.0416667", .apply = ApplyFixedDt},
    {.flag = "--debug-overlay", .help = "outline every button with its object path (for writing scripts)", .on = &Options::debugOverlay},
    {.flag = "--verbose", .help = "print the developer log here as it is written (a window otherwise keeps it in petalpress.log in the data folder and prints only what went wrong)",
     .on = &Options::verbose},
    {.flag = "--ads", .value = "fill|nofill|error", .help = "what the simulated ads network answers (default fill)",
     .needs = "fill, nofill or error", .apply = ApplyAds},
    {.flag = "--ads-latency", .value = "SECONDS", .help = "time from an ad request to its answer (default 0.5)",
     .needs = "a time in seconds, such as 0.5", .apply = ApplyAdsLatency},
    {.flag = "--ads-log", .value = "FILE", .help = "write every ad request and initialise to FILE, one JSON a line",
     .needs = "a file", .text = &Options::adsLog},
    {.flag = "--redraw", .value = "WHEN",
     .help = "'changes' (default): draw only what changed, nothing when still;\n"
             "'always': draw and show every frame whole, for comparison;\n"
             "'never' (headless): draw nothing, for runs that read no pixels",
     .needs = "'changes' (the default) or 'always' (headless also 'never')", .apply = ApplyRedraw},
    {.flag = "--now", .value = "YYYY-MM-DDTHH:MM:SS",
     .help = "the local date and time the run starts at; the clock runs on from there (headless: with game time, "
             "so a run repeats exactly)",
     .needs = "a local date and time such as 2026-03-15T10:30:00", .apply = ApplyNow},
    {.flag = "--pictures", .value = "DIR",
     .help = "the pictures folder: the camera's album \"Petal Press\" is made in it (default XDG_PICTURES_DIR of "
             "~/.config/user-dirs.dirs, else ~/Pictures)",
     .text = &Options::pictures},
    {.flag = "--export-magazine", .value = "N --out FILE.png",
     .help = "draw saved magazine N (1 is the newest, as the archive opens) at 1080 x 1920 into FILE.png, with no "
             "window, and exit",
     .needs = "the number of a saved magazine: 1 is the newest", .apply = ApplyExport},
    {.flag = "--out", .value = "FILE.png", .text = &Options::out},  // told with --export-magazine

    {.flag = "--monkey", .value = "SEED",
     .help = "play random taps, swipes, back keys and waits made from SEED, checking the game's invariants after "
             "each; a broken one ends the run with code 3",
     .section = Section::Monkey, .needs = "a seed, a whole number from 0", .apply = ApplySeed},
    {.flag = "--events", .value = "N", .help = "at most N events (default 100000)", .section = Section::Monkey,
     .needs = "a count of events from 1 to 100000000", .apply = ApplyEventCount, .monkeyOnly = true},
    {.flag = "--seconds", .value = "S", .help = "stop after S seconds, once --min-events N (default 5000) are done",
     .section = Section::Monkey, .needs = "a time in seconds above 0 and at most 86400", .apply = ApplySeconds,
     .monkeyOnly = true},
    {.flag = "--min-events", .value = "N", .section = Section::Monkey,  // told with --seconds
     .needs = "a count of events from 1 to 100000000", .apply = ApplyEventCount, .monkeyOnly = true},
    {.flag = "--monkey-log", .value = "FILE", .help = "write each event to FILE as a script line before it runs",
     .section = Section::Monkey, .needs = "a file", .text = &Options::monkeyLog, .monkeyOnly = true},
    {.flag = "--shared-folder",
     .help = "another game plays on the same --data-dir meanwhile: the invariants\nabout the files are those a game sees beside another",
     .section = Section::Monkey, .on = &Options::sharedFolder, .monkeyOnly = true},
    {.flag = "--invariants", .help = "with --script: the same checks after every command (a replayed log)",
     .section = Section::Monkey, .on = &Options::invariants},
    {.flag = "--fail-on-log", .value = "TEXT", .help = "count a developer-log line containing TEXT as a broken invariant",
     .section = Section::Monkey, .needs = "a text", .text = &Options::failOnLog},
};
// clang-format on

const OptionSpec* FindOption(const std::string& flag) {
    // The flag must match in full, so a shortened "--head" is not found. The search ends at the
    // first match, which means a second row with the same flag would have no effect.
    for (const OptionSpec& opt : kOptions)
        if (flag == opt.flag || (opt.alias && flag == opt.alias)) return &opt;
    return nullptr;
}

// Takes one option and, unless it is a switch, its value (given inline, or the next argument, which
// `i` then moves past).
std::string Take(const OptionSpec& opt, const std::optional<std::string>& inlineValue,
                 const std::vector<std::string>& args, size_t& i, Options& o) {
    if (opt.on) {
        // Even an empty inline value counts as one: "--headless=" is refused.
        if (inlineValue) return std::string(opt.flag) + " takes no value";
        o.*opt.on = true;
        return {};
    }
    std::optional<std::string> value = inlineValue;
    // The next argument is taken whatever it looks like, so a value may begin with dashes: in
    // "--script --headless" the script is named "--headless". Moving i keeps the caller's loop
    // from reading the value again as an option.
    if (!value && i + 1 < args.size()) value = args[++i];
    if (!value) return Needs(opt);
    if (opt.text) {
        // An empty text must not get through, because the checks in ParseCommandLine read an empty
        // string as an option that was not given.
        if (value->empty()) return Needs(opt);
        o.*opt.text = *value;
        return {};
    }
    // An empty value does reach apply, so each reader has to refuse it itself, as ParseWhole and
    // ParseSeconds do.
    return opt.apply(opt, *value, o);
}

// Rows with an empty help text are left out, which keeps --out and --min-events from having lines
// of their own. The left column is the flag plus its value, as in "--lang CODE".
std::string OptionRows(Section section) {
    std::vector<std::pair<std::string, std::string>> rows;
    for (const OptionSpec& opt : kOptions)
        if (opt.section == section && *opt.help)
            rows.emplace_back(std::string(opt.flag) + (opt.value ? std::string(" ") + opt.value : ""), opt.help);
    return HelpText::Rows(rows, 23);
}

}  // namespace

// Every element of args is read as an option or its value, so the program's name must not be in
// the list. The first bad argument ends the reading, and the options taken up to then stay in the
// result, so a caller has to look at error before using them. When an option is repeated, the
// later value replaces the earlier one.
ParsedCommandLine ParseCommandLine(const std::vector<std::string>& args) {
    ParsedCommandLine out;
    Options& o = out.options;
    std::string monkeyFlag;  // the first option given that only the monkey takes
    for (size_t i = 0; i < args.size(); ++i) {
        std::string flag = args[i];
        std::optional<std::string> inlineValue;
        // Only flags with two dashes are split, and at the first equals sign: "--out=a=b.png"
        // becomes "--out" with the value "a=b.png". "-h=1" stays whole and is reported as unknown.
        if (size_t eq = flag.find('='); flag.rfind("--", 0) == 0 && eq != std::string::npos) {
            inlineValue = flag.substr(eq + 1);
            flag = flag.substr(0, eq);
        }
        const OptionSpec* opt = FindOption(flag);
        if (!opt) {
            // Quotes the argument as it was typed, including any inline value already cut off from
            // flag.
            out.error = "unknown option '" + args[i] + "'";
            return out;
        }
        if (std::string why = Take(*opt, inlineValue, args, i, o); !why.empty()) {
            out.error = why;
            return out;
        }
        // Kept for the message further down: "--events 10" alone on the line ends in "--events
        // needs --monkey SEED".
        if (opt->monkeyOnly && monkeyFlag.empty()) monkeyFlag = opt->flag;
    }
    // What needs another option: said once the whole line is read, in any order.
    auto needs = [&](bool bad, const std::string& why) {
        // The first complaint stays, so the order of the calls below decides which one the user
        // sees. "--monkey 1 --script f" without --headless is told about --headless, and the clash
        // with the script comes up once that is mended.
        if (bad && out.error.empty()) out.error = why;
    };
    // This check and the next make the pair mutual: neither --export-magazine nor --out is
    // accepted without the other.
    needs(o.exportMagazine && o.out.empty(), "--export-magazine needs --out FILE.png, the picture to write");
    needs(!o.exportMagazine && !o.out.empty(), "--out goes with --export-magazine N");
    needs(o.exportMagazine && !o.script.empty(), "--export-magazine runs without a script");
    needs(o.exportMagazine && o.monkeySeed, "--export-magazine runs without the monkey");
    needs(o.drawNothing && !o.headless, "--redraw never needs --headless");
    needs(o.monkeySeed && !o.headless, "--monkey needs --headless");
    needs(o.monkeySeed && !o.script.empty(),
          "--monkey and --script do not go together (a monkey's log replays with --script FILE --invariants)");
    needs(!monkeyFlag.empty() && !o.monkeySeed, monkeyFlag + " needs --monkey SEED");
    // Either a script or the monkey is enough here, so --invariants beside --monkey is accepted.
    // The same holds for --fail-on-log below.
    needs(o.invariants && o.script.empty() && !o.monkeySeed, "--invariants needs --script FILE");
    needs(!o.failOnLog.empty() && o.script.empty() && !o.monkeySeed, "--fail-on-log needs --script FILE or --monkey SEED");
    return out;
}

// The caller passes the data folder in, so the help names the folder it was given and does not
// work one out. Neighbouring literals join before any plus applies, but the calls between them
// need a plus on both sides. The script commands come from ScriptCommands::Help, so they are not
// listed a second time here.
std::string Usage(const std::string& program, const std::string& dataFolder) {
    return "Usage: " + program +
           " [options]\n"
           "\n"
           "Options:\n" +
           OptionRows(Section::Game) +
           "\n"
           "The data folder keeps the settings, the saved magazines and a window's developer log\n"
           "(petalpress.log, the run before in petalpress.log.old); without --data-dir it is\n"
           "  " + dataFolder + "\n"
           "(the user's folder for the game's files: on Linux in ~/.local/share, on Windows in %APPDATA%,\n"
           "on macOS in ~/Library/Application Support; in a browser the site's storage, IndexedDB;\n"
           "on Android the app's files folder).\n"
           "\n"
           "The monkey test (headless; docs/MONKEY.md):\n" +
           OptionRows(Section::Monkey) +
           "\n"
           "Script commands, one per line ('#' starts a comment line). Points are canvas pixels\n"
           "(1080 x 1920, origin top-left) unless said otherwise:\n" +
           ScriptCommands::Help() +
           "A path or picture with spaces goes in double quotes: expect-sprite Canvas/Top \"Sprites/A B/c\".\n"
           "A failed command ends the run with exit code 2, a broken invariant (--invariants) with 3;\n"
           "a headless run prints the developer log on standard error.\n";
}

}  // namespace pp::app
