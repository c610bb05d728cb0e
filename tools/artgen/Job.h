#pragma once

#include "Canvas.h"

#include <functional>
#include <string>
#include <vector>

namespace art {

// libwebp's lossless presets: 9 packs tightest and is slow (seconds a picture), 6 is some 20
// times quicker and larger by a few percent on smooth pictures.
constexpr int kHighestEffort = 9;
constexpr int kQuickEffort = 6;

// One picture of the game: its asset path (no extension), its size and how to draw it.
struct Job {
    std::string path;
    int width;
    int height;
    std::function<void(Canvas&)> draw;
    int effort = kHighestEffort;  // the WebP encoder's
    // Its PNG (never shipped, nor copied as an icon) in one quick try rather than the smallest.
    bool quickPng = false;
    // It carries words (drawn through Say): a copy is drawn for every other language (Words.h).
    bool words = false;
    // A language's copy: the English picture's path and drawing. The copy is stored only where it
    // differs from that picture (not at all where it does not).
    std::string below{};
    std::function<void(Canvas&)> drawBelow{};
};

using Jobs = std::vector<Job>;

inline const std::string kDressup = "Sprites/ELEMENTE JOC/ELEMENTE_DRESSUP/";
inline const std::string kButtons = "Sprites/butoane&co/";

constexpr int kFigureW = 640, kFigureH = 1280;
constexpr int kStageW = 1080, kStageH = 1440;

}  // namespace art
