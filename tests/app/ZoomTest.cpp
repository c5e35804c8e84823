/*
 * Checks how the zoom setting, an index from 0 to 12 into kZoomFactors, drives the canvas size,
 * the scroll position, the menu states and the drawn pixels. Tests that need other settings change
 * them before start(), then act through commands, keys, the wheel or opening a file. Results are
 * read back from the editor's state and from what the fixture's ui recorded, such as scrolls,
 * canvas width and blits. Expected positions come from multiplying graphic pixels by the factor,
 * not the index.
 */
#include "canvas/Palette.h"
#include "files/FileTestSupport.h"
#include "files/GraphicFiles.h"
#include "support/EditorFixture.h"
#include "support/ScratchDir.h"

namespace {

using Zoom = EditorFixture;

// At x8 a scroll of (80, 40) has graphic pixel (10, 5) at the top left, which lies at (120, 60) at
// x12. At x25, 101 falls inside pixel 4 (100 to 124), so x20 scrolls to that pixel's start, 80.
TEST_F(Zoom, ScrollKeepsTheTopLeftGraphicPixel) {
    struct Case {
        int from, to, viewX, viewY, wantX, wantY;
    } cases[] = {
        {5, 6, 80, 40, 120, 60},  // x8 -> x12
        {9, 8, 101, 0, 80, 0},    // x25 -> x20
    };
    for (const auto& c : cases) {
        settings.view.Zoom = c.from;
        start();
        newGraphic(256, 192);
        ui.view.viewX = c.viewX;
        ui.view.viewY = c.viewY;
        e().command(cmd::ZoomFirst + c.to);
        // back() on an empty vector is undefined, so the test stops here if the zoom requested no
        // scroll.
        ASSERT_FALSE(ui.scrolls.empty());
        EXPECT_EQ(ui.scrolls.back(), std::make_pair(c.wantX, c.wantY));
        EXPECT_EQ(ui.canvasW, 256 * kZoomFactors[c.to]);
    }
}

TEST_F(Zoom, ToolsAndChecksFollowTheEnds) {
    settings.view.Zoom = 1;
    start();
    EXPECT_TRUE(e().commandState(cmd::ZoomOut).enabled);
    e().command(cmd::ZoomOut);
    EXPECT_EQ(st().settings.view.Zoom, 0);
    EXPECT_FALSE(e().commandState(cmd::ZoomOut).enabled);
    EXPECT_TRUE(e().commandState(cmd::ZoomFirst).checked);
    EXPECT_FALSE(e().commandState(cmd::ZoomFirst + 1).checked);
    e().command(cmd::ZoomOut);  // nothing at the end
    EXPECT_EQ(st().settings.view.Zoom, 0);
    e().command(cmd::ZoomLast);
    EXPECT_EQ(st().settings.view.Zoom, 12);
    EXPECT_FALSE(e().commandState(cmd::ZoomIn).enabled);
    EXPECT_TRUE(e().commandState(cmd::ZoomOut).enabled);
    e().command(cmd::ZoomIn);
    EXPECT_EQ(st().settings.view.Zoom, 12);
    e().key('-');
    EXPECT_EQ(st().settings.view.Zoom, 11);
    EXPECT_TRUE(e().commandState(cmd::ZoomIn).enabled);
    // The zoom items act as a radio group: the sum over all 13 proves that no second one stays
    // checked.
    int checked = 0;
    for (int i = 0; i < 13; ++i) checked += e().commandState(cmd::ZoomFirst + i).checked;
    EXPECT_EQ(checked, 1);
    EXPECT_TRUE(e().commandState(cmd::ZoomFirst + 11).checked);
}

// Zooming in still moves the setting from 5 to 6, but the canvas width stays 1 instead of being
// multiplied by the factor.
TEST_F(Zoom, NoGraphicKeepsTheCanvasAtOnePixel) {
    e().command(cmd::ZoomIn);
    EXPECT_EQ(st().settings.view.Zoom, 6);
    EXPECT_EQ(ui.canvasW, 1);
    EXPECT_EQ(ui.title, "Tilmora v1.20");
}

// Both sides must be strictly smaller than the client area. 256x192 at x3 is 768x576, which fits
// 800x600; a client width of 768 drops it to index 1. For 16x16 in 500x300 the height decides: x20
// would need 320, so index 7 wins.
TEST_F(Zoom, AutoZoomPicksTheLargestThatFits) {
    struct Case {
        int cw, ch, w, h, before, want;
    } cases[] = {
        {800, 600, 256, 192, 5, 2}, {768, 600, 256, 192, 5, 1},  // 768 is not less than 768
        {200, 100, 256, 192, 7, 7},                              // nothing fits: keep
        {500, 300, 16, 16, 0, 7},   {800, 800, 16, 16, 0, 12},
    };
    ScratchDir dir;
    for (const auto& c : cases) {
        // AutoZoom picks the zoom of a graphic opened from a file.
        const std::string path = dir.path("graphic.tlm");
        filetest::writeFile(path, writeNative(Document(c.w, c.h, false, 1)));
        settings.view.Zoom = c.before;
        settings.view.AutoZoom = true;
        start();
        // The client size has to be in place before the file is opened, since opening is what
        // picks the zoom.
        ui.view.clientWidth = c.cw;
        ui.view.clientHeight = c.ch;
        e().openCommandLine({path});
        EXPECT_EQ(st().settings.view.Zoom, c.want) << c.cw << "x" << c.ch;
        EXPECT_TRUE(e().commandState(cmd::ZoomFirst + c.want).checked);
        EXPECT_EQ(e().commandState(cmd::ZoomIn).enabled, c.want != 12);
        EXPECT_EQ(e().commandState(cmd::ZoomOut).enabled, c.want != 0);
    }
}

TEST_F(Zoom, NewGraphicKeepsTheZoomUnderAutoZoom) {
    settings.view.AutoZoom = true;
    start();
    newGraphic(16, 16);
    EXPECT_EQ(st().settings.view.Zoom, 5);
}

TEST_F(Zoom, GridTogglesRedrawOnlyFromX6) {
    settings.view.Zoom = 2;
    start();
    newGraphic(16, 16);
    const int before = ui.surface.blits;
    e().command(cmd::PixelGrid);
    EXPECT_FALSE(st().settings.view.Pixel_grid);
    EXPECT_EQ(ui.surface.blits, before);
    e().command(cmd::ZoomFirst + 4);
    // Counted again after the zoom command, so that blits made by zooming are not credited to the
    // grid toggle.
    const int atX6 = ui.surface.blits;
    e().command(cmd::PixelGrid);
    EXPECT_GT(ui.surface.blits, atX6);
    EXPECT_TRUE(e().commandState(cmd::PixelGrid).checked);
}

// What the canvas shows at every zoom: the graphic pixel under each screen
// pixel, in its colour (the grid aside).
TEST_F(Zoom, CanvasShowsTheGraphicAtEveryZoom) {
    for (int z = 0; z < 13; ++z) {
        settings.view.Zoom = z;
        // Grid lines would otherwise cover some of the block corners sampled below.
        settings.view.Pixel_grid = settings.view.Character_grid = false;
        start();
        ui.view.clientWidth = 1280;
        ui.view.clientHeight = 1024;
        newGraphic(16, 8);
        Layer& l = *st().currentLayer;
        l.setPixel(3, 2, 1);
        // setPixel writes straight to the plane, so the previews, from which small zooms are
        // drawn, must be brought up to date by hand.
        refreshPreviews();
        e().paint(ui.surface, CanvasView{0, 0, 1280, 1024, {0, 0, 1280, 1024}});
        const int f = kZoomFactors[z];
        // First and last screen pixel of the block, then the first of its right neighbour: at x8
        // these are (24, 16), (31, 23) and (32, 16).
        EXPECT_EQ(ui.surface.screen.get(3 * f, 2 * f), (Rgb{0, 0, 0})) << z;
        EXPECT_EQ(ui.surface.screen.get(3 * f + f - 1, 2 * f + f - 1), (Rgb{0, 0, 0})) << z;
        EXPECT_EQ(ui.surface.screen.get(4 * f, 2 * f), (Rgb{200, 196, 200})) << z;
    }
}

TEST_F(Zoom, TheWheelScrollsACellAtTheZoomAndZoomsWithCtrl) {
    settings.view.Zoom = 6;  // x12: a cell is 96 screen pixels
    start();
    newGraphic(256, 192);
    e().wheel(-2, false, false);  // towards the user: down
    EXPECT_EQ(ui.view.viewY, 192);
    e().wheel(-1, true, false);  // Shift: sideways
    EXPECT_EQ(ui.view.viewX, 96);
    // 96 - 5 * 96 would be -384, which is held at 0.
    e().wheel(5, true, false);  // never past the edge
    EXPECT_EQ(ui.view.viewX, 0);
    e().wheel(1, false, true);  // Ctrl: zoom in a step
    EXPECT_EQ(st().settings.view.Zoom, 7);
    e().wheel(-3, false, true);
    EXPECT_EQ(st().settings.view.Zoom, 4);
}

}  // namespace
