/*
 * Checks how a layer lays out its cells and how a document's frames own one another. Cells are
 * stored row by row, nine bytes each: eight pixel rows, then the attribute. Each test builds its
 * own objects, so none depends on another.
 */
#include "model/Layer.h"

#include <gtest/gtest.h>

#include "model/Document.h"

namespace {

TEST(Layer, SizesAndBlankCells) {
    struct Case {
        int w, h, wantW, wantH, cols, rows;
    } cases[] = {
        {20, 10, 20, 10, 3, 2},
        {300, 200, 256, 192, 32, 24},
        {1, 1, 1, 1, 1, 1},
    };
    // Sizes are capped at 256 by 192, and cells round up: 20 by 10 pixels need 3 columns and 2
    // rows, so 54 bytes.
    for (const auto& c : cases) {
        Layer l;
        l.init(c.w, c.h);
        EXPECT_EQ(l.width, c.wantW);
        EXPECT_EQ(l.height, c.wantH);
        EXPECT_EQ(l.widthChars, c.cols);
        EXPECT_EQ(l.heightChars, c.rows);
        EXPECT_EQ(l.cells.size(), size_t(c.cols * c.rows * 9));
        for (const auto& p : l.previews) EXPECT_FALSE(p);  // drawn only by the editor
        for (int r = 0; r < c.rows; ++r)
            for (int col = 0; col < c.cols; ++col) EXPECT_EQ(l.cellAttribute(col, r), 56);
    }
}

TEST(Layer, PixelAddressing) {
    Layer l;
    l.init(24, 16);
    l.setPixel(0, 0, 1);
    EXPECT_EQ(l.cells[0], 0x80);
    l.setPixel(9, 3, 1);  // cell 1, row 3, bit 6
    EXPECT_EQ(l.cells[1 * 9 + 3], 0x40);
    EXPECT_EQ(l.pixel(9, 3), 1);
    l.setPixel(23, 15, 1);  // last cell (2, 1), row 7, bit 0
    EXPECT_EQ(l.cells[(1 * 3 + 2) * 9 + 7], 0x01);
    l.setPixel(9, 3, 0);
    // Index 12 is the byte set above, 1 * 9 + 3.
    EXPECT_EQ(l.cells[12], 0);
    l.attributeAt(9, 3) = 71;
    EXPECT_EQ(l.cells[1 * 9 + 8], 71);
}

TEST(Document, NewGraphicWithMask) {
    Document d(16, 16, true, 7);
    EXPECT_EQ(d.name, "NEW07");
    EXPECT_EQ(d.layerCount, 2);
    EXPECT_EQ(d.frameCount, 1);
    EXPECT_EQ(d.path, "");
    EXPECT_EQ(d.modified, 0);
    ASSERT_TRUE(d.firstFrame->mask);
    EXPECT_EQ(d.firstFrame->mask->width, 16);
    EXPECT_EQ(newGraphicName(0), "NEW00");
    EXPECT_EQ(newGraphicName(99), "NEW99");
}

TEST(Layer, ReleaseTakesTheRestOfTheChain) {
    Document d(8, 8, true, 1);
    d.firstFrame->next = makeLayer(8, 8);
    d.firstFrame->next->next = makeLayer(8, 8);
    // Frames count from 1, and a number past the end gives null.
    EXPECT_EQ(d.frame(3), d.firstFrame->next->next.get());
    EXPECT_EQ(d.frame(4), nullptr);
    // A frame whose next was emptied goes alone.
    std::unique_ptr<Layer> second = std::move(d.firstFrame->next);
    // Moving the third frame out leaves second->next null, so releasing second cannot take it
    // along; it becomes frame 2.
    d.firstFrame->next = std::move(second->next);
    second->release();
    EXPECT_TRUE(second->cells.empty());
    EXPECT_EQ(d.frame(2)->width, 8);
    d.firstFrame->release();
    EXPECT_FALSE(d.firstFrame->next);
    EXPECT_FALSE(d.firstFrame->mask);
}

}  // namespace
