#include "CommandLine.h"

#include <charconv>
#include <cmath>

#include "platform/Calendar.h"
#include "platform/Compat.h"

namespace pp::app {

namespace {

std::optional<std::pair<int, int>> ParseSize(const std::string& s) {
    size_t x = s.find_first_of("xX");
    if (x == std::string::npos) return std::nullopt;
    int w = 0, h = 0;
    const char* end = s.data() + s.size();
    auto a = std::from_chars(s.data(), s.data() + x, w);
    auto b = std::from_chars(s.data() + x + 1, end, h);
    if (a.ec != std::errc{} || a.ptr != s.data() + x || b.ec != std::errc{} || b.ptr != end) return std::nullopt;
    if (w < 64 || h < 64 || w > 16384 || h > 16384) return std::nullopt;
    return std::make_pair(w, h);
}

std::optional<long long> ParseWhole(const std::string& s) {
    long long v = 0;
    auto r = std::from_chars(s.data(), s.data() + s.size(), v);
    if (r.ec != std::errc{} || r.ptr != s.data() + s.size()) return std::nullopt;
    return v;
}

std::optional<double> ParseSeconds(const std::string& s) {
    double v = 0;
    auto r = compat::FromChars(s.data(), s.data() + s.size(), v);
    if (r.ec != std::errc{} || r.ptr != s.data() + s.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

}  // namespace

ParsedCommandLine ParseCommandLine(const std::vector<std::string>& args) {
    ParsedCommandLine out;
    Options& o = out.options;
    std::string monkeyFlag;  // the first option given that only the monkey takes
    for (size_t i = 0; i < args.size(); ++i) {
        std::string flag = args[i];
        std::optional<std::string> inlineValue;
        if (size_t eq = flag.find('='); flag.rfind("--", 0) == 0 && eq != std::string::npos) {
            inlineValue = flag.substr(eq + 1);
            flag = flag.substr(0, eq);
        }
        auto value = [&]() -> std::optional<std::string> {
            if (inlineValue) return inlineValue;
            if (i + 1 >= args.size()) return std::nullopt;
            return args[++i];
        };
        auto fail = [&](const std::string& why) {
            out.error = why;
            return out;
        };
        auto noValue = [&] { return inlineValue.has_value(); };

        if (flag == "--help" || flag == "-h") {
            if (noValue()) return fail("--help takes no value");
            o.help = true;
        } else if (flag == "--version") {
            if (noValue()) return fail("--version takes no value");
            o.version = true;
        } else if (flag == "--headless") {
            if (noValue()) return fail("--headless takes no value");
            o.headless = true;
        } else if (flag == "--debug-overlay") {
            if (noValue()) return fail("--debug-overlay takes no value");
            o.debugOverlay = true;
        } else if (flag == "--data-dir" || flag == "--assets" || flag == "--scenes" || flag == "--scene" || flag == "--script" ||
                   flag == "--pictures" || flag == "--out") {
            auto v = value();
            if (!v || v->empty()) return fail(flag + " needs a value");
            std::string& target = flag == "--data-dir"   ? o.dataDir
                                  : flag == "--assets"   ? o.assets
                                  : flag == "--scenes"   ? o.scenes
                                  : flag == "--scene"    ? o.scene
                                  : flag == "--pictures" ? o.pictures
                                  : flag == "--out"      ? o.out
                                                         : o.script;
            target = *v;
        } else if (flag == "--export-magazine") {
            auto v = value();
            long long n = 0;
            if (v) {
                auto r = std::from_chars(v->data(), v->data() + v->size(), n);
                if (r.ec != std::errc{} || r.ptr != v->data() + v->size()) n = 0;
            }
            if (n < 1) return fail("--export-magazine needs the number of a saved magazine: 1 is the newest");
            o.exportMagazine = n;
        } else if (flag == "--window") {
            auto v = value();
            if (!v) return fail("--window needs a size such as 540x960");
            o.window = ParseSize(*v);
            if (!o.window) return fail("--window: '" + *v + "' is not a size such as 540x960 (64 to 16384 pixels a side)");
        } else if (flag == "--fixed-dt") {
            auto v = value();
            if (!v) return fail("--fixed-dt needs a frame time in seconds, such as 0.0416667");
            auto s = ParseSeconds(*v);
            if (!s || *s <= 0 || *s > 1) return fail("--fixed-dt: '" + *v + "' is not a frame time in seconds above 0 and at most 1");
            o.fixedDt = *s;
        } else if (flag == "--ads") {
            auto v = value();
            if (!v || (*v != "fill" && *v != "nofill" && *v != "error")) return fail("--ads needs fill, nofill or error");
            o.ads = *v;
        } else if (flag == "--ads-latency") {
            auto v = value();
            if (!v) return fail("--ads-latency needs a time in seconds, such as 0.5");
            auto s = ParseSeconds(*v);
            if (!s || *s < 0 || *s > 3600) return fail("--ads-latency: '" + *v + "' is not a time in seconds from 0 to 3600");
            o.adsLatency = *s;
        } else if (flag == "--now") {
            auto v = value();
            if (!v) return fail("--now needs a local date and time such as 2026-03-15T10:30:00");
            o.now = Calendar::ParseIso(*v);
            if (!o.now) return fail("--now: '" + *v + "' is not a real local date and time of the form 2026-03-15T10:30:00");
        } else if (flag == "--ads-log") {
            auto v = value();
            if (!v || v->empty()) return fail("--ads-log needs a file");
            o.adsLog = *v;
        } else if (flag == "--redraw") {
            auto v = value();
            if (!v || (*v != "always" && *v != "changes" && *v != "never"))
                return fail("--redraw needs 'changes' (the default) or 'always' (headless also 'never')");
            o.redrawAlways = *v == "always";
            o.drawNothing = *v == "never";
        } else if (flag == "--monkey") {
            auto v = value();
            auto seed = v ? ParseWhole(*v) : std::nullopt;
            if (!seed || *seed < 0) return fail("--monkey needs a seed, a whole number from 0");
            o.monkeySeed = static_cast<uint64_t>(*seed);
        } else if (flag == "--events" || flag == "--min-events") {
            auto v = value();
            auto n = v ? ParseWhole(*v) : std::nullopt;
            if (!n || *n < 1 || *n > 100000000) return fail(flag + " needs a count of events from 1 to 100000000");
            (flag == "--events" ? o.monkeyEvents : o.monkeyMinEvents) = *n;
            if (monkeyFlag.empty()) monkeyFlag = flag;
        } else if (flag == "--seconds") {
            auto v = value();
            auto sec = v ? ParseSeconds(*v) : std::nullopt;
            if (!sec || *sec <= 0 || *sec > 86400)
                return fail("--seconds needs a time in seconds above 0 and at most 86400");
            o.monkeySeconds = *sec;
            if (monkeyFlag.empty()) monkeyFlag = flag;
        } else if (flag == "--monkey-log" || flag == "--fail-on-log") {
            auto v = value();
            if (!v || v->empty()) return fail(flag + (flag == "--monkey-log" ? " needs a file" : " needs a text"));
            (flag == "--monkey-log" ? o.monkeyLog : o.failOnLog) = *v;
            if (flag == "--monkey-log" && monkeyFlag.empty()) monkeyFlag = flag;
        } else if (flag == "--invariants") {
            if (noValue()) return fail("--invariants takes no value");
            o.invariants = true;
        } else if (flag == "--shared-folder") {
            if (noValue()) return fail("--shared-folder takes no value");
            o.sharedFolder = true;
            if (monkeyFlag.empty()) monkeyFlag = flag;
        } else {
            return fail("unknown option '" + args[i] + "'");
        }
    }
    // What needs another option: said once the whole line is read, in any order.
    auto needs = [&](bool bad, const std::string& why) {
        if (bad && out.error.empty()) out.error = why;
    };
    needs(o.exportMagazine && o.out.empty(), "--export-magazine needs --out FILE.png, the picture to write");
    needs(!o.exportMagazine && !o.out.empty(), "--out goes with --export-magazine N");
    needs(o.exportMagazine && !o.script.empty(), "--export-magazine runs without a script");
    needs(o.exportMagazine && o.monkeySeed, "--export-magazine runs without the monkey");
    needs(o.drawNothing && !o.headless, "--redraw never needs --headless");
    needs(o.monkeySeed && !o.headless, "--monkey needs --headless");
    needs(o.monkeySeed && !o.script.empty(),
          "--monkey and --script do not go together (a monkey's log replays with --script FILE --invariants)");
    needs(!monkeyFlag.empty() && !o.monkeySeed, monkeyFlag + " needs --monkey SEED");
    needs(o.invariants && o.script.empty() && !o.monkeySeed, "--invariants needs --script FILE");
    needs(!o.failOnLog.empty() && o.script.empty() && !o.monkeySeed, "--fail-on-log needs --script FILE or --monkey SEED");
    return out;
}

std::string Usage(const std::string& program) {
    return "Usage: " + program + " [options]\n"
           "\n"
           "Options:\n"
           "  --help               show this help and exit\n"
           "  --version            show the version and exit\n"
           "  --data-dir DIR       keep settings and saved magazines in DIR (made if missing)\n"
           "  --assets DIR         load pictures, sounds and texts from DIR\n"
           "  --scenes DIR         load the scene list (scenes.json) and scenes from DIR\n"
           "  --scene NAME         start in the scene NAME (after the start-up scene has run once)\n"
           "  --window WxH         window size in pixels (default 540x960; headless 1080x1920)\n"
           "  --headless           run with no window, no sound device, at a fixed frame time\n"
           "  --script FILE        drive the game with the commands in FILE, then end\n"
           "  --fixed-dt SECONDS   frame time of the headless run (default 1/24)\n"
           "  --debug-overlay      outline every button with its object path (for writing scripts)\n"
           "  --ads fill|nofill|error  what the simulated ads network answers (default fill)\n"
           "  --ads-latency SECONDS    time from an ad request to its answer (default 0.5)\n"
           "  --ads-log FILE           write every ad request and initialise to FILE, one JSON a line\n"
           "  --redraw WHEN        'changes' (default): draw only what changed, nothing when still;\n"
           "                       'always': draw and show every frame whole, for comparison;\n"
           "                       'never' (headless): draw nothing, for runs that read no pixels\n"
           "  --now YYYY-MM-DDTHH:MM:SS  the local date and time the run starts at; the clock runs on\n"
           "                           from there (headless: with game time, so a run repeats exactly)\n"
           "  --pictures DIR       the pictures folder: the camera's album \"Petal Press\" is made in it\n"
           "                       (default XDG_PICTURES_DIR of ~/.config/user-dirs.dirs, else ~/Pictures)\n"
           "  --export-magazine N --out FILE.png\n"
           "                       draw saved magazine N (1 is the newest, as the archive opens) at\n"
           "                       1080 x 1920 into FILE.png, with no window, and exit\n"
           "\n"
           "The monkey test (headless; docs/MONKEY.md):\n"
           "  --monkey SEED        play random taps, swipes, back keys and waits made from SEED, checking\n"
           "                       the game's invariants after each; a broken one ends the run with code 3\n"
           "  --events N           at most N events (default 100000)\n"
           "  --seconds S          stop after S seconds, once --min-events N (default 5000) are done\n"
           "  --monkey-log FILE    write each event to FILE as a script line before it runs\n"
           "  --shared-folder      another game plays on the same --data-dir meanwhile: the invariants\n"
           "                       about the files are those a game sees beside another\n"
           "  --invariants         with --script: the same checks after every command (a replayed log)\n"
           "  --fail-on-log TEXT   count a developer-log line containing TEXT as a broken invariant\n"
           "\n"
           "Script commands, one per line ('#' starts a comment line). Points are canvas pixels\n"
           "(1080 x 1920, origin top-left) unless said otherwise:\n"
           "  press METHOD [ARG]          press the first button whose click calls METHOD (with ARG)\n"
           "  click PATH                  click the button at the object path\n"
           "  tap X Y                     press and release at a canvas point\n"
           "  tap-window X Y              press and release at a window pixel (through the bars)\n"
           "  drag PATH VALUE             move the slider or scrollbar at PATH to VALUE\n"
           "  select PATH INDEX           choose entry INDEX of the dropdown at PATH\n"
           "  swipe X1 Y1 X2 Y2 MOVES     press at X1 Y1, move to X2 Y2 in MOVES frames, release\n"
           "  key back                    the back key (Escape)\n"
           "  wait SECONDS | frames N     let the game run\n"
           "  scene NAME                  load a scene\n"
           "  screenshot FILE             write the drawn frame as a PNG at the window size\n"
           "  expect-active PATH          the object at PATH is active\n"
           "  expect-inactive PATH        the object at PATH is inactive or does not exist\n"
           "  expect-sprite PATH ASSET    the image at PATH shows the picture ASSET\n"
           "  expect-log TEXT             some line of the developer log contains TEXT\n"
           "  dump-tree [FILE]            print the scene tree: paths, active flags, rectangles,\n"
           "                              components, the operations each button calls\n"
           "  call PATH COMPONENT METHOD [ARG]  call an operation the component binds (as a button's\n"
           "                              wiring would), e.g. call AdMob AdMob Initialize\n"
           "  age YEARS underage|adult    set the age status as the age gate would\n"
           "  log                         print the developer log so far\n"
           "  quit                        quit the game\n"
           "A path or picture with spaces goes in double quotes: expect-sprite Canvas/Top \"Sprites/A B/c\".\n"
           "A failed command ends the run with exit code 2, a broken invariant (--invariants) with 3;\n"
           "the developer log goes to standard error.\n";
}

}  // namespace pp::app
