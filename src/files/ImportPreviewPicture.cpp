/*
 * Works out how large a picture is shown in the room given, and draws it at that size with its
 * transparency and the lines of a sheet cut. previewScale makes the PreviewScale that the other
 * functions share: pixels go from shown to picture through sourceOf, cell edges from picture to
 * shown through shownX and shownY. Cells come from sheetCutCells in picture coordinates and pass
 * through shownCells before drawCutLines draws them. The functions keep no state between calls.
 */
#include "files/ImportPreviewPicture.h"

#include <algorithm>
#include <cstring>

#include "canvas/Render.h"

namespace {

// Transparency shows as a grey checker of 8 x 8 shown pixels.
Rgb checkerColour(int x, int y) {
    const uint8_t v = ((x / 8 + y / 8) % 2) ? 0xC0 : 0x90;
    return {v, v, v};
}

// The picture's coordinate shown at shown coordinate s (nearest pixel).
int sourceOf(int s, int shownSize, int pictureSize) {
    // Rounds down, in 64 bits so that the product cannot overflow: 3 pixels shown as 6 are read as
    // 0, 0, 1, 1, 2, 2. shownSize must not be 0; callers loop below it, so it is positive whenever
    // this runs.
    return std::min(pictureSize - 1,
                    static_cast<int>(static_cast<long long>(s) * pictureSize / shownSize));
}

}  // namespace

// A zoom of 0 marks a shrunk picture, placed by the ratio of widths instead: with 1000 pixels
// shown as 250, x = 500 lands on 125.
int PreviewScale::shownX(int x, int pictureWidth) const {
    if (zoom > 0) return x * zoom;
    return pictureWidth > 0 ? static_cast<int>(static_cast<long long>(x) * width / pictureWidth)
                            : 0;
}

int PreviewScale::shownY(int y, int pictureHeight) const {
    if (zoom > 0) return y * zoom;
    return pictureHeight > 0
               ? static_cast<int>(static_cast<long long>(y) * height / pictureHeight)
               : 0;
}

// Tries the chosen zoom, then the largest whole zoom that fits the room, then shrinking. For
// example, 100 x 50 in a room of 350 x 120 gets min(3, 2) = 2 and is shown as 200 x 100.
PreviewScale previewScale(int width, int height, int roomWidth, int roomHeight, int chosenZoom) {
    PreviewScale scale;
    if (width <= 0 || height <= 0) return {1, 0, 0};
    // A zoom chosen for a picture too large to show at it fills the room instead.
    if (chosenZoom > 0 && width <= kMaxPreviewSide / chosenZoom &&
        height <= kMaxPreviewSide / chosenZoom)
        return {chosenZoom, width * chosenZoom, height * chosenZoom};
    roomWidth = std::max(roomWidth, 1);
    roomHeight = std::max(roomHeight, 1);
    const int zoom = std::min(roomWidth / width, roomHeight / height);
    if (zoom >= 1) return {zoom, width * zoom, height * zoom};
    // Shrunk: the side that limits fills the room, the other keeps the
    // proportions (at least a pixel).
    scale.zoom = 0;
    // Compares roomWidth / width with roomHeight / height by cross-multiplying, without fractions.
    // For 1000 x 500 in 300 x 200, 150000 <= 200000, so the width limits and the result is 300 x
    // 150.
    if (static_cast<long long>(roomWidth) * height <= static_cast<long long>(roomHeight) * width) {
        scale.width = roomWidth;
        scale.height = std::max(1, static_cast<int>(static_cast<long long>(height) * roomWidth /
                                                    width));
    } else {
        scale.height = roomHeight;
        scale.width = std::max(1, static_cast<int>(static_cast<long long>(width) * roomHeight /
                                                   height));
    }
    return scale;
}

// Cells are listed row by row, the order in which sheetPlace numbers them. Each starts one cell
// plus the spacing after the last: with margin 2, spacing 1 and 16-pixel cells, column 2 starts at
// 2 + 2 * 17 = 36. A cut that does not suit the picture gives no cells.
std::vector<Rect> sheetCutCells(const SheetCut& cut, int width, int height) {
    std::vector<Rect> cells;
    if (cut.kind == SheetCut::Kind::None || !sheetCutProblem(cut, width, height).empty())
        return cells;
    const CellSize size = sheetCells(cut, width, height);
    if (cut.kind == SheetCut::Kind::Crop) {
        cells.push_back(Rect::sized(cut.left, cut.top, size.width, size.height));
        return cells;
    }
    for (int r = 0; r < size.rows; ++r)
        for (int c = 0; c < size.columns; ++c)
            cells.push_back(Rect::sized(cut.margin + c * (size.width + cut.spacing),
                                        cut.margin + r * (size.height + cut.spacing), size.width,
                                        size.height));
    return cells;
}

// Both corners are mapped, not a corner and a size, so cells that touch in the picture still share
// an edge after rounding.
std::vector<Rect> shownCells(const std::vector<Rect>& cells, const PreviewScale& scale,
                             int width, int height) {
    std::vector<Rect> shown;
    shown.reserve(cells.size());
    for (const Rect& r : cells)
        shown.push_back({scale.shownX(r.x0, width), scale.shownY(r.y0, height),
                         scale.shownX(r.x1, width), scale.shownY(r.y1, height)});
    return shown;
}

