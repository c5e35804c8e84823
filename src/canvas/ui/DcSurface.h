#pragma once
// A canvas surface that draws into any device context: a paint or client DC
// of the canvas window, or a memory DC in tests.
#include <wx/dc.h>

#include "canvas/CanvasSurface.h"

// The requested part of a pixmap as a toolkit image: one copy of its rows.
wxImage pixmapRegionToImage(const Pixmap& source, int srcX, int srcY, int width, int height);

class DcSurface : public CanvasSurface {
public:
    explicit DcSurface(wxDC& dc) : dc(dc) {}
    // Only the part of every picture inside clip (device pixels) is sent on:
    // a paint needs just the area the window system asked for.
    DcSurface(wxDC& dc, const wxRect& clip) : dc(dc), clip(clip), clipped(true) {}
    // One conversion of the requested region and one bitmap draw per call.
    void blit(const Pixmap& source, int srcX, int srcY, int width, int height, int dstX,
              int dstY) override;

private:
    wxDC& dc;
    wxRect clip;
    bool clipped = false;
};
