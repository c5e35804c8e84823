#pragma once
// Turning an ordinary picture into Spectrum cells: every 8x8 cell gets one
// paper and one ink colour of one brightness, chosen from the cell's colours,
// and its ink pixels either by nearest colour or by a three-level dither that
// keeps the colour sums of quarters, 2x2 blocks and single pixels.
#include <array>
#include <memory>

#include "files/ImageCodec.h"
#include "files/LoadResult.h"
#include "model/Layer.h"

// The colours the fitting works with, indexed by bright * 8 + colour (colour
// bit 0 blue, bit 1 red, bit 2 green). A channel is 28 when its bit is clear,
// 200 when set, 248 when set and bright.
using FitColour = std::array<int, 3>;  // red, green, blue
extern const std::array<FitColour, 16> kFitPalette;

// The 64 pixels of a cell are visited as four 4x4 quarters, each as four 2x2
// blocks, each as four pixels, always top-left, top-right, bottom-left,
// bottom-right. Sample p = quarter * 16 + block * 4 + pixel lies at these
// offsets inside its cell.
int sampleOffsetX(int p);
int sampleOffsetY(int p);

// How many pixels of each of four parts (top-left, top-right, bottom-left,
// bottom-right) are to be ink so that their colours come closest to targets:
// the parts' red sums, then their green sums, then their blue sums. n pixels
// in all (0 .. 4 * size), size pixels per part, paper and ink palette indices.
// A later candidate split only wins when it is better by more than 2000, which
// keeps the ink towards the top-left parts when the choice hardly matters.
std::array<int, 4> distributeInk(const std::array<int, 12>& targets, int n, int size, int paper,
                                 int ink);

// Fits cell (column, row) of layer to the image, which must be layer-sized:
// sets its attribute byte and its ink pixels (bits of a partial last cell
// included, from the pixels read just before them).
void fitCell(const RgbImage& image, Layer& layer, int column, int row);

// The fitted graphic of an image no larger than 256 x 192 (and at least 1 x 1):
// one frame Layer of the image's size, every cell fitted.
std::unique_ptr<Layer> importImage(const RgbImage& image);

// The size an image of width x height is scaled to so that it fits 256 x 192
// with its proportions kept (integer arithmetic). rescale is false when the
// image fits already. A side can come out 0 for an extreme shape.
struct FittedSize {
    int width = 0;
    int height = 0;
    bool rescale = false;
};
FittedSize fittedSize(int width, int height);
