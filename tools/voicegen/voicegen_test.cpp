// The voice generator: the catalogue as msgfmt reads it, clipped syllables rebuilt, speech encoded
// without a loss an ear would hear, and a run over catalogues of two languages that makes a voice
// set for each, removes what is no longer asked for and fails on what it cannot speak.
#include <gtest/gtest.h>
#include <vorbis/vorbisfile.h>

#include <spawn.h>
#include <sys/wait.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <numbers>
#include <string>
#include <vector>

#include "BandCompare.h"
#include "Catalogue.h"
#include "OggVorbisWriter.h"
#include "Speak.h"
#include "Voices.h"

// Passed to the spawned voicegen, which needs the test's PATH to find its synthesisers and sox.
extern char** environ;

namespace {

namespace fs = std::filesystem;
using voicegen::Message;

// Covers the header entry with its empty msgid, which is not returned, strings continued over
// lines, escapes and the fuzzy flag.
TEST(Catalogue, ReadsWhatMsgfmtReads) {
    const std::string po =
        "# a comment\n"
        "msgid \"\"\n"
        "msgstr \"\"\n"
        "\"Language: de\\n\"\n"
        "\n"
        "msgid \"voice.a\"\n"
        "msgstr \"Hallo, \"\n"
        "\"Welt!\"\n"
        "\n"
        "#, fuzzy\n"
        "msgid \"voice.b\"\n"
        "msgstr \"Sag \\\"Ja\\\" \\\\ nein\"\n"
        "\n"
        "msgid \"voice.c\"\n"
        "msgstr \"\"\n";
    const std::vector<Message> m = voicegen::ReadCatalogue(po);
    ASSERT_EQ(m.size(), 3u);
    EXPECT_EQ(m[0].key, "voice.a");
    EXPECT_EQ(m[0].text, "Hallo, Welt!");
    EXPECT_FALSE(m[0].fuzzy);
    // Lines count from 1 and a message is placed at its msgid, here after the comment, the three
    // header lines and a blank.
    EXPECT_EQ(m[0].line, 6);
    EXPECT_EQ(m[1].text, "Sag \"Ja\" \\ nein");
    EXPECT_TRUE(m[1].fuzzy);
    // An untranslated message is still returned with empty text; main needs it to report that
    // English is spoken there.
    EXPECT_EQ(m[2].text, "");
    // The flag belongs to one message: the fuzzy mark on voice.b must not carry over to voice.c.
    EXPECT_FALSE(m[2].fuzzy);
}

// Each case pairs a broken catalogue with a part of the expected message, including the line
// number a translator would look for.
TEST(Catalogue, RefusesWhatItCannotReadAndNamesTheLine) {
    const struct {
        const char* po;
        const char* says;
    } cases[] = {
        {"msgid \"voice.a\"\n\nmsgid \"voice.b\"\nmsgstr \"x\"\n", "line 1: msgid without msgstr"},
        {"msgid \"voice.a\"\nmsgstr \"a \\q\"\n", "line 2: unknown escape"},
        {"msgid \"voice.a\"\nmsgstr \"x\"\nmsgid \"voice.a\"\nmsgstr \"y\"\n", "line 3: 'voice.a' is given twice"},
        {"msgid \"voice.a\"\nmsgid_plural \"voice.as\"\nmsgstr[0] \"x\"\n", "line 2: contexts and plural forms"},
        {"msgid \"voice.a\"\nmsgstr \"open\n", "line 2: expected a string"},
        {"msgid \"voice.a\"\nmsgstr \"x\"\nvoice.b = y\n", "line 3: not a line of a catalogue"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.po);
        try {
            voicegen::ReadCatalogue(c.po);
            // Reached only if the reader returned normally. An exception of another type escapes
            // the catch and googletest fails the test for it.
            ADD_FAILURE() << "read without a complaint";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
        }
    }
}

// "de_AT" has no row of its own, so VoiceFor cuts it at the underscore and finds "de". The result
// must still carry the name asked for, because main builds the output folder and its messages from
// it.
TEST(Voices, EveryShippedLanguageHasAVoiceAndRegionsFallBack) {
    for (const char* language : {"en", "es", "fr", "de", "it", "pt_BR", "pl", "ro", "de_AT"}) {
        auto v = voicegen::VoiceFor(language);
        ASSERT_TRUE(v) << language;
        EXPECT_EQ(v->language, language);
        EXPECT_FALSE(v->synth.empty());
    }
    EXPECT_FALSE(voicegen::VoiceFor("xx"));
}

// The Ogg Vorbis stream decoded as the game's mixer decodes it (16-bit), in [-1, 1].
std::vector<float> DecodeOgg(const fs::path& file) {
    // A file that will not open gives an empty result and a decoding error ends the loop early, so
    // the caller's comparison of lengths catches both.
    OggVorbis_File vf;
    if (ov_fopen(file.c_str(), &vf) != 0) return {};
    std::vector<float> out;
    char buffer[8192];
    int section = 0;
    // The arguments ask for little-endian, 2-byte, signed samples, which is the byte order the
    // lines below put together.
    for (long got = 0; (got = ov_read(&vf, buffer, sizeof buffer, 0, 2, 1, &section)) > 0;)
        for (long i = 0; i + 1 < got; i += 2)
            out.push_back(static_cast<float>(static_cast<int16_t>(static_cast<unsigned char>(buffer[i]) |
                                                                  (static_cast<unsigned char>(buffer[i + 1]) << 8))) /
                          32768.0f);
    ov_clear(&vf);
    return out;
}

// Loudness in third-octave bands, frame by frame, as heard (soundgen's BandCompare): a line
// encoded at the voices' quality keeps each within a fraction of the 1 dB an ear tells apart, and
// no band (the sibilants' highs go first) loses or gains steadily. Each synthesiser once: festival's
// HTS voice, its diphone voice and espeak-ng, on words full of hisses and vowels.
TEST(Voices, EncodingLosesNothingAnEarWouldMiss) {
    // The process id keeps test runs going on at the same time out of each other's files.
    const fs::path dir = fs::temp_directory_path() / ("voicegen-bands-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const struct {
        const char* language;
        const char* words;
    } lines[] = {
        {"en", "Six shiny shoes and a sparkly scarf! Choose your favourite."},
        {"it", "Scegli una sciarpa e sei scarpe scintillanti!"},
        {"de", "Sechs schicke Schuhe und ein glitzernder Schal! Super!"},
    };
    for (const auto& l : lines) {
        SCOPED_TRACE(l.language);
        // Runs the real synthesiser and sox, so they must be installed; otherwise Speak throws and
        // the test fails.
        const std::vector<float> spoken = voicegen::Speak(*voicegen::VoiceFor(l.language), l.words, dir.string());
        // The padding alone makes 0.17 s, so more than a second shows that words were really
        // spoken.
        ASSERT_GT(spoken.size(), static_cast<size_t>(voicegen::kRate));
        const std::vector<unsigned char> ogg = audio::EncodeOggVorbis(spoken, voicegen::kRate, voicegen::kQuality, false);
        audio::WriteFileAtomically(dir / "line.ogg", ogg);
        const std::vector<float> heard = DecodeOgg(dir / "line.ogg");
        // The comparison goes frame by frame, so a stream that came back longer or shorter would
        // set the wrong moments against each other.
        ASSERT_EQ(heard.size(), spoken.size());
        const soundgen::BandDifference d = soundgen::CompareBands(spoken, heard, voicegen::kRate);
        EXPECT_LE(d.meanAbsDb, 0.6) << d.Describe();
        EXPECT_LE(d.p99AbsDb, 4.5) << d.Describe();
        // Taken without its sign, since a band that steadily gains is as wrong as one that loses.
        EXPECT_LE(std::abs(d.worstBandBiasDb), 1.0) << d.Describe();
        std::printf("%s at quality %.2f: %zu bytes for %.2f s; %s\n", l.language, static_cast<double>(voicegen::kQuality),
                    ogg.size(), static_cast<double>(spoken.size()) / voicegen::kRate, d.Describe().c_str());
    }
    fs::remove_all(dir);
}

// A sine of period 50 cut at 0.9 loses samples 9 to 16 of its first crest. The cubic through
// samples 7, 8, 17 and 18 gives about 0.992 at sample 12, where the true wave has 0.998, well
// within the 0.02 allowed. The troughs check the negative side the same way.
TEST(RepairClipping, RebuildsTheCutPeaksAndLeavesTheRest) {
    std::vector<float> wave, cut;
    for (int i = 0; i < 400; ++i) wave.push_back(static_cast<float>(std::sin(2 * std::numbers::pi * i / 50.0)));
    for (float v : wave) cut.push_back(std::clamp(v, -0.9f, 0.9f));
    std::vector<float> repaired = cut;
    EXPECT_GT(voicegen::RepairClipping(repaired, 0.9f), 0u);
    for (size_t i = 0; i < wave.size(); ++i) {
        // Compared exactly: a sample below the cut must come through bit for bit, not merely
        // close.
        if (std::abs(cut[i]) < 0.9f) EXPECT_EQ(repaired[i], cut[i]) << i;
        else EXPECT_NEAR(repaired[i], wave[i], 0.02) << i;
    }
}

// Returns the exit status of voicegen, or -1 if it could not be started or was ended by a signal,
// which no exit status can be mistaken for.
int RunVoicegen(const std::vector<std::string>& args) {
    // The program's path comes first as argv[0], so two arguments here make the argc of 3 that
    // main expects without a cache.
    std::vector<std::string> copies = {VOICEGEN_EXE};
    copies.insert(copies.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& a : copies) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    // Takes the path as it stands, without a PATH search. With no file actions the child writes to
    // the test's own output.
    if (posix_spawn(&pid, VOICEGEN_EXE, nullptr, nullptr, argv.data(), environ) != 0) return -1;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Makes the parent folders as needed and replaces a file already there; the tests rely on both.
void Write(const fs::path& f, const std::string& text) {
    fs::create_directories(f.parent_path());
    std::ofstream(f, std::ios::binary) << text;
}

// Gives each test a fresh folder with an English and a German catalogue. Between them they hold
// two lines to speak, one key that is not a voice line and one empty translation.
class VoicegenRun : public ::testing::Test {
protected:
    void SetUp() override {
        // Tests run in one process share this name, so the folder is cleared before as well as
        // after each of them.
        root_ = fs::temp_directory_path() / ("voicegen-test-" + std::to_string(::getpid()));
        fs::remove_all(root_);
        Write(root_ / "po/en.po",
              "msgid \"voice.hello\"\nmsgstr \"Hello!\"\n\nmsgid \"menu.title\"\nmsgstr \"Menu\"\n");
        Write(root_ / "po/de.po",
              "msgid \"voice.hello\"\nmsgstr \"Hallo, wie geht's?\"\n\nmsgid \"voice.later\"\nmsgstr \"\"\n");
    }
    void TearDown() override { fs::remove_all(root_); }
    // Must match the layout main writes: Sounds/voice/<language>/<key>.ogg under the asset folder.
    fs::path Voice(const char* language, const char* key) {
        return root_ / "assets/Sounds/voice" / language / (std::string(key) + ".ogg");
    }
    fs::path root_;
};

TEST_F(VoicegenRun, MakesAVoiceSetPerLanguageAndRemovesWhatIsNoLongerAsked) {
    // Two kinds of leftovers: a file whose language remains but whose key is gone, and a whole
    // folder whose catalogue is gone. Main removes them in separate passes.
    Write(Voice("en", "voice.gone"), "an older build's line");
    Write(Voice("fr", "voice.hello"), "a language whose catalogue went");
    // Festival's Italian voice reads Latin-1: its accented letters must reach it as such.
    Write(root_ / "po/it.po", "msgid \"voice.hello\"\nmsgstr \"Ciao! \xC3\x88 ora di giocare.\"\n");
    // Without a cache folder all three greetings are spoken. The empty German line is only
    // reported, so the status is still 0.
    ASSERT_EQ(RunVoicegen({(root_ / "po").string(), (root_ / "assets").string()}), 0);
    EXPECT_GT(fs::file_size(Voice("en", "voice.hello")), 1000u);
    EXPECT_GT(fs::file_size(Voice("de", "voice.hello")), 1000u);
    EXPECT_GT(fs::file_size(Voice("it", "voice.hello")), 1000u);
    EXPECT_FALSE(fs::exists(Voice("de", "voice.later"))) << "an empty translation is spoken in English";
    EXPECT_FALSE(fs::exists(root_ / "assets/Sounds/voice/en/menu.title.ogg")) << "only voice.* keys are spoken";
    EXPECT_FALSE(fs::exists(Voice("en", "voice.gone")));
    EXPECT_FALSE(fs::exists(root_ / "assets/Sounds/voice/fr"));
}

// A line spoken before, with the same voice and the same spoken words, is taken from the cache (a
// marked file shows it was); a soft hyphen changes nothing that is said, other words are spoken.
TEST_F(VoicegenRun, TakesALineSpokenBeforeFromTheCache) {
    const fs::path po = root_ / "po", assets = root_ / "assets", cache = root_ / "cache";
    // Leaves German as the only catalogue, so that the number of cached files can be checked
    // exactly.
    fs::remove(po / "en.po");
    Write(po / "de.po", "msgid \"voice.a\"\nmsgstr \"Zeitschrift\"\n");
    ASSERT_EQ(RunVoicegen({po.string(), assets.string(), cache.string()}), 0);
    std::vector<fs::path> cached;
    for (const auto& e : fs::directory_iterator(cache)) cached.push_back(e.path());
    ASSERT_EQ(cached.size(), 1u);
    // The asset and the cache entry are written from the same encoded bytes.
    EXPECT_EQ(fs::file_size(cached[0]), fs::file_size(Voice("de", "voice.a")));
    // No encoder would produce this text, so finding it in an asset later proves a copy from the
    // cache.
    Write(cached[0], "marked");

    // voice.b becomes "Zeitschrift" once its two strings are joined and the soft hyphen is
    // dropped. The key is not part of the cache name, so it shares the entry of voice.a; "Zeitung"
    // has none and must be spoken.
    Write(po / "de.po",
          "msgid \"voice.a\"\nmsgstr \"Zeitschrift\"\n\n"
          "msgid \"voice.b\"\nmsgstr \"Zeit\xC2\xAD\"\n\"schrift\"\n\n"
          "msgid \"voice.c\"\nmsgstr \"Zeitung\"\n");
    ASSERT_EQ(RunVoicegen({po.string(), assets.string(), cache.string()}), 0);
    auto read = [](const fs::path& f) {
        std::ifstream in(f, std::ios::binary);
        return std::string{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    };
    EXPECT_EQ(read(Voice("de", "voice.a")), "marked");
    EXPECT_EQ(read(Voice("de", "voice.b")), "marked");
    EXPECT_GT(fs::file_size(Voice("de", "voice.c")), 1000u);
}

// All of these stop main while it gathers lines, before a worker starts, so nothing is synthesised
// even though valid catalogues lie beside the bad one.
TEST_F(VoicegenRun, FailsOnWhatItCannotSpeak) {
    const struct {
        const char* file;
        const char* po;
    } cases[] = {
        {"xx.po", "msgid \"voice.hello\"\nmsgstr \"Hello\"\n"},   // no voice for the language
        {"es.po", "msgid \"voice.hello\"\nmsgstr \"Hola\n"},      // a broken catalogue
        {"it.po", "msgid \"voice.../../x\"\nmsgstr \"Ciao\"\n"},  // a key that leaves the folder
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        Write(root_ / "po" / c.file, c.po);
        EXPECT_NE(RunVoicegen({(root_ / "po").string(), (root_ / "assets").string()}), 0);
        // Removed so that the next case fails for its own reason and not for this one.
        fs::remove(root_ / "po" / c.file);
    }
    EXPECT_NE(RunVoicegen({(root_ / "no-such-folder").string(), (root_ / "assets").string()}), 0);
    // No arguments at all ends in the usage message and status 2.
    EXPECT_NE(RunVoicegen({}), 0);
}

}  // namespace
