#include "canvas/Render.h"

#include <gtest/gtest.h>

#include "canvas/Palette.h"
#include "support/FakeUi.h"
#include "support/Pictures.h"

namespace {

const Rgb kBrightWhite{248, 246, 248};
const Rgb kBlack{0, 0, 0};

// A 16x16 frame whose first cell holds attribute 71 (paper 0, ink 7, bright)
// and a set pixel at (1, 0).
Layer cellFrame() {
    Layer l;
    l.init(16, 16);
    l.cellAttribute(0, 0) = 71;
    l.setPixel(1, 0, 1);
    for (int s = 1; s <= 3; ++s) l.previews[s - 1] = std::make_unique<Pixmap>(16 * s, 16 * s);
    return l;
}

TEST(Render, AttributeColoursNormalAndHighlighted) {
    Layer l = cellFrame();
    ZoneHighlight none;
    EXPECT_EQ(pixelColour(l, false, none, 1, 0), kBrightWhite);
    EXPECT_EQ(pixelColour(l, false, none, 0, 0), kBlack);
    ZoneHighlight zone{true, {0, 0, 8, 8}};
    EXPECT_EQ(pixelColour(l, false, zone, 1, 0), (Rgb{255, 255, 255}));
    EXPECT_EQ(pixelColour(l, false, zone, 0, 0), (Rgb{64, 64, 64}));
    // Outside the zone the normal colours stay.
    EXPECT_EQ(pixelColour(l, false, zone, 9, 0), (Rgb{200, 196, 200}));
}

TEST(Render, MaskViewIgnoresAttributes) {
    Layer l = cellFrame();
    l.mask = makeLayer(16, 16);
    l.mask->setPixel(0, 0, 1);  // mask 1, plane 0
    l.mask->setPixel(1, 0, 1);  // mask 1, plane 1
    ZoneHighlight none;
    struct Case {
        int x;
        Rgb colour;
    } cases[] = {
        {0, kBlack},              // masked paper
        {1, Rgb{0, 196, 0}},      // masked ink
        {2, Rgb{200, 196, 200}},  // unmasked paper
    };
    for (const auto& c : cases) EXPECT_EQ(pixelColour(l, true, none, c.x, 0), c.colour) << c.x;
    l.setPixel(3, 0, 1);
    EXPECT_EQ(pixelColour(l, true, none, 3, 0), (Rgb{200, 196, 0}));  // unmasked ink
}

TEST(Render, PreviewsAtThreeScales) {
    Layer l = cellFrame();
    renderPreviewCells(l, false, ZoneHighlight{}, Rect{0, 0, 2, 2});
    for (int s = 1; s <= 3; ++s) {
        const Pixmap& p = *l.previews[s - 1];
        ASSERT_EQ(p.width(), 16 * s);
        // Pixel (1, 0) fills an s x s square.
        for (int dy = 0; dy < s; ++dy)
            for (int dx = 0; dx < s; ++dx) EXPECT_EQ(p.get(s + dx, dy), kBrightWhite);
        EXPECT_EQ(p.get(0, 0), kBlack);
        EXPECT_EQ(p.get(2 * s, 0), kBlack);
        EXPECT_EQ(p.get(8 * s, 0), (Rgb{200, 196, 200}));  // next cell: attribute 56
    }
}

TEST(Render, PreviewPixelMatchesCellRendering) {
    Layer a = cellFrame(), b = cellFrame();
    renderPreviewCells(a, false, ZoneHighlight{}, Rect{0, 0, 2, 2});
    renderPreviewCells(b, false, ZoneHighlight{}, Rect{0, 0, 2, 2});
    a.setPixel(5, 5, 1);
    b.setPixel(5, 5, 1);
    renderPreviewCells(a, false, ZoneHighlight{}, Rect{0, 0, 1, 1});
    renderPreviewPixel(b, false, ZoneHighlight{}, 5, 5);
    for (int s = 0; s < 3; ++s)
        for (int y = 0; y < a.previews[s]->height(); ++y)
            for (int x = 0; x < a.previews[s]->width(); ++x)
                ASSERT_EQ(a.previews[s]->get(x, y), b.previews[s]->get(x, y));
}

Pixmap blocks(const Layer& l, int zoomIndex, bool pixelGrid, bool charGrid) {
    ScreenSurface back;
    back.screen = Pixmap(200, 200);
    BlockView v;
    v.zoomIndex = zoomIndex;
    v.pixelGrid = pixelGrid;
    v.charGrid = charGrid;
    paintPixelBlocks(back, l, ZoneHighlight{}, v, Rect{0, 0, 200, 200});
    return back.screen;
}

TEST(Render, GridAtX6BothFlags) {
    Layer l = blankPlane(16, 16);
    const Pixmap back = blocks(l, 4, true, true);
    const Rgb paper{200, 196, 200}, pix = kPaletteNormal[16], chr = kPaletteNormal[17];
    // Pixel (7, 3): x at a cell edge, y not. Square at (42, 18), 6 x 6.
    const int bx = 42, by = 18;
    for (int dy = 0; dy < 6; ++dy) EXPECT_EQ(back.get(bx + 5, by + dy), chr) << dy;
    for (int dx = 0; dx < 5; ++dx) EXPECT_EQ(back.get(bx + dx, by + 5), pix) << dx;
    EXPECT_EQ(back.get(bx + 5, by + 5), chr);  // the horizontal line stops one pixel short
    EXPECT_EQ(back.get(bx, by), paper);
    // Pixel (3, 7): the horizontal line is a character line and runs the full width.
    for (int dx = 0; dx < 6; ++dx) EXPECT_EQ(back.get(18 + dx, 47), chr);
    EXPECT_EQ(back.get(23, 42), pix);
}

TEST(Render, GridFlagsAlone) {
    Layer l = blankPlane(16, 16);
    const Rgb paper{200, 196, 200}, pix = kPaletteNormal[16], chr = kPaletteNormal[17];
    const Pixmap pixelOnly = blocks(l, 4, true, false);
    EXPECT_EQ(pixelOnly.get(5, 0), pix);
    EXPECT_EQ(pixelOnly.get(47, 0), pix);  // cell edge column, pixel grid colour
    const Pixmap charOnly = blocks(l, 4, false, true);
    EXPECT_EQ(charOnly.get(5, 0), paper);  // inside a cell: no lines
    EXPECT_EQ(charOnly.get(47, 0), chr);
    EXPECT_EQ(charOnly.get(0, 47), chr);
    const Pixmap neither = blocks(l, 4, false, false);
    EXPECT_EQ(neither.get(47, 47), paper);
}

TEST(Render, NoGridBelowX6) {
    Layer l = blankPlane(16, 16);
    const Pixmap back = blocks(l, 3, true, true);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) ASSERT_EQ(back.get(x, y), (Rgb{200, 196, 200}));
}

