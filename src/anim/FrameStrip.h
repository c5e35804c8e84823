#pragma once
// The strip of small frame pictures under the canvas: what it shows is
// decided here and by the Editor; the window only draws it and reports clicks.
#include <memory>
#include <vector>

#include "model/Pixmap.h"

struct FrameStripView {
    bool shown = false;
    // One picture per frame, in chain order, shared with the editor: it
    // draws the current frame's changes into its picture and says which
    // (EditorUi::refreshFrameStrip); whoever holds a view keeps its pictures
    // alive, so no view ever points into a picture that is gone.
    std::vector<std::shared_ptr<const Pixmap>> pictures;
    int current = -1;  // the current frame, from 0; -1 none
    int scale = 1;     // the pictures' scale
};

// The strip draws graphics up to this tall at twice their size.
constexpr int kStripDoubleHeight = 48;
inline int frameStripScale(int graphicHeight) {
    return graphicHeight <= kStripDoubleHeight ? 2 : 1;
}

// The strip is never taller than this many picture pixels: a taller picture
// is shown shrunk by a whole factor.
constexpr int kStripMaxPictureHeight = 64;
inline int frameStripShrink(int pictureHeight) {
    return pictureHeight <= kStripMaxPictureHeight
               ? 1
               : (pictureHeight + kStripMaxPictureHeight - 1) / kStripMaxPictureHeight;
}

// Space between pictures and around them, in window pixels.
constexpr int kStripGap = 4;

// The picture (from 0) under strip position x, where pictures of pictureWidth
// lie side by side from kStripGap with kStripGap between them; -1 on a gap
// or past the last of count.
inline int frameStripIndexAt(int x, int pictureWidth, int count) {
    if (x < kStripGap || pictureWidth <= 0) return -1;
    const int pitch = pictureWidth + kStripGap;
    const int index = (x - kStripGap) / pitch;
    if (index >= count || (x - kStripGap) % pitch >= pictureWidth) return -1;
    return index;
}
