// Runs the real generator and checks what the game will load: every sound exists as a
// playable Ogg Vorbis file made from a WAV of the same length, the songs are long enough and loop
// without a click, nothing clips, the encoding loses nothing an ear would miss, and the build is
// reproducible. The properties are checked on the WAV as made and on the shipped file decoded.
#include <gtest/gtest.h>
#include <vorbis/vorbisfile.h>

#include "BandCompare.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

struct SoundCase {
    const char* name;
    double minSeconds;
    double maxSeconds;
    bool loops;
};

const SoundCase kSounds[] = {
    {"melodie-principala", 30.0, 120.0, true},
    {"melodie-podium", 30.0, 120.0, true},
    {"click", 0.02, 0.25, false},
    {"shutter", 0.1, 1.0, false},
    {"sparkle", 0.3, 2.5, false},
    {"flash", 0.1, 1.0, false},
    {"hint-chime", 0.3, 0.6, false},
};

// -1 dBFS of a 16-bit signal.
constexpr int kPeakLimit = 29204;

struct Wav {
    std::uint16_t format = 0;
    std::uint16_t channels = 0;
    std::uint32_t sampleRate = 0;
    std::uint32_t byteRate = 0;
    std::uint16_t blockAlign = 0;
    std::uint16_t bits = 0;
    std::vector<std::int16_t> samples;

    double Seconds() const { return static_cast<double>(samples.size()) / sampleRate; }
};

std::vector<unsigned char> ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::uint32_t Le(const std::vector<unsigned char>& b, std::size_t at, int bytes) {
    std::uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | b[at + static_cast<std::size_t>(i)];
    return v;
}

bool Tag(const std::vector<unsigned char>& b, std::size_t at, const char* tag) {
    return std::equal(tag, tag + 4, b.begin() + static_cast<std::ptrdiff_t>(at));
}

// Walks the RIFF chunks the way a player does; any inconsistency is an error message.
std::optional<Wav> ParseWav(const std::vector<unsigned char>& b, std::string& error) {
    if (b.size() < 12 || !Tag(b, 0, "RIFF") || !Tag(b, 8, "WAVE")) {
        error = "not a RIFF/WAVE file";
        return std::nullopt;
    }
    if (Le(b, 4, 4) != b.size() - 8) {
        error = "RIFF size does not match the file size";
        return std::nullopt;
    }
    Wav wav;
    bool haveFormat = false;
    bool haveData = false;
    std::size_t at = 12;
    while (at + 8 <= b.size()) {
        const std::uint32_t size = Le(b, at + 4, 4);
        const std::size_t body = at + 8;
        if (body + size > b.size()) {
            error = "chunk runs past the end of the file";
            return std::nullopt;
        }
        if (Tag(b, at, "fmt ")) {
            if (size < 16) {
                error = "fmt chunk too short";
                return std::nullopt;
            }
            wav.format = static_cast<std::uint16_t>(Le(b, body, 2));
            wav.channels = static_cast<std::uint16_t>(Le(b, body + 2, 2));
            wav.sampleRate = Le(b, body + 4, 4);
            wav.byteRate = Le(b, body + 8, 4);
            wav.blockAlign = static_cast<std::uint16_t>(Le(b, body + 12, 2));
            wav.bits = static_cast<std::uint16_t>(Le(b, body + 14, 2));
            haveFormat = true;
        } else if (Tag(b, at, "data")) {
            if (!haveFormat) {
                error = "data chunk before fmt chunk";
                return std::nullopt;
            }
            if (size % 2 != 0) {
                error = "data chunk is not whole 16-bit samples";
                return std::nullopt;
            }
            for (std::size_t i = body; i < body + size; i += 2)
                wav.samples.push_back(static_cast<std::int16_t>(Le(b, i, 2)));
            haveData = true;
        }
        at = body + size + (size % 2);
    }
    if (at != b.size()) {
        error = "trailing bytes after the last chunk";
        return std::nullopt;
    }
    if (!haveFormat || !haveData) {
        error = "missing fmt or data chunk";
        return std::nullopt;
    }
    return wav;
}

int RunSoundgen(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    std::string exe = SOUNDGEN_EXE;
    argv.push_back(exe.data());
    std::vector<std::string> copies = args;
    for (std::string& a : copies) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawn(&pid, exe.c_str(), nullptr, nullptr, argv.data(), environ) != 0) return -1;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

