#pragma once
// The ZX Spectrum palette as the canvas draws it, the grid colours and the
// zoom steps.
#include "model/Pixmap.h"

constexpr int kPaletteSize = 20;
constexpr int kPixelGridColour = 16;
constexpr int kCharGridColour = 17;
constexpr int kMaskPixelGridColour = 18;
constexpr int kMaskCharGridColour = 19;

extern const Rgb kPaletteNormal[kPaletteSize];
extern const Rgb kPaletteHighlight[kPaletteSize];

inline Rgb paletteColour(int index, bool highlighted) {
    return highlighted ? kPaletteHighlight[index] : kPaletteNormal[index];
}

// Colour index in the mask view, by mask bit * 2 + pixel bit.
constexpr int kMaskViewIndex[4] = {7, 6, 0, 4};

constexpr int kZoomSteps = 13;
constexpr int kMaxZoom = 12;
constexpr int kZoomFactors[kZoomSteps] = {1, 2, 3, 4, 6, 8, 12, 16, 20, 25, 32, 40, 48};
constexpr int kMaxZoomFactor = kZoomFactors[kMaxZoom];
inline int zoomFactor(int zoomIndex) { return kZoomFactors[zoomIndex]; }
