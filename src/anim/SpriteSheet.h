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

// True when a cell of any frame of document has its FLASH bit set.
bool hasFlashingCells(const Document& document);

// The pictures of an animated GIF and how many ticks each is shown. Without
// flashing cells: one picture per step of a cycle of order, ticksPerFrame
// each. With them, the animation runs until the cycle of order and the
// 32-tick flash cycle come round together, and a new picture starts at every
// change of frame and at every change of the flash phase, so that the cells
// blink as on the machine (a single frame: two pictures of 16 ticks). When
// that would take more than maxPictures, one cycle of order is written as
// without flashing cells, each step in the phase of its first tick.
struct TimedSteps {
    std::vector<Pixmap> pictures;
    std::vector<int> ticks;
};
TimedSteps renderTimedSteps(const Document& document, int ticksPerFrame, int scale,
                            PlayOrder order, MaskView view, std::optional<Rgb> transparent,
                            std::size_t maxPictures);
