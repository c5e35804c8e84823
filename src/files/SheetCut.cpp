/*
 * Checks a description of how to cut a sprite sheet, works out the size and number of its cells,
 * and copies each cell out of an RGBA picture. The checks come in two layers: one looks at the cut
 * alone, the other adds the picture's size and takes its numbers from sheetCells. sheetCells
 * divides by values from the cut, so the first layer has to pass before it is called. cutSheet
 * keeps that order by running the full check before it measures or copies. Problems travel as
 * message text, with an empty string for none.
 */
#include "files/SheetCut.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

#include "model/Layer.h"

std::string sizeText(int width, int height) {
    return std::to_string(width) + "x" + std::to_string(height);
}

std::string sheetCutProblem(const SheetCut& cut) {
    if (cut.margin < 0 || cut.margin > kMaxSheetGap)
        return "The margin " + std::to_string(cut.margin) + " is not between 0 and " +
               std::to_string(kMaxSheetGap);
    // A negative spacing could bring the divisor in sheetCells to zero: cells 8 wide with spacing
    // -8.
    if (cut.spacing < 0 || cut.spacing > kMaxSheetGap)
        return "The spacing " + std::to_string(cut.spacing) + " is not between 0 and " +
               std::to_string(kMaxSheetGap);
    if (cut.kind == SheetCut::Kind::Cell) {
        const std::string size = sizeText(cut.width, cut.height);
        // Zero would pass the test for multiples of 8, so it is refused by the sign test.
        if (cut.width <= 0 || cut.height <= 0 || cut.width % 8 != 0 || cut.height % 8 != 0)
            return "The cell size " + size + " is not a multiple of 8";
        if (cut.width > kMaxWidth || cut.height > kMaxHeight)
            return "The cell size " + size + " is larger than " + sizeText(kMaxWidth, kMaxHeight);
    } else if (cut.kind == SheetCut::Kind::Grid) {
        // sheetCells divides by both counts, so each must be at least 1.
        if (cut.columns < 1 || cut.rows < 1 || cut.columns > kMaxSheetCount ||
            cut.rows > kMaxSheetCount)
            return "The grid " + sizeText(cut.columns, cut.rows) + " has no cells";
    }
    return "";
}

CellSize sheetCells(const SheetCut& cut, int width, int height) {
    CellSize cells;
    if (cut.kind == SheetCut::Kind::Cell) {
        cells.width = cut.width;
        cells.height = cut.height;
        // As many whole cells as fit after the margin, with spacing between them.
        cells.columns = std::max(0, (width - cut.margin + cut.spacing) / (cut.width + cut.spacing));
        // The added spacing makes up for the gap the last row does not need. Height 100, margin 2,
        // cells 16 high and spacing 4 give (100 - 2 + 4) / 20 = 5 rows, which take 2 + 80 + 16 =
        // 98 pixels. Only the leading margin is taken off.
        cells.rows = std::max(0, (height - cut.margin + cut.spacing) / (cut.height + cut.spacing));
    } else if (cut.kind == SheetCut::Kind::Grid) {
        cells.columns = cut.columns;
        cells.rows = cut.rows;
        // A margin on every side, spacing between the cells.
        cells.width = std::max(0, (width - 2 * cut.margin - (cut.columns - 1) * cut.spacing) /
                                      cut.columns);
        // Height 101, margin 2, spacing 3 and 3 rows give (101 - 4 - 6) / 3 = 30; the pixel left
        // over stays unused at the bottom.
        cells.height =
            std::max(0, (height - 2 * cut.margin - (cut.rows - 1) * cut.spacing) / cut.rows);
    } else if (cut.kind == SheetCut::Kind::Crop) {
        cells.columns = cells.rows = 1;
        // A corner at or past the right edge gives width 0, which the check against the picture
        // turns into a message.
        cells.width = std::clamp(width - cut.left, 0, kMaxWidth);
        cells.height = std::clamp(height - cut.top, 0, kMaxHeight);
    }
    return cells;
}

std::string sheetCutProblem(const SheetCut& cut, int width, int height) {
    std::string problem = sheetCutProblem(cut);
    if (!problem.empty() || cut.kind == SheetCut::Kind::None) return problem;
    const CellSize cells = sheetCells(cut, width, height);
    if (cut.kind == SheetCut::Kind::Cell && (cells.columns < 1 || cells.rows < 1))
        return "The picture of " + sizeText(width, height) + " holds no whole cell of " +
               sizeText(cut.width, cut.height);
    // A negative corner needs its own test, since subtracting it only makes the clamped size
    // larger.
    if (cut.kind == SheetCut::Kind::Crop && (cut.left < 0 || cut.top < 0 || cells.width < 1 ||
                                             cells.height < 1))
        return "The crop at " + std::to_string(cut.left) + "," + std::to_string(cut.top) +
               " lies outside the picture of " + sizeText(width, height);
    if (cut.kind == SheetCut::Kind::Grid) {
        if (cells.width < 1 || cells.height < 1)
            return "The picture of " + sizeText(width, height) + " is too small for a grid of " +
                   sizeText(cut.columns, cut.rows);
        // Only a grid needs this limit here: a given cell size was checked with the cut, and a
        // crop is clamped.
        if (cells.width > kMaxWidth || cells.height > kMaxHeight)
            return "The grid " + sizeText(cut.columns, cut.rows) + " gives cells of " +
                   sizeText(cells.width, cells.height) + ", larger than " +
                   sizeText(kMaxWidth, kMaxHeight);
    }
    return "";
}

std::vector<RgbaImage> cutSheet(const RgbaImage& picture, const SheetCut& cut) {
    std::vector<RgbaImage> out;
    // The copy below indexes the pixels without bounds checks, so it depends on these tests coming
    // first.
    if (cut.kind == SheetCut::Kind::None || !holdsWholeRgba(picture) ||
        !sheetCutProblem(cut, picture.width, picture.height).empty())
        return out;
    const CellSize cells = sheetCells(cut, picture.width, picture.height);
    const std::size_t rowBytes = static_cast<std::size_t>(cells.width) * 4;
    for (int r = 0; r < cells.rows; ++r)
        for (int c = 0; c < cells.columns; ++c) {
            const bool crop = cut.kind == SheetCut::Kind::Crop;
            // With margin 1, cells 16 wide and spacing 2, column 2 starts at 1 + 2 * 18 = 37.
            const int left = crop ? cut.left : cut.margin + c * (cells.width + cut.spacing);
            const int top = crop ? cut.top : cut.margin + r * (cells.height + cut.spacing);
            RgbaImage cell{cells.width, cells.height,
                           std::vector<uint8_t>(rowBytes * cells.height)};
            // Rows are copied one at a time because the picture's rows are longer than the cell's.
            // In a picture 64 wide, the row at top 2, left 8 starts at byte (2 * 64 + 8) * 4 =
            // 544.
            for (int y = 0; y < cells.height; ++y)
                std::memcpy(&cell.rgba[y * rowBytes],
                            &picture.rgba[(static_cast<std::size_t>(top + y) * picture.width +
                                           left) * 4],
                            rowBytes);
            out.push_back(std::move(cell));
        }
    return out;
}
