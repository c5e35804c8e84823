#include "anim/FrameRender.h"

#include <gtest/gtest.h>

#include "canvas/Palette.h"
#include "canvas/Render.h"

namespace {

const Rgb kBlue{0, 0, 200}, kYellow{200, 196, 0}, kWhite{200, 196, 200}, kBlack{0, 0, 0};

// A 16x8 frame: cell 0 flashes (ink blue, paper yellow), cell 1 does not
// (ink black, paper white). Pixel (1, 0) and (9, 0) are set; the mask lets
// the ground through at (0, 0), (1, 0) and (8, 0).
Layer spriteFrame() {
    Layer l;
    l.init(16, 8);
    l.cellAttribute(0, 0) = 0x80 | (6 << 3) | 1;
    l.cellAttribute(1, 0) = kBlankAttribute;
    l.setPixel(1, 0, 1);
    l.setPixel(9, 0, 1);
    l.mask = makeLayer(16, 8);
    l.mask->setPixel(0, 0, 1);
    l.mask->setPixel(1, 0, 1);
    l.mask->setPixel(8, 0, 1);
    return l;
}

TEST(FrameRenderTest, FlashSwapsInkAndPaperOnlyInFlashingCells) {
    const Layer l = spriteFrame();
    struct Case {
        int x;
        bool flashOn;
        Rgb colour;
    } cases[] = {
        {1, false, kBlue},  {2, false, kYellow}, {1, true, kYellow}, {2, true, kBlue},
        {9, false, kBlack}, {10, false, kWhite}, {9, true, kBlack},  {10, true, kWhite},
    };
    for (const Case& c : cases)
        EXPECT_EQ(animationPixel(l, MaskView::Graphic, c.flashOn, c.x, 0), c.colour)
            << c.x << " " << c.flashOn;
}

TEST(FrameRenderTest, GraphicOverGroundThroughTheMask) {
    const Layer l = spriteFrame();
    struct Case {
        int x, y;
        Rgb colour;
    } cases[] = {
        {0, 0, kGroundLight},  // mask 1, clear pixel: the ground
        {1, 0, kBlue},         // mask 1, set pixel: ink ORed over the ground
        {2, 0, kYellow},       // mask 0: the sprite's paper hides the ground
        {8, 0, kGroundLight},  // check 2 along is light again
        {9, 0, kBlack},
    };
    for (const Case& c : cases)
        EXPECT_EQ(animationPixel(l, MaskView::OverGround, false, c.x, c.y), c.colour) << c.x;
    Layer dark = spriteFrame();
    dark.mask->setPixel(4, 0, 1);
    EXPECT_EQ(animationPixel(dark, MaskView::OverGround, false, 4, 0), kGroundDark);
    EXPECT_EQ(animationPixel(l, MaskView::OverGround, false, 0, 0, kTransparentKey),
              kTransparentKey);
    // Without a mask plane nothing is transparent.
    Layer plain = spriteFrame();
    plain.mask.reset();
    EXPECT_EQ(animationPixel(plain, MaskView::OverGround, false, 0, 0, kTransparentKey), kYellow);
    EXPECT_EQ(animationPixel(plain, MaskView::Mask, false, 0, 0), kYellow);
}

TEST(FrameRenderTest, MaskViewIsTheCanvasMaskViewAndIgnoresFlash) {
    const Layer l = spriteFrame();
    for (int x = 0; x < 16; ++x)
        for (bool flashOn : {false, true})
            EXPECT_EQ(animationPixel(l, MaskView::Mask, flashOn, x, 0),
                      pixelColour(l, true, ZoneHighlight{}, x, 0))
                << x;
}

TEST(FrameRenderTest, TheTransparentKeyIsNoPaletteColour) {
    for (int i = 0; i < kPaletteSize; ++i) EXPECT_NE(kPaletteNormal[i], kTransparentKey) << i;
    EXPECT_NE(kGroundLight, kTransparentKey);
    EXPECT_NE(kGroundDark, kTransparentKey);
}

TEST(FrameRenderTest, ScaledFrameFillsSquaresAtItsPlace) {
    const Layer l = spriteFrame();
    const Pixmap p = renderFrame(l, MaskView::Graphic, false, 3);
    ASSERT_EQ(p.width(), 48);
    ASSERT_EQ(p.height(), 24);
    for (int y = 0; y < 3; ++y)
        for (int x = 3; x < 6; ++x) EXPECT_EQ(p.get(x, y), kBlue);
    EXPECT_EQ(p.get(6, 0), kYellow);
    EXPECT_EQ(p.get(2, 2), kYellow);
    // Drawn at an offset into a larger picture, clipped at its edge.
    Pixmap big(20, 10);
    renderFrame(big, 10, 2, l, MaskView::Graphic, false, 1);
    EXPECT_EQ(big.get(11, 2), kBlue);
    EXPECT_EQ(big.get(9, 2), kBlack);   // untouched
    EXPECT_EQ(big.get(19, 9), kWhite);  // pixel (9, 7), the second cell's paper
}

}  // namespace
