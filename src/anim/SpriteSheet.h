#pragma once
// A sprite sheet: every frame of a graphic in one picture, side by side in a
// row or in a grid of a chosen number of columns, filled row by row.
#include <optional>
#include <vector>

#include "anim/FrameRender.h"
#include "anim/Timing.h"
#include "model/Document.h"
#include "model/Rect.h"

struct SheetLayout {
    int frameWidth = 0;  // one frame's size in the sheet (graphic size times scale)
    int frameHeight = 0;
    int columns = 0;
    int rows = 0;
    int frameCount = 0;

    int width() const { return columns * frameWidth; }
    int height() const { return rows * frameHeight; }
    // Where frame index (from 0) lies in the sheet.
    Rect frameArea(int index) const {
        return Rect::sized((index % columns) * frameWidth, (index / columns) * frameHeight,
                           frameWidth, frameHeight);
    }
};

// The layout of frameCount frames of graphicWidth x graphicHeight pixels at
// scale; columns 0 (or more than there are frames) puts them all in one row.
SheetLayout sheetLayout(int frameCount, int graphicWidth, int graphicHeight, int columns,
                        int scale);

// The frames of document in order, flashing cells in their first phase.
// transparent: the mask lets this colour through (as the OverGround view,
// with the key in place of the checks); without it, every pixel is the
// graphic's own. Cells outside the last row's frames are transparent too, or
// paper white.
Pixmap renderSheet(const Document& document, int columns, int scale,
                   std::optional<Rgb> transparent = std::nullopt);

// One picture per step of the animation (a whole cycle of order), each frame
// with flashing cells in the phase of the tick the step starts at.
std::vector<Pixmap> renderAnimationSteps(const Document& document, int ticksPerFrame, int scale,
                                         PlayOrder order, MaskView view,
                                         std::optional<Rgb> transparent = std::nullopt);
