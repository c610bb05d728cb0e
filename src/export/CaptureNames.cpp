/*
 * Stateless helpers for the picture takers: they name the album and file a picture is saved under,
 * and afterwards turn the outcome into a log line, a mishap or a flash.
 */
#include "export/CaptureNames.h"

#include <cstdio>

#include "platform/Animator.h"
#include "platform/GameObject.h"
#include "platform/Runtime.h"

namespace pp::CaptureNames {

std::string Album() { return "Pictures/" + Application::ProductName(); }

std::string FileName(const LocalDateTime& t) {
    char name[96];
    // The milliseconds go unpadded, so names from the same second need not sort by time: "-5.png"
    // lands after "-42.png".
    std::snprintf(name, sizeof name, "%04d-%02d-%02d %02d-%02d-%02d-%d.png", t.year, t.month, t.day, t.hour, t.minute, t.second,
                  t.millisecond);
    return name;
}

void PlayFlash(const Ref<GameObject>& flash) {
    if (!flash) return;
    flash->SetActive(true);
    if (auto* animator = flash->GetComponent<Animator>()) animator->Play("Flash");
}

void LogOutcome(const SaveResult& result, Mishap::Kind kind) {
    if (result.ok) {
        Debug::Log("Picture saved: " + result.where);
        return;
    }
    Debug::Log("Could not save the picture: " + result.error);
    Mishaps::Report(kind, result.error);
}

}  // namespace pp::CaptureNames