fs::path MakeTempDir() {
    std::string pattern = (fs::temp_directory_path() / "soundgen-test-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    return pattern;
}

// A run writes the sounds before encoding under root/wav and the shipped ones under root/assets.
std::vector<std::string> Args(const fs::path& root) { return {"--wav", (root / "wav").string(), (root / "assets").string()}; }

fs::path SoundFile(const fs::path& root, const char* name) {
    return root / "wav" / "Sounds" / (std::string(name) + ".wav");
}

fs::path ShippedFile(const fs::path& root, const char* name) {
    return root / "assets" / "Sounds" / (std::string(name) + ".ogg");
}

// The shipped file decoded as the game's mixer decodes it (16-bit), in the form of a WAV.
std::optional<Wav> DecodeOgg(const fs::path& file, std::string& error) {
    OggVorbis_File vf;
    if (ov_fopen(file.c_str(), &vf) != 0) {
        error = "not an Ogg Vorbis file";
        return std::nullopt;
    }
    const vorbis_info* info = ov_info(&vf, -1);
    Wav wav;
    wav.format = 1;
    wav.channels = static_cast<std::uint16_t>(info->channels);
    wav.sampleRate = static_cast<std::uint32_t>(info->rate);
    wav.bits = 16;
    wav.blockAlign = static_cast<std::uint16_t>(2 * info->channels);
    wav.byteRate = wav.sampleRate * wav.blockAlign;
    char buffer[8192];
    int section = 0;
    long got = 0;
    while ((got = ov_read(&vf, buffer, sizeof buffer, 0, 2, 1, &section)) > 0)
        for (long i = 0; i + 1 < got; i += 2)
            wav.samples.push_back(static_cast<std::int16_t>(static_cast<unsigned char>(buffer[i]) |
                                                            (static_cast<unsigned char>(buffer[i + 1]) << 8)));
    ov_clear(&vf);
    if (got < 0) {
        error = "the stream is damaged";
        return std::nullopt;
    }
    return wav;
}

std::vector<float> Floats(const Wav& w) {
    std::vector<float> out;
    for (std::int16_t s : w.samples) out.push_back(static_cast<float>(s) / 32768.0f);
    return out;
}

// Largest step between neighbouring samples, the seam excluded.
int LargestStep(const std::vector<std::int16_t>& s, std::size_t from, std::size_t to) {
    int largest = 0;
    for (std::size_t i = from; i + 1 < to; ++i) largest = std::max(largest, std::abs(s[i + 1] - s[i]));
    return largest;
}

// A loop clicks when the jump from its last sample back to its first is out of line with
// how the signal was moving just before the seam. (The first milliseconds are no yardstick:
// notes starting there bring their own attacks and noise.) Ends that are both near silence
// join trivially.
bool LoopsSmoothly(const std::vector<std::int16_t>& s, std::string& why) {
    const std::size_t window = std::min<std::size_t>(s.size() / 2, 220);  // 10 ms
    const int first = s.front();
    const int last = s.back();
    const int seam = std::abs(first - last);
    if (std::abs(first) < 164 && std::abs(last) < 164) return true;
    const int before = LargestStep(s, s.size() - window, s.size());
    why = "seam jump " + std::to_string(seam) + " vs largest step before it " + std::to_string(before) +
          " (first " + std::to_string(first) + ", last " + std::to_string(last) + ")";
    return seam <= before + before / 2 + 16;
}

class SoundgenTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        first_ = MakeTempDir();
        second_ = MakeTempDir();
        firstStatus_ = RunSoundgen(Args(first_));
        secondStatus_ = RunSoundgen(Args(second_));
    }
    static void TearDownTestSuite() {
        std::error_code ignored;
        fs::remove_all(first_, ignored);
        fs::remove_all(second_, ignored);
    }
    void SetUp() override {
        ASSERT_EQ(firstStatus_, 0) << "soundgen failed";
        ASSERT_EQ(secondStatus_, 0) << "soundgen failed on the second run";
    }
    static Wav Load(const char* name) {
        std::string error;
        std::optional<Wav> wav = ParseWav(ReadBytes(SoundFile(first_, name)), error);
        if (!wav) ADD_FAILURE() << name << ": " << error;
        return wav.value_or(Wav{});
    }
    static Wav Shipped(const char* name) {
        std::string error;
        std::optional<Wav> wav = DecodeOgg(ShippedFile(first_, name), error);
        if (!wav) ADD_FAILURE() << name << ".ogg: " << error;
        return wav.value_or(Wav{});
    }
    // The sound as made, then as shipped and decoded.
    static std::vector<std::pair<const char*, Wav>> BothForms(const char* name) {
        return {{"WAV", Load(name)}, {"shipped", Shipped(name)}};
    }

    static inline fs::path first_;
    static inline fs::path second_;
    static inline int firstStatus_ = -1;
    static inline int secondStatus_ = -1;
};

