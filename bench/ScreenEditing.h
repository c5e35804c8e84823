#pragma once
// What the editing benchmarks share: settings whose New graphic is a full
// 256 x 192 screen, and a plane filled with random bytes.
#include <random>

#include "app/Settings.h"
#include "model/Layer.h"

inline Settings screenSized() {
    Settings s;
    s.view.NewSize_x = 256;
    s.view.NewSize_y = 192;
    return s;
}

inline void scribble(Layer& plane, unsigned seed) {
    std::mt19937 rng(seed);
    for (uint8_t& b : plane.cells) b = static_cast<uint8_t>(rng());
}
