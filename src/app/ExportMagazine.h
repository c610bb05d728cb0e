#pragma once

#include "CommandLine.h"

namespace pp::app {

// `petalpress --export-magazine N --out FILE.png`: draws saved magazine N (1 = the newest, as the
// archive opens on it) as the archive's "keep this magazine" picture, 1080 x 1920, with no window,
// and writes it atomically to FILE.png. Returns 0 when written; 1, with a message on standard
// error, when there is no such magazine, the saves cannot be read, the magazine cannot be drawn or
// the file cannot be written; 2 when the folders given do not exist.
int ExportMagazine(const Options& options);

}  // namespace pp::app
