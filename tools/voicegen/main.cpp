// voicegen PO_DIR ASSET_DIR [CACHE_DIR]: speaks every line of every catalogue PO_DIR/<language>.po whose key
// starts with "voice." into ASSET_DIR/Sounds/voice/<language>/<key>.ogg, with that language's
// voice (Voices.cpp), and removes the voice files no catalogue asks for any more. A line not yet
// translated (empty or fuzzy) gets no file; the game speaks English there. A catalogue of a
// language without a voice fails the build. PETALPRESS_JOBS caps the lines spoken at once. With
// CACHE_DIR, a line spoken before by this very voicegen, with the same voice and words, is copied
// from there instead of spoken again: a change of one catalogue speaks only what changed.
#include <stdlib.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "Catalogue.h"
#include "OggVorbisWriter.h"
#include "Speak.h"
#include "Voices.h"

namespace fs = std::filesystem;

namespace {

struct Line {
    voicegen::Voice voice;
    std::string key, text;
    fs::path file;
};

std::string ReadAll(const fs::path& f) {
    std::ifstream in(f, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

unsigned Jobs() {
    long n = 4;
    if (const char* jobs = std::getenv("PETALPRESS_JOBS")) n = std::strtol(jobs, nullptr, 10);
    return static_cast<unsigned>(std::clamp(n, 1L, 16L));
}

double Db(double v) { return v > 0 ? 20 * std::log10(v) : -999; }

// The words as a synthesiser should read them: a soft hyphen only marks where a written line may
// break a word, and a no-break space (French before "!" and "?") is a plain pause.
std::string Spoken(std::string text) {
    struct Swap {
        std::string_view from, to;
    };
    for (const Swap& s : {Swap{"\xC2\xAD", ""}, Swap{"\xC2\xA0", " "}, Swap{"\xE2\x80\xAF", " "}})
        for (size_t at = text.find(s.from); at != std::string::npos; at = text.find(s.from, at + s.to.size()))
            text.replace(at, s.from.size(), s.to);
    return text;
}

uint64_t Fnv1a(std::string_view bytes, uint64_t h = 14695981039346656037ull) {
    for (unsigned char c : bytes) h = (h ^ c) * 1099511628211ull;
    return h;
}

// The name a line's file has in the cache: everything that shapes it (this program, whose code
// holds the shaping and the encoder's quality; the voice; the words).
std::string CacheName(const std::string& self, const voicegen::Voice& v, const std::string& text) {
    std::string recipe = std::to_string(Fnv1a(self)) + '\x1f' + std::to_string(v.pitchCents) + '\x1f' +
                         std::to_string(v.tempo) + '\x1f' + text;
    for (const std::string& a : v.synth) recipe += '\x1f' + a;
    char name[40];
    std::snprintf(name, sizeof name, "%016llx%016llx.ogg", static_cast<unsigned long long>(Fnv1a(recipe)),
                  static_cast<unsigned long long>(Fnv1a(recipe, 0x84222325cbf29ce4ull)));
    return name;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3 && argc != 4) {
        std::fprintf(stderr, "usage: voicegen PO_DIR ASSET_DIR [CACHE_DIR]\n");
        return 2;
    }
    const fs::path poDir = argv[1], voiceRoot = fs::path(argv[2]) / "Sounds" / "voice";
    const fs::path cacheDir = argc == 4 ? fs::path(argv[3]) : fs::path();
    const std::string self = argc == 4 ? ReadAll("/proc/self/exe") : std::string();
    std::vector<Line> lines;
    std::set<fs::path> wanted;
    std::set<std::string> languages;
    try {
        if (!fs::is_directory(poDir)) throw std::runtime_error("no catalogue folder " + poDir.string());
        std::vector<fs::path> catalogues;
        for (const auto& e : fs::directory_iterator(poDir))
            if (e.is_regular_file() && e.path().extension() == ".po") catalogues.push_back(e.path());
        std::sort(catalogues.begin(), catalogues.end());
        for (const fs::path& po : catalogues) {
            const std::string language = po.stem().string();
            auto voice = voicegen::VoiceFor(language);
            if (!voice)
                throw std::runtime_error(po.string() + ": no voice for the language '" + language +
                                         "' (tools/voicegen/Voices.cpp)");
            std::vector<voicegen::Message> messages;
            try {
                messages = voicegen::ReadCatalogue(ReadAll(po));
            } catch (const std::exception& e) {
                throw std::runtime_error(po.string() + ": " + e.what());
            }
            languages.insert(language);
            for (const voicegen::Message& m : messages) {
                if (!m.key.starts_with("voice.")) continue;
                if (m.key.find_first_of("/\\") != std::string::npos || m.key.find("..") != std::string::npos)
                    throw std::runtime_error(po.string() + ": line " + std::to_string(m.line) + ": the key '" + m.key +
                                             "' cannot name a file");
                if (m.text.empty() || m.fuzzy) {
                    std::fprintf(stderr, "voicegen: %s: '%s' is not translated yet; English is spoken there\n",
                                 language.c_str(), m.key.c_str());
                    continue;
                }
                const fs::path file = voiceRoot / language / (m.key + ".ogg");
                lines.push_back({*voice, m.key, Spoken(m.text), file});
                wanted.insert(file);
            }
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "voicegen: %s\n", e.what());
        return 1;
    }

    std::atomic<size_t> next{0};
    std::atomic<int> failures{0};
    std::mutex out;
    auto worker = [&] {
        char pattern[] = "/tmp/voicegen-XXXXXX";
        const char* work = mkdtemp(pattern);
        for (size_t i = next++; i < lines.size(); i = next++) {
            const Line& l = lines[i];
            try {
                const fs::path cached = cacheDir.empty() ? fs::path() : cacheDir / CacheName(self, l.voice, l.text);
                if (!cached.empty() && fs::is_regular_file(cached)) {
                    const std::string bytes = ReadAll(cached);
                    audio::WriteFileAtomically(l.file, std::vector<unsigned char>(bytes.begin(), bytes.end()));
                    continue;
                }
                if (!work) throw std::runtime_error("no temporary folder");
                const std::vector<float> samples = voicegen::Speak(l.voice, l.text, work);
                const std::vector<unsigned char> ogg = audio::EncodeOggVorbis(samples, voicegen::kRate, voicegen::kQuality, false);
                audio::WriteFileAtomically(l.file, ogg);
                if (!cached.empty()) audio::WriteFileAtomically(cached, ogg);
                double peak = 0, energy = 0;
                for (float s : samples)
                    peak = std::max(peak, static_cast<double>(std::abs(s))), energy += static_cast<double>(s) * s;
                std::lock_guard<std::mutex> lock(out);
                std::printf("voicegen: %s/%s %.2f s, peak %.1f dBFS, RMS %.1f dBFS: %s\n", l.voice.language.c_str(),
                            l.key.c_str(), static_cast<double>(samples.size()) / voicegen::kRate, Db(peak),
                            Db(std::sqrt(energy / samples.size())), l.text.c_str());
            } catch (const std::exception& e) {
                std::lock_guard<std::mutex> lock(out);
                std::fprintf(stderr, "voicegen: %s/%s: %s\n", l.voice.language.c_str(), l.key.c_str(), e.what());
                ++failures;
            }
        }
        if (work) fs::remove_all(work);
    };
    std::vector<std::thread> threads;
    for (unsigned t = 0; t < Jobs(); ++t) threads.emplace_back(worker);
    for (auto& t : threads) t.join();
    if (failures > 0) return 1;

    // What no catalogue asks for any more would be shipped all the same.
    std::error_code ec;
    if (fs::is_directory(voiceRoot))
        for (const auto& e : fs::recursive_directory_iterator(voiceRoot, ec))
            if (e.is_regular_file() && !wanted.count(e.path())) fs::remove(e.path(), ec);
    for (const auto& e : fs::directory_iterator(voiceRoot, ec))
        if (e.is_directory() && !languages.count(e.path().filename().string())) fs::remove_all(e.path(), ec);
    return 0;
}
