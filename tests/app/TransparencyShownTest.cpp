// With Use mask on, the masked-off pixels (paper where the mask lets the
// background through) show the grey checker of transparency on the canvas
// and in the frame strip, as the Import preview shows them; never the paper
// colour, which would hide a mask that lets too much or too little through.
#include "../files/FileTestSupport.h"
#include "canvas/Render.h"
#include "support/EditorFixture.h"

namespace {

bool isChecker(Rgb c) {
    return c.r == c.g && c.g == c.b && (c.r == 204 || c.r == 153);
}

class TransparencyShown : public EditorFixture {
protected:
    // The first masked-off pixel of frame (default: the one on show).
    std::pair<int, int> maskedOffPixel(const Layer* of = nullptr) {
        const Layer& frame = of ? *of : *st().currentLayer;
        for (int y = 0; y < frame.height; ++y)
            for (int x = 0; x < frame.width; ++x)
                if (maskedOff(frame, x, y)) return {x, y};
        ADD_FAILURE() << "no masked-off pixel";
        return {0, 0};
    }
    Rgb canvasAt(int x, int y) {
        const int f = kZoomFactors[st().settings.view.Zoom];
        return ui.surface.screen.get(x * f + f / 2, y * f + f / 2);
    }
};

TEST_F(TransparencyShown, OnTheCanvasAndInTheStripWithUseMask) {
    e().openCommandLine({filetest::shipFixturePath()});
    ASSERT_EQ(st().documentCount, 1);
    if (st().useMask) e().command(cmd::UseMask);
    ASSERT_FALSE(st().useMask);
    const std::vector<uint8_t> cells = st().currentLayer->cells;
    const std::vector<uint8_t> maskCells = st().currentLayer->mask->cells;
    const auto [x, y] = maskedOffPixel();
    const Rgb paper = pixelColour(*st().currentLayer, false, ZoneHighlight{}, x, y);
    for (int zoom : {1, 5}) {  // from the previews, and as blocks
        SCOPED_TRACE(zoom);
        e().command(cmd::ZoomFirst + zoom);
        EXPECT_EQ(canvasAt(x, y), paper);

        e().command(cmd::UseMask);
        ASSERT_TRUE(st().useMask);
        EXPECT_TRUE(isChecker(canvasAt(x, y)));
        const int s = ui.strip.scale;
        for (int frame : {0, 1}) {  // the frame on show, and another
            ASSERT_GT(ui.strip.pictures.size(), static_cast<size_t>(frame));
            const auto [fx, fy] = maskedOffPixel(st().currentDocument->frame(frame + 1));
            EXPECT_TRUE(isChecker(ui.strip.pictures[frame]->get(fx * s, fy * s))) << frame;
        }
        // The mask view shows the planes as ever.
        e().command(cmd::ViewMask);
        EXPECT_FALSE(isChecker(canvasAt(x, y)));
        e().command(cmd::ViewMask);
        e().command(cmd::UseMask);
        EXPECT_EQ(canvasAt(x, y), paper);
        EXPECT_FALSE(isChecker(ui.strip.pictures[0]->get(x * s, y * s)));
    }
    // Nothing of it reached the graphic's planes.
    EXPECT_EQ(st().currentLayer->cells, cells);
    EXPECT_EQ(st().currentLayer->mask->cells, maskCells);
}

}  // namespace
