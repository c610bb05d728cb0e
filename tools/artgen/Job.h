#pragma once

#include "Canvas.h"

#include <functional>
#include <string>
#include <vector>

namespace art {

// One picture of the game: its asset path (no extension), its size and how to draw it.
struct Job {
    std::string path;
    int width;
    int height;
    std::function<void(Canvas&)> draw;
};

using Jobs = std::vector<Job>;

inline const std::string kDressup = "Sprites/ELEMENTE JOC/ELEMENTE_DRESSUP/";
inline const std::string kButtons = "Sprites/butoane&co/";

constexpr int kFigureW = 640, kFigureH = 1280;
constexpr int kStageW = 1080, kStageH = 1440;

}  // namespace art
