#pragma once

#include <string>
#include <vector>

namespace art {

// Contact sheets: generated pictures laid out in labelled cells, for looking at the art.
// Writes one sheet, or for "items" one sheet per category (SHEET-name.png); returns the files.
std::vector<std::string> WriteSheet(const std::string& group, const std::string& assetDir,
                                    const std::string& sheetFile);

}  // namespace art
