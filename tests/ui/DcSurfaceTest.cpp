// Pictures reach a device context exactly, and a clipped surface sends only
// what lies inside its clip.
#include <wx/dcmemory.h>

#include "UiTestSupport.h"

namespace {

wxColour at(const wxImage& image, int x, int y) {
    return wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
}

// Blits a 20x10 region from source (2, 1) to (5, 6), so it covers x 5 to 24 and y 6 to 15, and a
// covered pixel (x, y) comes from source (x - 3, y - 5).
wxImage drawn(const Pixmap& source, const wxRect* clip) {
    wxBitmap bitmap(40, 30, 24);
    {
        // The inner block ends the device context first, since a bitmap must be deselected before
        // it is read.
        wxMemoryDC dc(bitmap);
        // Magenta marks untouched pixels: the test source's blue is x + y, at most 48.
        dc.SetBackground(wxBrush(wxColour(255, 0, 255)));
        dc.Clear();
        if (clip) DcSurface(dc, *clip).blit(source, 2, 1, 20, 10, 5, 6);
        else DcSurface(dc).blit(source, 2, 1, 20, 10, 5, 6);
    }
    return bitmap.ConvertToImage();
}

TEST(DcSurface, CopiesTheRegionPixelExactly) {
    Pixmap source(30, 20);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 30; ++x)
            source.set(x, y, Rgb{uint8_t(x * 8), uint8_t(y * 12), uint8_t(x + y)});
    const wxImage image = drawn(source, nullptr);
    EXPECT_EQ(at(image, 5, 6), wxColour(16, 12, 3));       // source (2, 1)
    EXPECT_EQ(at(image, 24, 15), wxColour(168, 120, 31));  // source (21, 10)
    EXPECT_EQ(at(image, 25, 15), wxColour(255, 0, 255));   // outside the region
    EXPECT_EQ(at(image, 4, 6), wxColour(255, 0, 255));

    // Covers x 10 to 12 and y 8 to 9, so (9, 8) and (13, 9) lie just outside.
    const wxRect clip(10, 8, 3, 2);
    const wxImage clipped = drawn(source, &clip);
    EXPECT_EQ(at(clipped, 10, 8), wxColour(56, 36, 10));  // source (7, 3)
    EXPECT_EQ(at(clipped, 12, 9), at(image, 12, 9));
    EXPECT_EQ(at(clipped, 9, 8), wxColour(255, 0, 255));
    EXPECT_EQ(at(clipped, 13, 9), wxColour(255, 0, 255));
    EXPECT_EQ(at(clipped, 5, 6), wxColour(255, 0, 255));
}

}  // namespace
