// The rectangle shared by zones, highlights, copied areas and damaged areas.
#include <gtest/gtest.h>

#include "model/Rect.h"

namespace {

TEST(Rect, MergedClippedAndContains) {
    const Rect a{2, 3, 10, 8}, b{8, 1, 12, 4}, none{};
    EXPECT_EQ(a.merged(b), (Rect{2, 1, 12, 8}));
    EXPECT_EQ(a.merged(none), a);  // an empty rectangle adds nothing
    EXPECT_EQ(none.merged(b), b);
    EXPECT_EQ(a.clipped(b), (Rect{8, 3, 10, 4}));
    EXPECT_TRUE(a.clipped(Rect{20, 20, 30, 30}).empty());
    EXPECT_TRUE(a.contains(2, 3));
    EXPECT_FALSE(a.contains(10, 3));  // the end is exclusive
    EXPECT_FALSE(none.contains(0, 0));
}

TEST(Rect, CellsOfPixelsRoundOutwards) {
    struct Case {
        Rect pixels, cells;
    } cases[] = {
        {{0, 0, 8, 8}, {0, 0, 1, 1}},  {{7, 7, 9, 9}, {0, 0, 2, 2}}, {{8, 16, 9, 17}, {1, 2, 2, 3}},
        {{3, 2, 11, 6}, {0, 0, 2, 1}}, {{5, 5, 5, 9}, {0, 0, 0, 0}},  // empty: no cells
    };
    for (const Case& c : cases) EXPECT_EQ(c.pixels.cells(), c.cells) << c.pixels.x0;
    EXPECT_EQ((Rect{1, 2, 3, 4}.cellPixels()), (Rect{8, 16, 24, 32}));
    EXPECT_EQ((Rect{1, 2, 3, 4}.scaled(12)), (Rect{12, 24, 36, 48}));
}

}  // namespace
