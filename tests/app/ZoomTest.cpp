#include "canvas/Palette.h"
#include "support/EditorFixture.h"

namespace {

using Zoom = EditorFixture;

TEST_F(Zoom, ScrollKeepsTheTopLeftGraphicPixel) {
    struct Case { int from, to, viewX, viewY, wantX, wantY; } cases[] = {
        {5, 6, 80, 40, 120, 60},  // x8 -> x12
        {9, 8, 101, 0, 80, 0},    // x25 -> x20
    };
    for (const auto& c : cases) {
        settings.Zoom = c.from;
        start();
        newGraphic(256, 192);
        ui.view.viewX = c.viewX;
        ui.view.viewY = c.viewY;
        e().command(cmd::ZoomFirst + c.to);
        ASSERT_FALSE(ui.scrolls.empty());
        EXPECT_EQ(ui.scrolls.back(), std::make_pair(c.wantX, c.wantY));
        EXPECT_EQ(ui.canvasW, 256 * kZoomFactors[c.to]);
    }
}

TEST_F(Zoom, ToolsAndChecksFollowTheEnds) {
    settings.Zoom = 1;
    start();
    EXPECT_TRUE(ui.tools[cmd::ZoomOut]);
    e().command(cmd::ZoomOut);
    EXPECT_EQ(e().Zoom, 0);
    EXPECT_FALSE(ui.tools[cmd::ZoomOut]);
    EXPECT_TRUE(ui.checks[cmd::ZoomFirst]);
    EXPECT_FALSE(ui.checks[cmd::ZoomFirst + 1]);
    e().command(cmd::ZoomOut);  // nothing at the end
    EXPECT_EQ(e().Zoom, 0);
    e().command(cmd::ZoomLast);
    EXPECT_EQ(e().Zoom, 12);
    EXPECT_FALSE(ui.tools[cmd::ZoomIn]);
    EXPECT_TRUE(ui.tools[cmd::ZoomOut]);
    e().command(cmd::ZoomIn);
    EXPECT_EQ(e().Zoom, 12);
    e().key('-');
    EXPECT_EQ(e().Zoom, 11);
    EXPECT_TRUE(ui.tools[cmd::ZoomIn]);
    int checked = 0;
    for (int i = 0; i < 13; ++i) checked += ui.checks[cmd::ZoomFirst + i];
    EXPECT_EQ(checked, 1);
    EXPECT_TRUE(ui.checks[cmd::ZoomFirst + 11]);
}

TEST_F(Zoom, NoGraphicKeepsTheCanvasAtOnePixel) {
    e().command(cmd::ZoomIn);
    EXPECT_EQ(e().Zoom, 6);
    EXPECT_EQ(ui.canvasW, 1);
    EXPECT_EQ(ui.title, "Tilmora v1.20");
}

TEST_F(Zoom, AutoZoomPicksTheLargestThatFits) {
    struct Case { int cw, ch, w, h, before, want; } cases[] = {
        {800, 600, 256, 192, 5, 2},
        {768, 600, 256, 192, 5, 1},  // 768 is not less than 768
        {200, 100, 256, 192, 7, 7},  // nothing fits: keep
        {500, 300, 16, 16, 0, 7},
        {800, 800, 16, 16, 0, 12},
    };
    for (const auto& c : cases) {
        settings.Zoom = c.before;
        start();
        newGraphic(c.w, c.h);
        ui.view.clientWidth = c.cw;
        ui.view.clientHeight = c.ch;
        e().applyAutoZoom();
        EXPECT_EQ(e().Zoom, c.want) << c.cw << "x" << c.ch;
        EXPECT_TRUE(ui.checks[cmd::ZoomFirst + c.want]);
        EXPECT_EQ(ui.tools[cmd::ZoomIn], c.want != 12);
        EXPECT_EQ(ui.tools[cmd::ZoomOut], c.want != 0);
    }
}

TEST_F(Zoom, NewGraphicKeepsTheZoomUnderAutoZoom) {
    settings.AutoZoom = true;
    start();
    newGraphic(16, 16);
    EXPECT_EQ(e().Zoom, 5);
}

TEST_F(Zoom, GridTogglesRedrawOnlyFromX6) {
    settings.Zoom = 2;
    start();
    newGraphic(16, 16);
    const int before = ui.surface.blits;
    e().command(cmd::PixelGrid);
    EXPECT_FALSE(e().Pixel_grid);
    EXPECT_EQ(ui.surface.blits, before);
    e().command(cmd::ZoomFirst + 4);
    const int atX6 = ui.surface.blits;
    e().command(cmd::PixelGrid);
    EXPECT_GT(ui.surface.blits, atX6);
    EXPECT_TRUE(ui.checks[cmd::PixelGrid]);
}

// What the canvas shows at every zoom: the graphic pixel under each screen
// pixel, in its colour (the grid aside).
TEST_F(Zoom, CanvasShowsTheGraphicAtEveryZoom) {
    for (int z = 0; z < 13; ++z) {
        settings.Zoom = z;
        settings.Pixel_grid = settings.Character_grid = false;
        start();
        ui.view.clientWidth = 1280;
        ui.view.clientHeight = 1024;
        newGraphic(16, 8);
        Layer& l = *e().currentLayer;
        l.setPixel(3, 2, 1);
        e().refreshPreviews(0, 0, 2, 1);
        e().redrawCanvas(ui.surface);
        const int f = kZoomFactors[z];
        EXPECT_EQ(ui.surface.screen.get(3 * f, 2 * f), (Rgb{0, 0, 0})) << z;
        EXPECT_EQ(ui.surface.screen.get(3 * f + f - 1, 2 * f + f - 1), (Rgb{0, 0, 0})) << z;
        EXPECT_EQ(ui.surface.screen.get(4 * f, 2 * f), (Rgb{200, 196, 200})) << z;
    }
}

}  // namespace