// Only the area asked for is painted, whatever part of a square it cuts.
TEST(Render, BlocksKeepToTheArea) {
    Layer l = blankPlane(64, 64);
    l.setPixel(10, 0, 1);
    ScreenSurface back;
    back.screen = Pixmap(200, 20);
    BlockView v;
    v.zoomIndex = 5;  // x8
    v.pixelGrid = v.charGrid = false;
    paintPixelBlocks(back, l, ZoneHighlight{}, v, Rect{83, 2, 150, 5});
    EXPECT_EQ(back.screen.get(83, 2), kBlack);
    EXPECT_EQ(back.screen.get(87, 4), kBlack);
    EXPECT_EQ(back.screen.get(88, 4), (Rgb{200, 196, 200}));
    EXPECT_EQ(back.screen.get(149, 4), (Rgb{200, 196, 200}));
    for (const auto& [x, y] : {std::pair{82, 2}, {83, 1}, {83, 5}, {150, 4}})
        EXPECT_EQ(back.screen.get(x, y), kBlack) << x << "," << y;  // untouched (zeroed)
}

// A whole view painted at every zoom with both grids gives what the
// per-pixel colour rules say for every canvas pixel, wherever the area
// starts and ends inside the squares.
TEST(Render, BlocksMatchThePixelRulesAtEveryZoom) {
    Layer l = cellFrame();
    for (int zoom = 3; zoom < kZoomSteps; ++zoom) {
        const int f = zoomFactor(zoom);
        const Rect area{f / 2, 1, 16 * f - f / 3, 16 * f - 1};
        ScreenSurface back;
        back.screen = Pixmap(16 * f, 16 * f);
        BlockView v;
        v.zoomIndex = zoom;
        const ZoneHighlight zone{true, Rect{2, 2, 5, 9}};
        paintPixelBlocks(back, l, zone, v, area);
        for (int y = area.y0; y < area.y1; ++y)
            for (int x = area.x0; x < area.x1; ++x) {
                const int gx = x / f, gy = y / f;
                const bool lastCol = x % f == f - 1, lastRow = y % f == f - 1;
                const bool colEdge = (gx & 7) == 7, rowEdge = (gy & 7) == 7;
                const bool hi = zone.contains(gx, gy);
                Rgb want = pixelColour(l, false, zone, gx, gy);
                if (zoom >= 4) {
                    if (lastCol)
                        want = paletteColour(colEdge ? kCharGridColour : kPixelGridColour, hi);
                    if (lastRow && !(lastCol && colEdge))
                        want = paletteColour(rowEdge ? kCharGridColour : kPixelGridColour, hi);
                }
                ASSERT_EQ(back.screen.get(x, y), want) << "x" << f << " at " << x << "," << y;
            }
    }
}

}  // namespace
