/*
 * Draws a rectangle of a pixmap into a device context: the request is first cut down to the pixels
 * the pixmap has and to the clip, if one was given, and just the rest is copied into a toolkit
 * image and drawn.
 */
#include "canvas/ui/DcSurface.h"

#include <wx/bitmap.h>
#include <wx/image.h>

#include <algorithm>
#include <cstring>

wxImage pixmapRegionToImage(const Pixmap& source, int srcX, int srcY, int width, int height) {
    wxImage image(width, height, false);
    unsigned char* out = image.GetData();
    for (int y = 0; y < height; ++y)
        std::memcpy(out + static_cast<size_t>(y) * width * 3, source.row(srcY + y) + srcX * 3,
                    static_cast<size_t>(width) * 3);
    return image;
}

void DcSurface::blit(const Pixmap& source, int srcX, int srcY, int width, int height, int dstX,
                     int dstY) {
    // Keep to the part of the request that lies inside the pixmap; what is
    // outside has nothing to show.
    if (srcX < 0) {
        // srcX is negative here: adding it narrows the request, and subtracting it moves the
        // destination right by as much. With srcX -3, width 10 and dstX 5 this leaves 0, 7 and 8.
        width += srcX;
        dstX -= srcX;
        srcX = 0;
    }
    if (srcY < 0) {
        height += srcY;
        dstY -= srcY;
        srcY = 0;
    }
    width = std::min(width, source.width() - srcX);
    height = std::min(height, source.height() - srcY);
    if (clipped) {
        const wxRect wanted =
            wxRect(dstX, dstY, std::max(width, 0), std::max(height, 0)).Intersect(clip);
        srcX += wanted.x - dstX;
        srcY += wanted.y - dstY;
        dstX = wanted.x;
        dstY = wanted.y;
        width = wanted.width;
        height = wanted.height;
    }
    if (width <= 0 || height <= 0) return;
    dc.DrawBitmap(wxBitmap(pixmapRegionToImage(source, srcX, srcY, width, height)), dstX, dstY,
                  false);
}
