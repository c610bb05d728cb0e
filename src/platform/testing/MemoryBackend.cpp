/*
 * Stands in for the machine with data held in memory, apart from a real temporary folder that
 * lives as long as the backend. Assets and voices are map lookups, text is measured by a formula,
 * and pictures are filled with plain colour. Deferred changes wait in a list until a test runs
 * them, and then go through LocalSharedChanges.
 */
#include "MemoryBackend.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>

#include "../SimulatedAds.h"

namespace pp {

std::optional<PictureInfo> MemoryAssets::Picture(const std::string& path) {
    // Checked first, so a removed picture stays unknown even when every picture is known or it is
    // added again.
    if (missing_.count(path)) return std::nullopt;
    auto it = pictures_.find(path);
    if (it != pictures_.end()) return it->second;
    if (everyPicture_) return PictureInfo{100, 100};
    return std::nullopt;
}

std::optional<float> MemoryAssets::ClipLength(const std::string& path) {
    auto it = clips_.find(path);
    if (it == clips_.end()) return std::nullopt;
    return it->second;
}

std::optional<std::string> MemoryAssets::Text(const std::string& path) {
    auto it = texts_.find(path);
    if (it == texts_.end()) return std::nullopt;
    return it->second;
}

std::optional<std::string> MemoryAssets::Bytes(const std::string& name) {
    auto it = files_.find(name);
    if (it == files_.end()) return std::nullopt;
    return it->second;
}

int MemoryAudio::Play(const std::string& clip, float volume, bool loop) {
    int id = next_++;
    // Ids start at 1 and rise by one, so the first voice has order 0. Stopped voices stay in the
    // map with `playing` false.
    voices_[id] = {clip, volume, loop, true, id - 1};
    return id;
}
void MemoryAudio::Stop(int voice) {
    if (auto it = voices_.find(voice); it != voices_.end()) it->second.playing = false;
}
void MemoryAudio::SetVolume(int voice, float volume) {
    if (auto it = voices_.find(voice); it != voices_.end()) it->second.volume = volume;
}
bool MemoryAudio::IsPlaying(int voice) {
    auto it = voices_.find(voice);
    return it != voices_.end() && it->second.playing;
}
std::vector<MemoryAudio::Voice> MemoryAudio::Playing() const {
    std::vector<Voice> out;
    for (auto& [id, v] : voices_)
        if (v.playing) out.push_back(v);
    return out;
}

float MemoryFonts::TextWidth(const std::string& utf8, float size, bool) {
    size_t chars = 0;
    // Skips UTF-8 continuation bytes (10xxxxxx), so a two-byte letter counts once: "né" at size 40
    // is 2 * 40 * 0.5 = 40 wide.
    for (unsigned char c : utf8)
        if ((c & 0xC0) != 0x80) ++chars;
    return static_cast<float>(chars) * size * 0.5f;
}

void DeferredChanges::Run(const std::string& folder, Change change, Done done) {
    waiting_.push_back({folder, std::move(change), std::move(done)});
}

int DeferredChanges::RunWaiting() {
    int ran = 0;
    while (!waiting_.empty()) {
        // Taken off the list before it runs, so a change asked for meanwhile joins the end and is
        // run by this same loop.
        Pending next = std::move(waiting_.front());
        waiting_.erase(waiting_.begin());
        // The callback holds `next` by reference, so it must be called before this pass of the
        // loop ends.
        LocalSharedChanges().Run(next.folder, std::move(next.change), [&](const Result& r) {
            Result told = r;
            // The change has already been made at this point; only the result told is turned into
            // a failure. A change that failed by itself keeps its own message.
            if (failAfterwards && r.ok) told = {false, *failAfterwards, r.notes};
            if (next.done) next.done(told);
        });
        ++ran;
    }
    return ran;
}

MemoryBackend::MemoryBackend() : ads_(std::make_unique<SimulatedAds>(SimulatedAdsOptions{})) {
    std::string tmpl = (std::filesystem::temp_directory_path() / "petalpress-test-XXXXXX").string();
    // mkdtemp writes the chosen name over the X's in place, so `tmpl` holds the real path
    // afterwards.
    if (!mkdtemp(tmpl.data())) throw std::runtime_error("cannot make a temporary app data folder");
    dataFolder_ = tmpl;
}

MemoryBackend::~MemoryBackend() {
    // With an error code, remove_all reports a failed removal without throwing a filesystem error
    // out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(dataFolder_, ec);
}

std::optional<RgbImage> MemoryBackend::ReadScreen() {
    ++screenReads_;
    // Runs before the picture is chosen, so the hook can still set `screenPicture` for this very
    // read.
    if (onScreenRead) onScreenRead();
    if (screenPicture) return screenPicture;
    RgbImage img;
    img.width = static_cast<int>(screen_.x);
    img.height = static_cast<int>(screen_.y);
    img.pixels.assign(static_cast<size_t>(img.width) * static_cast<size_t>(img.height) * 3, 0);
    return img;
}

std::optional<RgbImage> MemoryBackend::RenderOffscreen(const DrawList& list) {
    offscreen_.push_back(list);
    RgbImage img;
    img.width = 1080;
    img.height = 1920;
    Color c = list.items.empty() ? Color{0, 0, 0, 1} : list.items.front().color;
    // Clamps first, then rounds to the nearest byte: 0.5 gives 127.5 and so 128, and 1.2 gives
    // 255.
    auto byte = [](float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
    img.pixels.resize(static_cast<size_t>(img.width) * static_cast<size_t>(img.height) * 3);
    for (size_t i = 0; i < img.pixels.size(); i += 3) {
        img.pixels[i] = byte(c.r);
        img.pixels[i + 1] = byte(c.g);
        img.pixels[i + 2] = byte(c.b);
    }
    return img;
}

bool MemoryBackend::LogContains(const std::string& fragment) const {
    for (auto& l : log_)
        if (l.find(fragment) != std::string::npos) return true;
    return false;
}

}  // namespace pp
