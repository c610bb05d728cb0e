/*
 * Draws the magazine on show onto a sheet of its own and saves it to the album, instead of
 * capturing the screen. A press passes the pace in Keep, then KeepRoutine settles the permission,
 * finds the current record in LoadReviste and has Picture lay the cover out and render it.
 * Failures after the permission end in a log line and an Export mishap. Apart from that, Update
 * keeps the page label in step with the archive.
 */
#include "export/KeepMagazine.h"

#include <cmath>
#include <exception>
#include <stdexcept>

#include "export/CaptureNames.h"
#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/Mishaps.h"
#include "platform/Permissions.h"
#include "platform/Registry.h"
#include "platform/Runtime.h"
#include "platform/Text.h"
#include "stage/LoadReviste.h"

namespace pp {

void KeepMagazine::Start() {
    auto* button = GetComponent<Button>();
    if (!button) throw std::runtime_error("KeepMagazine on '" + gameObject()->Name() + "' has no button");
    button->onClick.AddListener("Keep", [this] { Keep(); });
}

std::string KeepMagazine::PageLabel() const {
    const auto& set = LoadReviste::S();
    const int shown = LoadReviste::NrCurent();
    size_t count = set ? set->Poze.size() : 0;
    // Pages count down from the end of the list: of 5 records, index 4 reads "1 / 5" and index 0
    // reads "5 / 5". With one record, or no valid index, the label is empty.
    if (count > 1 && shown >= 0 && static_cast<size_t>(shown) < count)
        return std::to_string(count - static_cast<size_t>(shown)) + " / " + std::to_string(count);
    return "";
}

void KeepMagazine::Update() {
    if (!Page) return;
    std::string label = PageLabel();
    if (Page->text != label) Page->text = label;
}

// The label follows the archive, which changes only in a frame that something else woke.
double KeepMagazine::UpdateDueIn() const { return Page && Page->text != PageLabel() ? 0 : kNotDue; }

std::optional<size_t> KeepMagazine::PositionOf(long long n, size_t count) {
    // The inverse of PageLabel's count: page 1 of 5 is index 4, page 5 is index 0, while 0 and 6
    // give nothing. Testing n < 1 first keeps a negative number from turning huge in the unsigned
    // cast.
    if (n < 1 || static_cast<unsigned long long>(n) > count) return std::nullopt;
    return count - static_cast<size_t>(n);
}

std::string KeepMagazine::FileName(const LocalDateTime& t) { return "Magazine " + CaptureNames::FileName(t); }

std::optional<RgbImage> KeepMagazine::Picture(const Serilizer2& record) {
    if (!Archive || !Cover) throw std::runtime_error("KeepMagazine needs the archive and its cover");
    // Shown first, because the picture is drawn from the Cover object and not from the record.
    Archive->ShowRevista(record);
    Rect from = Cover->ScreenRect();
    // A cover without area would divide by zero below; KeepRoutine reports the missing picture as
    // a failed save.
    if (from.w <= 0 || from.h <= 0) return std::nullopt;
    // The cover as large as the canvas holds it, centred.
    double k = std::min(kCanvasWidth / from.w, kCanvasHeight / from.h);
    // Were the canvas 1000 by 1400 and the cover 500 by 800, k would be 1.75, the smaller of 2 and
    // 1.75, giving 875 by 1400 with its left edge at 63 (62.5 rounded).
    float w = static_cast<float>(std::round(from.w * k)), h = static_cast<float>(std::round(from.h * k));
    Rect target{std::round((kCanvasWidth - w) / 2), std::round((kCanvasHeight - h) / 2), w, h};

    DrawList list;
    DrawItem paper;
    paper.kind = DrawItem::Kind::Solid;
    paper.rect = {0, 0, kCanvasWidth, kCanvasHeight};
    paper.color = kPaper;
    paper.objectPath = "Paper";
    // Placed ahead of the cover's items and as large as the canvas, so the margins around the
    // cover have a colour too.
    list.items.push_back(paper);
    DrawList cover = Runtime::Current().SubtreeDrawList(Cover.Get(), target);
    list.items.insert(list.items.end(), cover.items.begin(), cover.items.end());
    return Runtime::Current().Platform().RenderOffscreen(list);
}

void KeepMagazine::Keep() {
    if (pace_.Allow()) StartCoroutine(KeepRoutine());
}

Routine KeepMagazine::KeepRoutine() {
    const char* permission = Permissions::WriteExternalStorage;
    if (!Permissions::IsPermitted(permission)) {
        Permissions::Request(permission, [] {}, [] {}, nullptr);
        // An answer within this short wait lets the same press go on; a slower one needs another
        // press.
        co_await WaitForSeconds{0.1};
    }
    if (!Permissions::IsPermitted(permission)) co_return;

    // Read after the wait, so the magazine kept is the one on show now, not at the press.
    const auto& set = LoadReviste::S();
    int at = LoadReviste::NrCurent();
    if (!set || at < 0 || static_cast<size_t>(at) >= set->Poze.size()) {
        Debug::Log("Could not keep the magazine: none is on show");
        Mishaps::Report(Mishap::Kind::Export, "no magazine is on show");
        co_return;
    }
    std::optional<RgbImage> picture;
    try {
        picture = Picture(set->Poze[static_cast<size_t>(at)]);
    } catch (const std::exception& e) {
        Debug::Log(std::string("Could not keep the magazine: ") + e.what());
        Mishaps::Report(Mishap::Kind::Export, e.what());
        co_return;
    }
    SaveResult saved = picture ? Gallery::SaveImage(*picture, CaptureNames::Album(), FileName(Application::Now()))
                               : SaveResult{false, "", "the magazine cannot be drawn"};
    CaptureNames::LogOutcome(saved, Mishap::Kind::Export);
    if (saved.ok) CaptureNames::PlayFlash(CameraFlash);
}

void KeepMagazine::Bind(TypeBuilder<KeepMagazine>& t) {
    t.Field("Archive", &KeepMagazine::Archive)
        .Field("Cover", &KeepMagazine::Cover)
        .Field("CameraFlash", &KeepMagazine::CameraFlash)
        .Field("Page", &KeepMagazine::Page)
        .Method("Keep", &KeepMagazine::Keep);
}

}  // namespace pp
