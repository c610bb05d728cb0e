// How game code reaches the runtime, in the engine's own style: Time, Screen, Application, ...
#include <algorithm>
#include <cctype>

#include "GUI.h"
#include "Resources.h"
#include "Runtime.h"
#include "Language.h"

namespace pp {

namespace Time {
float DeltaTime() { return Runtime::Current().DeltaTime(); }
double TimeSinceStart() { return Runtime::Current().Time(); }
uint64_t FrameCount() { return Runtime::Current().FrameCount(); }
}  // namespace Time

namespace Screen {
float Width() { return Runtime::Current().Platform().ScreenSize().x; }
float Height() { return Runtime::Current().Platform().ScreenSize().y; }
}  // namespace Screen

namespace Input {
bool BackKeyDown() { return Runtime::Current().BackKeyDown(); }
}

namespace Random {
int Range(int lo, int hi) {
    // The distribution requires lo <= hi, so reversed bounds are swapped first. Both ends can be
    // drawn: Range(1, 6) may return 6.
    if (hi < lo) std::swap(lo, hi);
    return std::uniform_int_distribution<int>(lo, hi)(Runtime::Current().Rng());
}
float Range(float lo, float hi) {
    auto& rng = Runtime::Current().Rng();
    // Scales one draw to 0 through 1, both ends included, so hi itself can come back. Reversed
    // bounds need no swap here, because hi - lo just turns negative.
    double u = static_cast<double>(rng() - rng.min()) / static_cast<double>(rng.max() - rng.min());
    return static_cast<float>(lo + (hi - lo) * u);
}
int Below(int count) {
    // Returns without drawing, so the shared generator does not advance. It also keeps a zero or
    // negative count away from the remainder below.
    if (count <= 1) return 0;
    // NOTE: <random>'s distributions differ between standard libraries; a draw below a multiple of
    // `count` and its remainder do not, and leave no value likelier than another.
    auto& rng = Runtime::Current().Rng();
    // Counted in 64 bits because a generator covering all 32-bit values has 2^32 of them, which
    // would wrap to 0 in 32 bits.
    const uint64_t span = uint64_t{rng.max()} - rng.min() + 1;
    const uint64_t n = static_cast<uint64_t>(count);
    // The largest multiple of n within span. With a span of 10 and a count of 3 the limit is 9: a
    // draw of 9 is thrown away and repeated, and 0 to 8 give each remainder three times.
    const uint64_t limit = span - span % n;
    uint64_t v = 0;
    do v = uint64_t{rng()} - rng.min();
    while (v >= limit);
    return static_cast<int>(v % n);
}
// Restarts the one generator that both Range overloads and Below draw from, so the same seed
// followed by the same calls repeats the same results.
void Seed(uint32_t seed) { Runtime::Current().Rng().seed(seed); }
}  // namespace Random

namespace Debug {
void Log(const std::string& line) { Runtime::Current().Log(line); }
void LogWarning(const std::string& line) { Runtime::Current().Warn(line); }
}

namespace Application {
const std::string& Identifier() { return Runtime::Current().App().identifier; }
const std::string& ProductName() { return Runtime::Current().App().productName; }
const std::string& Version() { return Runtime::Current().App().version; }
bool IsDevelopmentBuild() { return Runtime::Current().App().developmentBuild; }
// Settled when the program is compiled, not by asking the device.
bool IsAndroid() {
#if defined(__ANDROID__)
    return true;
#else
    return false;
#endif
}
const AppInfo& Info() { return Runtime::Current().App(); }
void SetTargetFrameRate(int fps) { Runtime::Current().SetTargetFrameRate(fps); }
int TargetFrameRate() { return Runtime::Current().TargetFrameRate(); }
bool OpenURL(const std::string& url) {
    std::string lower;
    for (char c : url.substr(0, 8)) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    bool web = lower.rfind("http://", 0) == 0 || lower.rfind("https://", 0) == 0;
    // Refuses spaces and control characters anywhere in the link. Comparing as unsigned keeps
    // UTF-8 bytes from 0x80 up from counting as negative and so as control characters.
    bool clean = std::none_of(url.begin(), url.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == ' '; });
    if (!web || !clean) {
        Debug::LogWarning("Refused to open a link that is not a web address: " + url);
        return false;
    }
    Runtime::Current().Platform().OpenUrl(url);
    return true;
}
void Quit() { Runtime::Current().Quit(); }
void Exit() {
    Runtime& rt = Runtime::Current();
    // NOTE: a platform exit ends the process on the spot, with no quit hooks after it.
    rt.Prefs().Save();
    // When the platform reports that it did not end the process, this falls back to an ordinary
    // quit.
    if (!rt.Platform().ExitProcess(0)) rt.Quit();
}
std::string DataPath() { return Runtime::Current().Platform().DataFolder(); }
bool InternetReachable() { return Runtime::Current().Platform().InternetReachable(); }
float CameraAspect() { return Runtime::Current().Platform().CameraAspect(); }
std::optional<RgbImage> ReadScreen() { return Runtime::Current().Platform().ReadScreen(); }
LocalDateTime Now() { return Runtime::Current().Platform().Now(); }
std::vector<std::string> MonthNames() { return Language::MonthNames(); }
}  // namespace Application

namespace SceneManager {
void LoadScene(const std::string& name) { Runtime::Current().RequestLoad(name); }
void LoadSceneAsync(int number) { Runtime::Current().RequestLoadAsync(number); }
int ActiveSceneNumber() {
    Scene* s = Runtime::Current().ActiveScene();
    // -1 stands for no active scene; ActiveSceneName gives an empty string in that case.
    return s ? s->number : -1;
}
std::string ActiveSceneName() {
    Scene* s = Runtime::Current().ActiveScene();
    return s ? s->name : std::string();
}
}  // namespace SceneManager

void Destroy(GameObject* go) { Runtime::Current().Destroy(go); }
void DestroyImmediate(GameObject* go) { Runtime::Current().DestroyImmediate(go); }
void DontDestroyOnLoad(GameObject* go) { Runtime::Current().DontDestroyOnLoad(go); }

namespace Resources {
Sprite LoadSprite(const std::string& path) {
    // An empty path and a picture the assets do not have both give a default Sprite and no
    // warning, so a caller has to check the result itself. LoadClip does the same with a default
    // AudioClip.
    if (path.empty()) return {};
    auto info = Runtime::Current().Platform().Assets().Picture(path);
    if (!info) return {};
    return Sprite{path, info->width, info->height};
}
AudioClip LoadClip(const std::string& path) {
    if (path.empty()) return {};
    auto len = Runtime::Current().Platform().Assets().ClipLength(path);
    if (!len) return {};
    return AudioClip{path, *len};
}
std::optional<std::string> LoadText(const std::string& path) { return Runtime::Current().Platform().Assets().Text(path); }
}  // namespace Resources

namespace GUI {
void DrawTexture(const Rect& screen, const std::string& texturePath) {
    // Hands the runtime a sprite item instead of drawing at once. The texture is named by path and
    // not looked up here, so a missing one goes unnoticed at this point.
    DrawItem it;
    it.kind = DrawItem::Kind::Sprite;
    it.sprite = texturePath;
    it.rect = screen;
    it.objectPath = "GUI";
    Runtime::Current().AddGuiItem(std::move(it));
}
}  // namespace GUI

}  // namespace pp
