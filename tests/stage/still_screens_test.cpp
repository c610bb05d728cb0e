// A window left alone sleeps until the runtime says a frame has something to do. The frames it
// leaves out must change nothing, and running only the frames it asks for must show the same
// pictures, in the same order, as ticking at the fixed rate does.
#include <cmath>
#include <iterator>
#include <sstream>

#include "StageFixture.h"
#include "platform/SceneLibrary.h"

namespace pp::test {
namespace {

// Everything a player could see or hear of the game so far.
std::string Snapshot(MemoryBackend& b) {
    std::ostringstream s;
    for (const DrawItem& d : b.Drawn().items)
        s << int(d.kind) << ' ' << d.sprite << ' ' << d.text << ' ' << d.rect.x << ',' << d.rect.y << ',' << d.rect.w
          << ',' << d.rect.h << ' ' << d.color.r << ',' << d.color.g << ',' << d.color.b << ',' << d.color.a << ' '
          << d.flipX << ' ' << d.clipped << '\n';
    s << "voices " << b.audio().Voices().size() << " log " << b.Log().size();
    return s.str();
}

struct Screen {
    const char* name;
    double stillFor;  // what NextFrameDueIn says once the screen has settled: 0 animates, infinity is still
};

class StillScreens : public StageFixture, public ::testing::WithParamInterface<Screen> {
protected:
    StillScreens() { scenes = SceneLibrary::FromDirectory(PETALPRESS_SCENE_DIR); }

    void Open(const std::string& name) {
        Load("Start");
        Random::Seed(7);
        Step(2);
        if (name != "Start") {
            Load(name);
            Step(2);
        }
        Step(24);  // the curtain opens
    }

    // Runs the screen for `seconds` and lists what it showed, each change once.
    std::vector<std::string> Shown(double seconds, bool onlyWhenDue, int& frames) {
        std::vector<std::string> shown{Snapshot(backend)};
        double end = rt().Time() + seconds;
        frames = 0;
        while (rt().Time() < end) {
            double dt = kDt;
            if (onlyWhenDue) {
                double due = rt().NextFrameDueIn();
                if (std::isinf(due)) break;
                dt = std::max(dt, std::min(due, end - rt().Time()));
            }
            Step(1, dt);
            ++frames;
            if (Snapshot(backend) != shown.back()) shown.push_back(Snapshot(backend));
        }
        return shown;
    }
};

TEST_P(StillScreens, FramesLeftOutChangeNothing) {
    Open(GetParam().name);
    int leftOut = 0;
    for (int frame = 0; frame < 24 * 20; ++frame) {
        double due = rt().NextFrameDueIn();
        std::string before = Snapshot(backend);
        Step();
        if (due <= kDt * 1.0001) continue;
        ++leftOut;
        ASSERT_EQ(Snapshot(backend), before) << "the frame at " << rt().Time() << " s was due in " << due << " s";
    }
    double settled = rt().NextFrameDueIn();
    if (std::isinf(GetParam().stillFor)) {
        EXPECT_TRUE(std::isinf(settled)) << "still due in " << settled << " s";
    } else if (GetParam().stillFor == 0) {
        EXPECT_EQ(settled, 0);
    } else {
        EXPECT_GT(leftOut, 24 * 10);
        EXPECT_LE(settled, GetParam().stillFor);
    }
}

// The screens that animate run every frame either way; these sleep between their changes.
class SleepingScreens : public StillScreens {};

TEST_P(SleepingScreens, OnlyTheFramesDueShowWhatTickingShows) {
    // Two clocks on one screen (the blink and the hint's wiggle) meet at other frames when a
    // window sleeps to each exactly than when it ticks: where the model blinks, the hint stays
    // out; Stage, Photo and Cover show the hint's own frames against ticking.
    auto open = [&] {
        Open(GetParam().name);
        if (GetParam().stillFor == 8)
            if (GameObject* hint = GameObject::Find("Canvas/Hint")) hint->SetActive(false);
    };
    open();
    int ticked = 0, due = 0;
    std::vector<std::string> ticking = Shown(30, false, ticked);
    open();
    std::vector<std::string> sleeping = Shown(30, true, due);
    // The log and the voices count on from the first run: compare the pictures alone.
    auto pictures = [](std::vector<std::string> v) {
        for (auto& s : v) s = s.substr(0, s.rfind("voices"));
        return v;
    };
    ticking = pictures(ticking);
    sleeping = pictures(sleeping);
    ASSERT_EQ(sleeping.size(), ticking.size())
        << "changes on screen in " << due << " frames against " << ticked << " ticks";
    for (size_t i = 0; i < ticking.size(); ++i) ASSERT_EQ(sleeping[i], ticking[i]) << "change " << i;
    EXPECT_LT(due, ticked / 4) << "a settled screen ran nearly every frame";
}

// The stage, photo and cover screens wake for the hint every twelve seconds; only the archive,
// which hints nothing, is still.
const Screen kScreens[] = {{"Start", 0}, {"Menu", 0},  {"Chooser", 8}, {"DressUp", 8},
                           {"Stage", 12}, {"Photo", 12}, {"Cover", 12}, {"Archive", INFINITY}};
INSTANTIATE_TEST_SUITE_P(EveryScreen, StillScreens, ::testing::ValuesIn(kScreens),
                         [](const auto& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(EveryScreen, SleepingScreens, ::testing::ValuesIn(kScreens + 2, std::end(kScreens)),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace pp::test