TEST_F(SoundgenTest, EverySoundIsA16BitMonoPcmWav) {
    for (const SoundCase& sound : kSounds) {
        SCOPED_TRACE(sound.name);
        ASSERT_TRUE(fs::is_regular_file(SoundFile(first_, sound.name)));
        const Wav wav = Load(sound.name);
        EXPECT_EQ(wav.format, 1);
        EXPECT_EQ(wav.channels, 1);
        EXPECT_TRUE(wav.sampleRate == 22050 || wav.sampleRate == 44100) << wav.sampleRate;
        EXPECT_EQ(wav.bits, 16);
        EXPECT_EQ(wav.blockAlign, 2);
        EXPECT_EQ(wav.byteRate, wav.sampleRate * 2);
    }
}

TEST_F(SoundgenTest, DurationsFitTheirUse) {
    for (const SoundCase& sound : kSounds)
        for (const auto& [form, wav] : BothForms(sound.name)) {
            SCOPED_TRACE(std::string(sound.name) + ", " + form);
            ASSERT_GT(wav.sampleRate, 0u);
            EXPECT_GE(wav.Seconds(), sound.minSeconds);
            EXPECT_LE(wav.Seconds(), sound.maxSeconds);
        }
}

// The game reads a clip's length from the file and waits on it (a button's sound before the next
// step): the encoded stream must end at the WAV's very last sample.
TEST_F(SoundgenTest, ShippedSoundsAreMonoOggVorbisOfTheWavsLength) {
    for (const SoundCase& sound : kSounds) {
        SCOPED_TRACE(sound.name);
        const Wav wav = Load(sound.name), shipped = Shipped(sound.name);
        EXPECT_EQ(shipped.channels, 1);
        EXPECT_EQ(shipped.sampleRate, wav.sampleRate);
        EXPECT_EQ(shipped.samples.size(), wav.samples.size());
        EXPECT_FALSE(fs::exists(first_ / "assets" / "Sounds" / (std::string(sound.name) + ".wav")));
    }
}

// Loudness in third-octave bands, frame by frame, as heard (BandCompare.h): the encoded sound
// keeps each within a fraction of the 1 dB an ear tells apart, and no band loses or gains
// steadily. At a lower quality the chimes' airy noise and the highs of the songs go first.
TEST_F(SoundgenTest, EncodingLosesNothingAnEarWouldMiss) {
    for (const SoundCase& sound : kSounds) {
        SCOPED_TRACE(sound.name);
        const Wav wav = Load(sound.name), shipped = Shipped(sound.name);
        ASSERT_EQ(shipped.samples.size(), wav.samples.size());
        const soundgen::BandDifference d = soundgen::CompareBands(Floats(wav), Floats(shipped), static_cast<int>(wav.sampleRate));
        EXPECT_LE(d.meanAbsDb, 0.6) << d.Describe();
        EXPECT_LE(d.p99AbsDb, 4.5) << d.Describe();
        EXPECT_LE(std::abs(d.worstBandBiasDb), 1.0) << d.Describe();
    }
}

