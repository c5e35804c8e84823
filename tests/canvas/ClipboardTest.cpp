// The clipboard's copy and paste on plain Layers.
#include <gtest/gtest.h>

#include "canvas/Clipboard.h"
#include "support/Pictures.h"

namespace {

// A graphic whose cell (c, r) holds attribute 100 + c + 10 r and whose pixels
// form a checkerboard, so every copied pixel and byte can be traced.
Layer sourceGraphic(int w, int h) {
    Layer l = blankPlane(w, h);
    for (int r = 0; r < l.heightChars; ++r)
        for (int c = 0; c < l.widthChars; ++c)
            l.cellAttribute(c, r) = static_cast<uint8_t>(100 + c + 10 * r);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) l.setPixel(x, y, (x + y) % 2);
    return l;
}

TEST(Clipboard, CopyStartsAtTheCellBoundaryAndKeepsTheZoneOffsets) {
    const Layer g = sourceGraphic(32, 24);
    Clipboard clip;
    EXPECT_FALSE(clip.valid());
    clip.copy(g, g, Rect{3, 2, 11, 6}, false);  // zone (3, 2) to (10, 5) inclusive
    ASSERT_TRUE(clip.valid());
    EXPECT_EQ(clip.layer().width, 11);
    EXPECT_EQ(clip.layer().height, 6);
    EXPECT_EQ(clip.xOffset(), 3);
    EXPECT_EQ(clip.yOffset(), 2);
    EXPECT_EQ(clip.patternWidth(), 8);
    EXPECT_EQ(clip.patternHeight(), 4);
    EXPECT_EQ(clip.layer().widthChars, 2);
    EXPECT_EQ(clip.layer().heightChars, 1);
    EXPECT_EQ(clip.layer().cellAttribute(0, 0), 100);
    EXPECT_EQ(clip.layer().cellAttribute(1, 0), 101);
    EXPECT_TRUE(clip.layer().previews[0] == nullptr);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 11; ++x) {
            const bool inZone = x >= 3 && y >= 2;
            EXPECT_EQ(clip.layer().pixel(x, y), inZone ? g.pixel(x, y) : 0) << x << "," << y;
        }
    // The pattern reads the zone from its own top-left pixel.
    EXPECT_EQ(clip.patternPixel(0, 0), g.pixel(3, 2));
    EXPECT_EQ(clip.patternPixel(1, 0), g.pixel(4, 2));
}

TEST(Clipboard, PasteBringsAttributesOnlyWithTheCopiedAlignment) {
    const Layer g = sourceGraphic(32, 24);
    Clipboard clip;
    clip.copy(g, g, Rect{3, 2, 11, 6}, false);
    struct Case {
        int x, y;
        bool attributes;
        Rect changed;
    } cases[] = {
        {19, 10, true, {2, 1, 4, 2}},   // 19 mod 8 = 3, 10 mod 8 = 2
        {20, 10, false, {2, 1, 4, 2}},  // one pixel off: pixels only
        {19, 11, false, {2, 1, 4, 2}},
        {3, 2, true, {0, 0, 2, 1}},  // back where it came from
    };
    for (const Case& c : cases) {
        Layer target = blankPlane(32, 24);
        // Set pixels under the block show that the paste is opaque.
        for (int y = 0; y < 24; ++y)
            for (int x = 0; x < 32; ++x) target.setPixel(x, y, 1);
        const Rect changed = clip.paste(target, target, c.x, c.y, true);
        for (int j = 0; j < 4; ++j)
            for (int i = 0; i < 8; ++i)
                EXPECT_EQ(target.pixel(c.x + i, c.y + j), g.pixel(3 + i, 2 + j))
                    << c.x << "," << c.y << " at " << i << "," << j;
        EXPECT_EQ(target.pixel(c.x + 8, c.y), 1);  // just right of the block
        EXPECT_EQ(target.pixel(c.x - 1, c.y), 1);
        const int cx = c.x / 8, cy = c.y / 8;
        EXPECT_EQ(target.cellAttribute(cx, cy), c.attributes ? 100 : 56) << c.x << "," << c.y;
        EXPECT_EQ(target.cellAttribute(cx + 1, cy), c.attributes ? 101 : 56) << c.x << "," << c.y;
        EXPECT_EQ(target.cellAttribute(cx + 2, cy), 56);
        EXPECT_EQ(changed, c.changed);
    }
}

