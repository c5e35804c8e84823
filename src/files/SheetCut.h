#pragma once
// Cutting a sprite sheet into frames: by a cell size (multiples of 8 pixels)
// or by a grid of columns and rows, with a margin round the sheet and spacing
// between cells. Cells are read row by row, left to right.
#include <string>
#include <vector>

#include "files/ImageCodec.h"

struct SheetCut {
    // Crop: one part of the picture at full size, at most 256 x 192 from
    // (left, top), instead of the whole picture scaled to fit.
    enum class Kind { None, Cell, Grid, Crop };
    Kind kind = Kind::None;
    int width = 16;  // a cell's size, for Kind::Cell
    int height = 16;
    int columns = 1;  // the grid, for Kind::Grid
    int rows = 1;
    int margin = 0;
    int spacing = 0;
    int left = 0;  // the crop's corner, for Kind::Crop
    int top = 0;

    bool operator==(const SheetCut& o) const {
        return kind == o.kind && width == o.width && height == o.height && columns == o.columns &&
               rows == o.rows && margin == o.margin && spacing == o.spacing && left == o.left &&
               top == o.top;
    }
};

// The largest margin, spacing, and number of columns or rows accepted.
constexpr int kMaxSheetGap = 4096;
constexpr int kMaxSheetCount = 1024;

// "WxH", as sizes are written on the command line and in messages.
std::string sizeText(int width, int height);

// What is wrong with the cut itself (a cell size that is not a multiple of 8
// or larger than 256x192, a grid of no cells, a negative gap), or "".
std::string sheetCutProblem(const SheetCut& cut);
// The same, and also a picture of width x height that holds no whole cell.
std::string sheetCutProblem(const SheetCut& cut, int width, int height);

// The size of the cells of a picture of width x height: the given one, or
// what a grid leaves for each cell.
struct CellSize {
    int width = 0;
    int height = 0;
    int columns = 0;
    int rows = 0;
};
CellSize sheetCells(const SheetCut& cut, int width, int height);

// The cells of picture, row by row; nothing when the cut has a problem.
std::vector<RgbaImage> cutSheet(const RgbaImage& picture, const SheetCut& cut);