SheetPlace sheetPlace(const SheetCut& cut, int width, int height, int frame) {
    if (cut.kind == SheetCut::Kind::None) return {frame, 0};
    const CellSize size = sheetCells(cut, width, height);
    // At least 1, so that the division and remainder below never meet a zero. With 4 columns and 2
    // rows, frame 19 is cell 3 of picture 2, both counted from 0.
    const int perPicture = std::max(1, size.columns * size.rows);
    return {frame / perPicture, frame % perPicture};
}

Pixmap shownPicture(const RgbaImage& picture, const FitOptions& options,
                    const PreviewScale& scale) {
    Pixmap shown(scale.width, scale.height);
    // The rows below are read by computed offsets, so a pixel buffer that does not match the
    // stated size must not get past here.
    if (!holdsWholeRgba(picture) || picture.width <= 0 || picture.height <= 0) return shown;
    std::vector<int> columns(static_cast<std::size_t>(scale.width));
    // The column mapping is the same for every row, so its divisions are done once.
    for (int x = 0; x < scale.width; ++x) columns[x] = sourceOf(x, scale.width, picture.width);
    for (int y = 0; y < scale.height; ++y) {
        const int sy = sourceOf(y, scale.height, picture.height);
        const uint8_t* source = &picture.rgba[static_cast<std::size_t>(sy) * picture.width * 4];
        uint8_t* out = shown.row(y);
        for (int x = 0; x < scale.width; ++x, out += 3) {
            const uint8_t* p = source + static_cast<std::size_t>(columns[x]) * 4;
            if (transparentPixel(p, options)) {
                // Uses shown coordinates, so the squares keep their size at any zoom.
                const Rgb c = checkerColour(x, y);
                out[0] = c.r;
                out[1] = c.g;
                out[2] = c.b;
            } else {
                std::memcpy(out, p, 3);
            }
        }
    }
    return shown;
}

Pixmap scaledPixmap(const Pixmap& picture, const PreviewScale& scale) {
    Pixmap shown(scale.width, scale.height);
    if (picture.width() <= 0 || picture.height() <= 0) return shown;
    std::vector<int> columns(static_cast<std::size_t>(scale.width));
    for (int x = 0; x < scale.width; ++x) columns[x] = sourceOf(x, scale.width, picture.width());
    for (int y = 0; y < scale.height; ++y) {
        const uint8_t* source = picture.row(sourceOf(y, scale.height, picture.height()));
        uint8_t* out = shown.row(y);
        for (int x = 0; x < scale.width; ++x, out += 3)
            std::memcpy(out, source + static_cast<std::size_t>(columns[x]) * 3, 3);
    }
    return shown;
}

Pixmap shownFrame(const Layer& frame, bool withMask, const PreviewScale& scale) {
    Pixmap shown = scaledPixmap(renderPreview(frame, false, ZoneHighlight{}, 1), scale);
    // The mask's background shows as the picture's transparency does.
    if (withMask && frame.mask && frame.width > 0 && frame.height > 0)
        for (int y = 0; y < scale.height; ++y) {
            // Looked up through sourceOf, as scaledPixmap does for the colours, so that the
            // checker falls on the pixels the mask belongs to.
            const int sy = sourceOf(y, scale.height, frame.height);
            for (int x = 0; x < scale.width; ++x)
                if (frame.mask->pixel(sourceOf(x, scale.width, frame.width), sy))
                    shown.set(x, y, checkerColour(x, y));
        }
    return shown;
}

// Draws into shown, whose coordinates the cells must already be in. A chosen outside the list,
// such as -1, highlights nothing.
void drawCutLines(Pixmap& shown, const std::vector<Rect>& cells, int chosen) {
    auto outline = [&shown](const Rect& r, const Rgb (&colours)[2]) {
        // A cell of a strongly shrunk picture can round to no width or height, and then has no
        // edge to draw.
        if (r.empty()) return;
        // x1 and y1 lie just past the cell, so the line stays inside it.
        const int right = r.x1 - 1, bottom = r.y1 - 1;
        for (int x = r.x0; x <= right; ++x) {
            // Dashes of 4 pixels counted from the pixmap's edge, not the cell's: x 0 to 3 take the
            // first colour, 4 to 7 the second. Lines of different cells that coincide therefore
            // agree in their dashes.
            const Rgb& c = colours[(x / 4) % 2];
            shown.set(x, r.y0, c);
            shown.set(x, bottom, c);
        }
        for (int y = r.y0; y <= bottom; ++y) {
            const Rgb& c = colours[(y / 4) % 2];
            shown.set(r.x0, y, c);
            shown.set(right, y, c);
        }
    };
    for (const Rect& r : cells) outline(r, kCutLineColours);
    // The frame looked at last, over its neighbours' shared edges.
    if (chosen >= 0 && chosen < static_cast<int>(cells.size()))
        outline(cells[static_cast<std::size_t>(chosen)], kChosenCellColours);
}
