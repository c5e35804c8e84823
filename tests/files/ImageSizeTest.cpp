// The size of an imported picture: the rule that scales it into 256 x 192,
// and the graphic that an unscaled picture becomes.
#include <gtest/gtest.h>

#include <climits>

#include "files/ImageFit.h"
#include "support/Pictures.h"

namespace {

TEST(ImageFit, SizeRuleKeepsProportionsWithin256x192) {
    struct Case {
        int w, h, fw, fh;
        bool rescale;
    };
    const Case cases[] = {
        {512, 384, 256, 192, true},
        {1000, 300, 256, 76, true},
        {300, 600, 96, 192, true},
        {200, 150, 200, 150, false},
        {256, 192, 256, 192, false},
        {257, 100, 256, 99, true},
        {400, 400, 192, 192, true},
        {1000, 2, 256, 0, true},
        // Sides a decoder may report whose product with 256 or 192 is beyond
        // an int: the rule still works them out exactly.
        {INT_MAX, INT_MAX, 192, 192, true},
        {INT_MAX, 1000, 256, 0, true},
        {300, INT_MAX, 0, 192, true},
        {20000000, 10000000, 256, 128, true},
    };
    for (const Case& c : cases) {
        const FittedSize got = fittedSize(c.w, c.h);
        EXPECT_EQ(got.width, c.fw) << c.w << "x" << c.h;
        EXPECT_EQ(got.height, c.fh) << c.w << "x" << c.h;
        EXPECT_EQ(got.rescale, c.rescale) << c.w << "x" << c.h;
    }
}

TEST(ImageFit, ImportedGraphicHasThePicturesSizeAndCells) {
    const auto layer = importImage(uniformImage(200, 150, {255, 255, 255}));
    EXPECT_EQ(layer->width, 200);
    EXPECT_EQ(layer->height, 150);
    EXPECT_EQ(layer->widthChars, 25);
    EXPECT_EQ(layer->heightChars, 19);
    for (int row = 0; row < 19; ++row)
        for (int column = 0; column < 25; ++column)
            ASSERT_EQ(layer->cellAttribute(column, row), 71);
}

}  // namespace
