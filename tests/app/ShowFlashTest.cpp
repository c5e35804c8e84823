// Show flash: flashing cells on the canvas swap ink and paper at each tick of
// the flash timer, at every zoom; the previews (what Export Image writes and
// the frame strip shows) keep the first phase.
#include "support/EditorFixture.h"

namespace {

class ShowFlash : public EditorFixture {
protected:
    const Rgb red = paletteColour(2, false), white = paletteColour(7, false),
              black = paletteColour(0, false);

    // A 16 x 8 graphic: cell 0 flashes red ink on white paper, cell 1 is
    // black on white; pixel (0, 0) and (8, 0) set.
    void flashingGraphic() {
        newGraphic(16, 8);
        plane().cellAttribute(0, 0) = 0x80 | (7 << 3) | 2;
        plane().setPixel(0, 0, 1);
        plane().setPixel(8, 0, 1);
        refreshPreviews();
    }
    // The canvas colour of graphic pixel (x, y), in the middle of its block.
    Rgb canvas(int x, int y) {
        const int f = kZoomFactors[st().settings.view.Zoom];
        e().paint(ui.surface, CanvasView{0, 0, 16 * f, 8 * f, Rect{0, 0, 16 * f, 8 * f}});
        return ui.surface.screen.get(x * f + f / 2, y * f + f / 2);
    }
};

TEST_F(ShowFlash, FlashingCellsSwapOnEveryTickAtEveryZoom) {
    for (int zoom : {0, 1, 2, 5}) {
        SCOPED_TRACE(zoom);
        settings = Settings{};
        settings.view.Zoom = zoom;
        start();
        flashingGraphic();
        EXPECT_FALSE(ui.flashTimer);
        e().flashTick();  // off: nothing changes
        EXPECT_EQ(canvas(0, 0), red);

        e().command(cmd::ShowFlash);
        EXPECT_TRUE(e().commandState(cmd::ShowFlash).checked);
        EXPECT_TRUE(ui.flashTimer);
        EXPECT_TRUE(st().settings.view.Show_flash);
        ui.invalidated.clear();
        e().flashTick();
        // Only the flashing cell is painted again, in the other phase.
        ASSERT_EQ(ui.invalidated.size(), 1u);
        const int f = kZoomFactors[zoom];
        EXPECT_EQ(ui.invalidated[0], Rect::sized(0, 0, 8 * f, 8 * f));
        EXPECT_EQ(canvas(0, 0), white);
        EXPECT_EQ(canvas(1, 0), red);
        EXPECT_EQ(canvas(8, 0), black);  // no flash bit: as it is
        EXPECT_EQ(canvas(9, 0), white);
        // The previews keep the first phase.
        EXPECT_EQ(stripColour(0, 0), red);
        EXPECT_EQ(plane().cellAttribute(0, 0), 0x80 | (7 << 3) | 2);

        e().flashTick();
        EXPECT_EQ(canvas(0, 0), red);
        e().flashTick();
        EXPECT_EQ(canvas(0, 0), white);
        e().command(cmd::ShowFlash);  // off: back to the first phase at once
        EXPECT_FALSE(ui.flashTimer);
        EXPECT_FALSE(e().commandState(cmd::ShowFlash).checked);
        EXPECT_EQ(canvas(0, 0), red);
    }
}

TEST_F(ShowFlash, TheSettingStartsTheTimerAndTheMaskViewShowsNoFlash) {
    settings.view.Show_flash = true;
    start();
    EXPECT_TRUE(ui.flashTimer);
    EXPECT_TRUE(e().commandState(cmd::ShowFlash).checked);
    flashingGraphic();
    e().command(cmd::UseMask);
    e().command(cmd::ViewMask);
    const Rgb maskView = canvas(0, 0);
    e().flashTick();
    EXPECT_EQ(canvas(0, 0), maskView);
    e().command(cmd::ViewMask);
    EXPECT_EQ(canvas(0, 0), white);  // second phase, as the tick left it
}

}  // namespace
