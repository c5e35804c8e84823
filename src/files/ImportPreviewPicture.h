#pragma once
// The pictures of the Import dialog, drawn here and only shown by the window:
// the picture (a whole sprite sheet, with the lines where frames will be cut)
// and what it becomes, each scaled to fill the room it has.
#include <vector>

#include "files/ColourFit.h"
#include "files/ImageCodec.h"
#include "files/SheetCut.h"
#include "model/Layer.h"
#include "model/Pixmap.h"
#include "model/Rect.h"

// How a picture of width x height is shown: at a whole-number zoom (the
// largest that fits the room, or the one chosen), or, when even 1:1 does not
// fit, shrunk to fit whole with its proportions kept (zoom 0).
struct PreviewScale {
    int zoom = 1;
    int width = 0;  // the size shown
    int height = 0;

    bool operator==(const PreviewScale& o) const {
        return zoom == o.zoom && width == o.width && height == o.height;
    }
    // A picture's x or y where it is shown: [x, x + 1) covers
    // [shownX(x), shownX(x + 1)).
    int shownX(int x, int pictureWidth) const;
    int shownY(int y, int pictureHeight) const;
};

// The scale for a room of roomWidth x roomHeight. chosenZoom 0 fills the
// room; 1 to 4 is that zoom whatever the room (a scroll area shows the rest),
// unless a side would pass kMaxPreviewSide at it.
constexpr int kMaxPreviewSide = 4096;
PreviewScale previewScale(int width, int height, int roomWidth, int roomHeight,
                          int chosenZoom = 0);

// Where the frames are cut from a picture of width x height, in its own
// pixels, row by row as the frames come: the cells of a sheet, or the part
// kept at full size. Nothing for no cut or a cut that does not suit it.
std::vector<Rect> sheetCutCells(const SheetCut& cut, int width, int height);
// The same where they are shown at scale.
std::vector<Rect> shownCells(const std::vector<Rect>& cells, const PreviewScale& scale,
                             int width, int height);

// Which decoded picture frame (0-based) of a sheet comes from, and which of its
// cells it is; {frame, 0} without a cut.
struct SheetPlace {
    int picture = 0;
    int cell = 0;
};
SheetPlace sheetPlace(const SheetCut& cut, int width, int height, int frame);

// The colours cut lines are drawn in: dashes of two, so that they show on
// any picture; the frame looked at in the second pair.
constexpr Rgb kCutLineColours[2] = {{255, 32, 32}, {255, 255, 255}};
constexpr Rgb kChosenCellColours[2] = {{255, 255, 0}, {0, 0, 0}};

// The picture at scale, transparency (under options) as a grey checker.
Pixmap shownPicture(const RgbaImage& picture, const FitOptions& options,
                    const PreviewScale& scale);
// A picture (such as a rendered frame) at scale, nearest pixel.
Pixmap scaledPixmap(const Pixmap& picture, const PreviewScale& scale);
// A fitted frame as Import makes it, at scale, its mask's background (when
// withMask) as the checker.
Pixmap shownFrame(const Layer& frame, bool withMask, const PreviewScale& scale);
// The outlines of rectangles (in shown pixels) drawn over shown; the one
// numbered chosen (if any) in kChosenCellColours.
void drawCutLines(Pixmap& shown, const std::vector<Rect>& cells, int chosen = -1);
