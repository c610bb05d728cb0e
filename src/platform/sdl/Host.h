#pragma once

#include <string>
#include <vector>

#include "platform/SharedChanges.h"

// What differs between the machines the SDL backend runs on: a desktop or phone, where the game
// owns its process, and a browser page, where it shares one thread with the page and keeps its
// files in the browser's storage. Each kind has its own source file; the build picks one.
namespace pp::sdl::host {

// Whether the internet can be reached at all: on the desktop, a network interface other than
// loopback is up with an address; in the browser, the browser says it is online.
bool InternetReachable();

// The per-user folder for settings and saved magazines when none is given on the command line.
// Empty when there is none.
std::string DefaultDataFolder(const std::string& maker, const std::string& product);
// The same folder as --help names it, found without making it.
std::string DefaultDataFolderName(const std::string& maker, const std::string& product);

// How much of the files screen `scene` shows are here, from 0 to 1. The browser page fetches the
// game's data screen by screen in the background (web/page.js); the desktop has it all.
float ScreenArrived(const std::string& scene);
// How much of a language's own files are here (Backend::LanguageArrived).
float LanguageArrived(const std::string& code);

// Steps a second for the endless animations of a still screen (Backend::IdleAnimationSteps): the
// browser keeps a phone's page cool; the desktop steps them every frame.
int IdleAnimationSteps();

// Whether a screen may be there before SDL is asked: on a Unix desktop a display server named in
// the environment (DISPLAY, WAYLAND_DISPLAY) or a driver chosen with SDL_VIDEODRIVER; elsewhere
// always.
bool DisplayNamed();

// Whether a window the player starts keeps its developer log in a file of the data folder, out of
// the console: a desktop's terminal is the player's; a browser's console is the developer's, and
// its data folder is copied to the browser's storage whole.
bool KeepLogInDataFolder();

// Steers SDL, before it opens the sound device, clear of sound systems that cannot work here and
// would only print their complaints (ALSA on a machine without a sound card). A driver chosen
// with SDL_AUDIODRIVER is left as it is. Returns why no device opens, should none, where it
// steered SDL (SDL's own error then names only the last driver it tried); empty otherwise.
std::string ChooseAudioDrivers();

// The languages the player's system asks for, most wanted first, as it names them ("de_DE.UTF-8",
// "pt-BR"): the desktop's LANGUAGE (a list), LC_ALL, LC_MESSAGES and LANG; the browser's
// navigator.languages.
std::vector<std::string> PreferredLanguages();

// Threads that may decode pictures beside the one that draws; 0 where there is only that one.
unsigned DecodeThreads();

// Frames the sound device mixes at a time where it keeps one size all along; 0 where the game moves
// between quick buffers while effects play and large ones for the music alone (the desktop). The
// browser's device is never opened again: its audio calls may still come for the closed one.
int FixedAudioBufferFrames();

// Called after a file in the data folder was replaced or removed. The browser copies the folder
// to its lasting storage, so a save survives the tab being closed (a shared change's files are
// copied as part of it).
void FileChanged(const std::string& path);

// How a change of the data folder is kept apart from another game's there. The desktop: a lock
// file in the folder, at once. The browser: the Web Locks API across the site's tabs; the change
// runs once the others have let go, on the folder as their copies to lasting storage left it,
// and is copied there itself before the next may begin; other tabs then take the new files in.
SharedChanges& SharedData();

// Hands a finished file (a photo, an exported magazine) to the player where the platform has no
// picture album of its own: the browser offers it as a download named `name` and lets the file
// go from its memory. False where that is not the way (the desktop keeps such files in a folder)
// or when the file cannot be read.
bool OfferDownload(const std::string& file, const std::string& name);

}  // namespace pp::sdl::host
