// The canvas's inputs over a frame paint what the frame changed that way
// would paint: the second flash phase as the frame with ink and paper of its
// flashing cells exchanged, an overlay as the frame with the overlay's cells
// put in its place.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "canvas/Palette.h"
#include "canvas/Render.h"
#include "support/FakeUi.h"

namespace {

// 24 x 16 with a pattern of ink, two flashing cells (one bright) and a
// bright one that does not flash; with a mask of its own pattern.
Layer patterned() {
    Layer l;
    l.init(24, 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 24; ++x) l.setPixel(x, y, (3 * x + y) % 4 == 0);
    l.cellAttribute(0, 0) = 0x80 | (2 << 3) | 5;
    l.cellAttribute(2, 1) = 0xC0 | (7 << 3) | 1;
    l.cellAttribute(1, 1) = 0x40 | 4;
    l.mask = makeLayer(24, 16);
    for (int x = 0; x < 24; ++x) l.mask->setPixel(x, (5 * x) % 16, 1);
    return l;
}

Layer copyOf(const Layer& frame) {
    Layer l;
    l.init(frame.width, frame.height);
    l.cells = frame.cells;
    l.mask = makeLayer(frame.width, frame.height);
    l.mask->cells = frame.mask->cells;
    return l;
}

Pixmap painted(const Layer& frame, const RenderView& shown, int zoomIndex, bool maskView) {
    const int f = zoomFactor(zoomIndex);
    ScreenSurface surface;
    surface.screen = Pixmap(frame.width * f, frame.height * f);
    BlockView blocks;
    blocks.zoomIndex = zoomIndex;
    blocks.maskView = maskView;
    paintPixelBlocks(surface, frame, shown, blocks, Rect{0, 0, frame.width * f, frame.height * f});
    return surface.screen;
}

bool samePicture(const Pixmap& a, const Pixmap& b) {
    return a.width() == b.width() && a.height() == b.height() &&
           std::memcmp(a.data(), b.data(), static_cast<size_t>(a.width()) * a.height() * 3) == 0;
}

// Every zoom path of the blocks (without and with grid lines), in both views,
// with and without a zone across the cells the inputs change.
template <typename Check>
void forEachView(Check check) {
    for (const int zoomIndex : {0, 2, 5})
        for (const bool maskView : {false, true})
            for (const bool zone : {false, true}) {
                SCOPED_TRACE("zoom " + std::to_string(zoomIndex) + (maskView ? ", mask" : "") +
                             (zone ? ", zone" : ""));
                RenderView shown;
                if (zone) shown.zone = ZoneHighlight{true, Rect{5, 3, 19, 12}};
                check(shown, zoomIndex, maskView);
            }
}

TEST(RenderView, TheSecondFlashPhaseIsTheFrameWithFlashingInkAndPaperExchanged) {
    const Layer frame = patterned();
    Layer swapped = copyOf(frame);
    for (int row = 0; row < frame.heightChars; ++row)
        for (int col = 0; col < frame.widthChars; ++col) {
            uint8_t& a = swapped.cellAttribute(col, row);
            if (a & 0x80) a = static_cast<uint8_t>((a & 0xC0) | ((a & 7) << 3) | ((a >> 3) & 7));
        }
    forEachView([&](RenderView shown, int zoomIndex, bool maskView) {
        const Pixmap firstPhase = painted(frame, shown, zoomIndex, maskView);
        const Pixmap want = painted(swapped, shown, zoomIndex, maskView);
        shown.flashSwapped = true;
        EXPECT_TRUE(samePicture(painted(frame, shown, zoomIndex, maskView), want));
        // The mask view shows no attributes, so no phase.
        EXPECT_EQ(samePicture(firstPhase, want), maskView);
    });
}

TEST(RenderView, AnOverlayShowsItsCellsInPlaceOfTheFrames) {
    const Layer frame = patterned();
    // The overlay differs from the frame in every byte of both planes.
    Layer overlay = copyOf(frame);
    for (uint8_t& b : overlay.cells) b = static_cast<uint8_t>(b ^ 0x5A);
    for (uint8_t& b : overlay.mask->cells) b = static_cast<uint8_t>(~b);
    const Rect cells{1, 0, 3, 2};
    Layer combined = copyOf(frame);
    for (int row = cells.y0; row < cells.y1; ++row)
        for (int col = cells.x0; col < cells.x1; ++col) {
            std::memcpy(combined.cell(col, row), overlay.cell(col, row), kCellBytes);
            std::memcpy(combined.mask->cell(col, row), overlay.mask->cell(col, row), kCellBytes);
        }
    forEachView([&](RenderView shown, int zoomIndex, bool maskView) {
        const Pixmap want = painted(combined, shown, zoomIndex, maskView);
        shown.overlay = &overlay;
        shown.overlayCells = cells;
        EXPECT_TRUE(samePicture(painted(frame, shown, zoomIndex, maskView), want));
    });
}

}  // namespace
