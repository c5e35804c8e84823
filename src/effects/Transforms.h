#pragma once
// The transform effects as pure operations on planes: invert, the two flips,
// the quarter turns of a square and the four moves. Pixels are read and written
// in one plane (the graphic or its mask), attribute bytes in another (always
// the graphic); both may be the same Layer. Every effect computes its result in
// a scratch Layer covering the whole cell grid and then copies it back over the
// region, so no source pixel is overwritten before it has been read.
#include "model/Layer.h"

enum class Transform {
    Invert,
    FlipX,
    FlipY,
    RotateClockwise,
    RotateAnticlockwise,
    MoveLeft,
    MoveRight,
    MoveUp,
    MoveDown,
};

struct TransformParams {
    // Region in graphic pixels, x1 and y1 exclusive.
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool pixels = true;      // change the pixel plane
    bool attributes = true;  // change the attribute bytes
    bool shift = false;      // moves fill the freed space instead of wrapping
    bool charStep = false;   // moves go 8 pixels and one attribute cell
};

// Cells to refresh, end exclusive; empty when the effect changed nothing
// (a move along an extent too short for its step).
struct CellRect {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool empty() const { return x1 <= x0 || y1 <= y0; }
};

// Runs one effect over params' region.
//   - Rotations turn the square of side min(width, height) at the region's
//     top-left; attributes turn with it only when the square ends on a cell
//     boundary in both directions. The returned rectangle is the square's cells.
//   - Moves by one pixel move the pixels whatever params.pixels says and never
//     touch attributes; they do nothing on an extent below 2 pixels. Moves by
//     a character do nothing on an extent of 8 pixels or less.
// A region reaching beyond the pixel plane is cut to it.
CellRect applyTransform(Transform kind, Layer& pixelPlane, Layer& attributePlane,
                        const TransformParams& params);
