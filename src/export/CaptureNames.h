#pragma once

#include <string>

#include "platform/Gallery.h"
#include "platform/Mishaps.h"
#include "platform/Object.h"

namespace pp {

class GameObject;
struct LocalDateTime;

// What the pictures of the game are called, and the few steps every picture taker ends with.
namespace CaptureNames {
// "Pictures/" followed by the product name: the game's album in the shared pictures.
std::string Album();
// "yyyy-MM-dd HH-mm-ss-<ms>.png" in local time, the milliseconds as a plain number (0 to 999):
// 14:05:09.042 on 3 March 2024 is "2024-03-03 14-05-09-42.png".
std::string FileName(const LocalDateTime& t);
// The flash effect: activated, its "Flash" state played.
void PlayFlash(const Ref<GameObject>& flash);
// One log line for the outcome of a save: "Picture saved: <where>" or "Could not save the picture:
// <why>"; a failure is also reported as a mishap of `kind` (a picture of the screen, or a
// magazine kept as a picture), for the screen that tells the player.
void LogOutcome(const SaveResult& result, Mishap::Kind kind);
}  // namespace CaptureNames

}  // namespace pp
