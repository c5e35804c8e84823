#pragma once
// The program's own clipboard: one copied zone, kept for the whole run and
// shared by every open graphic. The copy starts at the cell boundary left of
// and above the zone, so its cells line up with the cells it came from; the
// zone itself lies from (xOffset, yOffset) to the Layer's right and bottom
// edges. The offsets live in the Layer's planes and lastFrame fields, which a
// clipboard Layer has no other use for.
#include "model/Layer.h"
#include "model/Rect.h"

class Clipboard {
public:
    // Replaces the clipboard with the zone (non-empty and inside both planes):
    // pixels from source, attribute bytes of every cell the zone touches from
    // attributes (the graphic plane, also when the pixels come from a mask).
    void copy(const Layer& source, const Layer& attributes, const Rect& zone, bool fromMask);

    // Stamps the copied zone with its top-left pixel at (x, y) into plane,
    // opaque (clear pixels too), cut at the right and bottom edges. The
    // attribute bytes go into graphic as well when attributesAllowed, the copy
    // holds no mask pixels and (x, y) has the copy's alignment inside its
    // cell. Returns the cells whose pixels or attributes were written.
    Rect paste(Layer& plane, Layer& graphic, int x, int y, bool attributesAllowed) const;

    bool valid() const { return valid_; }
    bool fromMask() const { return fromMask_; }
    const Layer& layer() const { return layer_; }
    int xOffset() const { return layer_.planes; }
    int yOffset() const { return layer_.lastFrame; }
    // Size of the copied zone, which the pattern fill repeats.
    int patternWidth() const { return layer_.width - xOffset(); }
    int patternHeight() const { return layer_.height - yOffset(); }
    // Pixel (px, py) of the copied zone, 0 <= px < patternWidth(),
    // 0 <= py < patternHeight().
    int patternPixel(int px, int py) const { return layer_.pixel(xOffset() + px, yOffset() + py); }

private:
    Layer layer_;
    bool fromMask_ = false;
    bool valid_ = false;
};