TEST_F(SoundgenTest, LevelsAreAudibleAndNeverClip) {
    for (const SoundCase& sound : kSounds)
        for (const auto& [form, wav] : BothForms(sound.name)) {
            SCOPED_TRACE(std::string(sound.name) + ", " + form);
            ASSERT_FALSE(wav.samples.empty());
            int peak = 0;
            for (std::int16_t s : wav.samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
            EXPECT_LT(peak, kPeakLimit) << "peak at or above -1 dBFS";
            EXPECT_GT(peak, 3277) << "quieter than -20 dBFS: barely audible";
        }
}

TEST_F(SoundgenTest, TunesLoopWithoutAClick) {
    for (const SoundCase& sound : kSounds) {
        if (!sound.loops) continue;
        for (const auto& [form, wav] : BothForms(sound.name)) {
            SCOPED_TRACE(std::string(sound.name) + ", " + form);
            ASSERT_GT(wav.samples.size(), 1000u);
            std::string why;
            EXPECT_TRUE(LoopsSmoothly(wav.samples, why)) << why;
        }
    }
}

TEST_F(SoundgenTest, EffectsStartAndEndAtSilence) {
    for (const SoundCase& sound : kSounds) {
        if (sound.loops) continue;
        for (const auto& [form, wav] : BothForms(sound.name)) {
            SCOPED_TRACE(std::string(sound.name) + ", " + form);
            ASSERT_FALSE(wav.samples.empty());
            EXPECT_LT(std::abs(wav.samples.front()), 164);
            EXPECT_LT(std::abs(wav.samples.back()), 164);
        }
    }
}

TEST_F(SoundgenTest, TwoRunsWriteIdenticalBytesAndNoLeftovers) {
    for (const SoundCase& sound : kSounds) {
        SCOPED_TRACE(sound.name);
        const std::vector<unsigned char> a = ReadBytes(SoundFile(first_, sound.name));
        ASSERT_FALSE(a.empty());
        EXPECT_TRUE(a == ReadBytes(SoundFile(second_, sound.name)));
        const std::vector<unsigned char> shipped = ReadBytes(ShippedFile(first_, sound.name));
        ASSERT_FALSE(shipped.empty());
        EXPECT_TRUE(shipped == ReadBytes(ShippedFile(second_, sound.name)));
    }
    for (const fs::directory_entry& entry : fs::directory_iterator(first_ / "wav" / "Sounds"))
        EXPECT_EQ(entry.path().extension(), ".wav") << entry.path();
    for (const fs::directory_entry& entry : fs::directory_iterator(first_ / "assets" / "Sounds"))
        EXPECT_EQ(entry.path().extension(), ".ogg") << entry.path();
}

TEST_F(SoundgenTest, RunningAgainReplacesTheFilesInPlace) {
    const fs::path click = SoundFile(second_, "click"), shipped = ShippedFile(second_, "click");
    const fs::path older = second_ / "assets" / "Sounds" / "click.wav";  // an older build's form
    for (const fs::path& stale : {click, shipped, older}) std::ofstream(stale, std::ios::binary | std::ios::trunc) << "stale";
    ASSERT_EQ(RunSoundgen(Args(second_)), 0);
    EXPECT_TRUE(ReadBytes(click) == ReadBytes(SoundFile(first_, "click")));
    EXPECT_TRUE(ReadBytes(shipped) == ReadBytes(ShippedFile(first_, "click")));
    EXPECT_FALSE(fs::exists(older)) << "it would be shipped beside the new one";
}

// A generator that cannot write must fail the build, not report success.
TEST(SoundgenFailures, BadInvocationsFail) {
    const fs::path dir = MakeTempDir();
    const fs::path blocker = dir / "not-a-directory";
    { std::ofstream(blocker) << "x"; }
    const std::vector<std::vector<std::string>> cases = {
        {},
        {dir.string(), "extra"},
        {blocker.string()},
        {"--quality", "2", dir.string()},
        {"--wav", (blocker / "inside").string(), dir.string()},
    };
    for (const auto& args : cases) {
        SCOPED_TRACE(args.empty() ? std::string("no arguments") : args.front());
        EXPECT_NE(RunSoundgen(args), 0);
    }
    fs::remove_all(dir);
}

// The seam check itself: a sine of whole cycles loops; one cut mid-cycle clicks.
TEST(SoundgenSeamCheck, TellsASmoothLoopFromACutOne) {
    auto sine = [](double cycles) {
        std::vector<std::int16_t> s(22050);
        for (std::size_t i = 0; i < s.size(); ++i)
            s[i] = static_cast<std::int16_t>(
                std::lround(12000.0 * std::sin(2.0 * 3.14159265358979 * cycles * static_cast<double>(i) / 22050.0 + 1.0)));
        return s;
    };
    std::string why;
    EXPECT_TRUE(LoopsSmoothly(sine(220.0), why)) << why;
    EXPECT_FALSE(LoopsSmoothly(sine(220.5), why));
}

}  // namespace