TEST(Clipboard, PasteIsCutAtTheRightAndBottomEdges) {
    Layer source = blankPlane(256, 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) source.setPixel(x, y, 1);
    source.cellAttribute(0, 0) = 7;
    source.cellAttribute(1, 0) = 8;
    Clipboard clip;
    clip.copy(source, source, Rect{0, 0, 16, 16}, false);
    ASSERT_EQ(clip.xOffset(), 0);

    Layer target = blankPlane(256, 16);
    const Rect changed = clip.paste(target, target, 250, 0, true);
    for (int x = 0; x < 256; ++x) EXPECT_EQ(target.pixel(x, 5), x >= 250 ? 1 : 0) << x;
    // Cell-aligned row, but 250 mod 8 = 2: no attributes.
    EXPECT_EQ(target.cellAttribute(31, 0), 56);
    EXPECT_EQ(changed.x0, 31);
    EXPECT_EQ(changed.x1, 32);

    // Aligned at the last cell: only the first copied cell's attributes fit,
    // and only the rows that fit.
    Layer low = blankPlane(256, 12);
    clip.paste(low, low, 248, 8, true);
    EXPECT_EQ(low.cellAttribute(31, 1), 7);
    EXPECT_EQ(low.pixel(255, 11), 1);
    EXPECT_EQ(low.pixel(247, 11), 0);
}

TEST(Clipboard, MaskPixelsNeverBringAttributes) {
    Layer graphic = sourceGraphic(16, 16);
    Layer mask = blankPlane(16, 16);
    mask.setPixel(0, 0, 1);
    Clipboard clip;
    clip.copy(mask, graphic, Rect{0, 0, 16, 16}, true);
    EXPECT_TRUE(clip.fromMask());
    EXPECT_EQ(clip.layer().cellAttribute(1, 1), 111);  // kept from the graphic plane

    Layer target = blankPlane(16, 16);
    clip.paste(target, target, 0, 0, true);
    EXPECT_EQ(target.pixel(0, 0), 1);
    EXPECT_EQ(target.pixel(1, 0), 0);
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 2; ++c) EXPECT_EQ(target.cellAttribute(c, r), 56);

    // Graphic pixels pasted into a mask plane while it is viewed: the caller
    // forbids attributes, which then stay in the graphic plane untouched.
    Clipboard fromGraphic;
    fromGraphic.copy(graphic, graphic, Rect{0, 0, 8, 8}, false);
    Layer targetGraphic = blankPlane(16, 16), targetMask = blankPlane(16, 16);
    fromGraphic.paste(targetMask, targetGraphic, 0, 0, false);
    EXPECT_EQ(targetMask.pixel(1, 0), 1);
    EXPECT_EQ(targetGraphic.pixel(1, 0), 0);
    EXPECT_EQ(targetGraphic.cellAttribute(0, 0), 56);
}

TEST(Clipboard, EachCopyReplacesThePrevious) {
    const Layer g = sourceGraphic(32, 24);
    Clipboard clip;
    clip.copy(g, g, Rect{3, 2, 11, 6}, false);
    clip.copy(g, g, Rect{16, 8, 18, 9}, false);
    EXPECT_EQ(clip.layer().width, 2);
    EXPECT_EQ(clip.layer().height, 1);
    EXPECT_EQ(clip.xOffset(), 0);
    EXPECT_EQ(clip.yOffset(), 0);
    EXPECT_EQ(clip.layer().cellAttribute(0, 0), 112);
}

}  // namespace
