// The settings store on any file: it never crashes, and whatever it then saves is read back
// equal, bit for bit, with nothing dropped. Also the text form on its own: what it reads it
// writes, compact and within its limit; and what it wrote, cut off anywhere, gives back exactly
// the keys before the cut (the salvage of a file broken off part-way).
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>
#include <unistd.h>

#include "Require.h"
#include "platform/Files.h"
#include "platform/Settings.h"
#include "platform/SettingsFormat.h"

using pp::fuzz::Require;

namespace {

// The fuzzer runs the store thousands of times a second: no flushing to disk.
class NoSync : public pp::FileOps {
public:
    int Fsync(int) override { return 0; }
};

std::string g_folder, g_path;

void RemoveFolder() {
    for (const char* suffix : {"", ".bad"}) std::remove((g_path + suffix).c_str());
    std::remove((g_folder + "/" + pp::FolderLock::kFileName).c_str());
    rmdir(g_folder.c_str());
}

bool Same(const pp::SettingsFormat::Values& a, const pp::SettingsFormat::Values& b) {
    if (a.size() != b.size()) return false;
    for (auto i = a.begin(), j = b.begin(); i != a.end(); ++i, ++j) {
        if (i->first != j->first || i->second.index() != j->second.index()) return false;
        if (auto* f = std::get_if<float>(&i->second)) {
            float g = std::get<float>(j->second);
            if (std::memcmp(f, &g, sizeof g) != 0) return false;
        } else if (i->second != j->second) {
            return false;
        }
    }
    return true;
}

void WriteRaw(std::string_view text) {
    FILE* f = std::fopen(g_path.c_str(), "wb");
    Require(f != nullptr, "the fuzz file can be made");
    Require(std::fwrite(text.data(), 1, text.size(), f) == text.size(), "the fuzz file can be written");
    std::fclose(f);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    static NoSync ops;
    pp::Files::SetFileOps(&ops);
    std::string tmpl = (access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp") + std::string("/petalpress-fuzz-XXXXXX");
    if (!mkdtemp(tmpl.data())) throw std::runtime_error("cannot make a folder for the fuzz file");
    g_folder = tmpl;
    g_path = tmpl + "/settings.json";
    std::atexit(RemoveFolder);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);

    // The text form: what it writes of any reading reads back the same, whole.
    pp::SettingsFormat::Reading r = pp::SettingsFormat::Read(text);
    std::vector<std::string> dropped;
    const std::string written = pp::SettingsFormat::Write(r.values, &dropped);
    Require(written.size() <= pp::SettingsFormat::kMaxBytes, "the written text fits the reader's limit");
    Require(dropped.empty() || size > pp::SettingsFormat::kMaxBytes / 2, "what was read can be written");
    pp::SettingsFormat::Reading back = pp::SettingsFormat::Read(written);
    Require(back.dropped.empty() && !back.damagedAt, "the written text is read whole");
    if (dropped.empty()) Require(Same(back.values, r.values), "the written text reads back equal");
    Require(pp::SettingsFormat::Write(back.values) == written, "writing is stable");

    // Cut off anywhere (where the fuzzer steers it), it gives back the keys whose values end before the cut.
    const size_t cut =
        (static_cast<size_t>(size ? static_cast<unsigned char>(data[0]) : 0) * 131u + size) % (written.size() + 1);
    pp::SettingsFormat::Values before;
    size_t end = 1;  // past "{"
    for (const auto& [key, value] : back.values) {
        end += pp::SettingsFormat::Write({{key, value}}).size() - 2;
        if (end > cut) break;
        before[key] = value;
        ++end;  // the comma
    }
    pp::SettingsFormat::Reading cutOff = pp::SettingsFormat::Read(std::string_view(written).substr(0, cut));
    Require(Same(cutOff.values, before), "a cut-off file gives back the keys before the cut");
    Require(cut == written.size() || cutOff.damagedAt.has_value(), "a cut-off file is known to be damaged");

    // The store on a file: start, save, start again.
    std::remove((g_path + ".bad").c_str());
    WriteRaw(text);
    pp::SettingsFormat::Values first;
    {
        pp::SettingsStore store(g_path, nullptr);
        first = store.Values();
        Require(Same(first, r.values), "the store holds what the text form reads");
        store.Save();
    }
    {
        pp::SettingsStore store(g_path, nullptr);
        Require(Same(store.Values(), first), "the store reads back what it saved");
    }
    return 0;
}
