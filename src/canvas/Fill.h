#pragma once
// The flood fills: the 4-connected region of clear pixels around a seed is
// set, either wholly (solid fill) or where a repeating pattern taken from the
// clipboard has its set pixels (pattern fill). Iterative, first in first out.
#include "canvas/Clipboard.h"
#include "model/Layer.h"

// What a fill did: nothing when the seed was already set (or the pattern
// empty), else the bounds of the region it visited.
struct FillResult {
    bool filled = false;
    Rect bounds;
    // The cells the bounds touch.
    Rect cells() const { return filled ? bounds.cells() : Rect{}; }
};

// Fills plane from seed (x, y), which must lie inside it. Pixels move only
// along rows and columns, so a ring touching at corners still holds the fill.
// With a pattern, its first pixel lies on the seed and it repeats every
// patternWidth x patternHeight pixels; only its set pixels are written.
// Pixels already set are never touched and no attribute byte changes.
FillResult floodFill(Layer& plane, int x, int y, const Clipboard* pattern = nullptr);
