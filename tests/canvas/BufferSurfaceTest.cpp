// Pictures reach a 32-bit buffer exactly, only inside the part of the canvas
// it covers, and the surface remembers where they went.
#include <gtest/gtest.h>

#include <vector>

#include "canvas/BufferSurface.h"

namespace {

TEST(BufferSurface, ConvertsThePixelsInsideTheBufferAndNothingElse) {
    Pixmap source(30, 20);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 30; ++x)
            source.set(x, y, Rgb{uint8_t(x * 8), uint8_t(y * 12), uint8_t(x + y)});
    // The buffer shows canvas pixels (100, 50) to (139, 79); its rows are
    // padded to 48 words, and the padding must stay untouched.
    std::vector<uint32_t> buffer(48 * 30, 0xAB000000u);
    BufferSurface surface;
    surface.attach(buffer.data(), 48 * 4, Rect::sized(100, 50, 40, 30));
    // Canvas (90, 45) onwards: partly left of and above the buffer, partly
    // beyond the pixmap's right edge.
    surface.blit(source, -2, 1, 40, 10, 90, 45);
    EXPECT_EQ(surface.pixel(100, 50), 0x40480Eu);  // source (8, 6)
    EXPECT_EQ(surface.pixel(117, 54), 0xC87823u);  // source (25, 10)
    EXPECT_EQ(surface.pixel(121, 54), 0xE87827u);  // source (29, 10), the pixmap's last column
    EXPECT_EQ(surface.pixel(122, 54), 0u);         // beyond the pixmap: untouched
    EXPECT_EQ(surface.pixel(100, 55), 0u);         // below the request: untouched
    EXPECT_EQ(surface.pixel(99, 50), 0u);          // outside the buffer
    ASSERT_EQ(surface.copied().size(), 1u);
    EXPECT_EQ(surface.copied()[0], (Rect{100, 50, 122, 55}));
    for (int y = 0; y < 30; ++y)
        for (int x = 40; x < 48; ++x) EXPECT_EQ(buffer[y * 48 + x], 0xAB000000u);

    // A request wholly outside leaves no trace; attaching again forgets.
    surface.blit(source, 0, 0, 5, 5, 0, 0);
    EXPECT_EQ(surface.copied().size(), 1u);
    surface.attach(buffer.data(), 48 * 4, Rect::sized(0, 0, 40, 30));
    EXPECT_TRUE(surface.copied().empty());
}

// Rows handed on as they are, clipped to the buffer; runs of them one below
// the other are remembered as one area.
TEST(BufferSurface, CopiesRowsStraightInAndMergesTheirAreas) {
    std::vector<uint32_t> buffer(20 * 10, 0);
    BufferSurface surface;
    surface.attach(buffer.data(), 20 * 4, Rect::sized(10, 10, 20, 10));
    const uint32_t row[6] = {1, 2, 3, 4, 5, 6};
    surface.fillRows(row, 6, 8, 8, 4);  // two rows above the buffer, two columns left
    surface.fillRows(row, 6, 8, 12, 1);
    EXPECT_EQ(surface.pixel(10, 10), 3u);
    EXPECT_EQ(surface.pixel(13, 11), 6u);
    EXPECT_EQ(surface.pixel(10, 12), 3u);
    EXPECT_EQ(surface.pixel(14, 12), 0u);
    EXPECT_EQ(surface.pixel(10, 13), 0u);
    ASSERT_EQ(surface.copied().size(), 1u);
    EXPECT_EQ(surface.copied()[0], (Rect{10, 10, 14, 13}));
    surface.fillRows(row, 6, 20, 12, 1);  // not below the last: an area of its own
    surface.fillRows(row, 6, 40, 12, 1);  // outside: no trace
    EXPECT_EQ(surface.copied().size(), 2u);
}

}  // namespace
