// The dither of mixed cells: how distributeInk shares ink pixels out among
// four parts, and the three levels it gives a uniform grey cell.
#include <gtest/gtest.h>

#include <cstdint>

#include "files/ImageFit.h"
#include "support/Pictures.h"

namespace {

TEST(DistributeInk, EmptyAndFullNeedNoSearch) {
    std::array<int, 12> targets{};
    targets.fill(-100000);  // nonsense targets would sway any search
    for (int size : {16, 4, 1}) {
        EXPECT_EQ(distributeInk(targets, 0, size, 0, 7), (std::array<int, 4>{0, 0, 0, 0}));
        EXPECT_EQ(distributeInk(targets, 4 * size, size, 0, 7),
                  (std::array<int, 4>{size, size, size, size}));
    }
}

TEST(DistributeInk, UniformGreySpreadsFromTheTopLeft) {
    std::array<int, 12> quarters;
    quarters.fill(16 * 128);
    EXPECT_EQ(distributeInk(quarters, 37, 16, 0, 7), (std::array<int, 4>{10, 9, 9, 9}));
}

TEST(DistributeInk, ALaterSplitMustBeBetterByMoreThan2000) {
    // Single pixels, one ink pixel to place. Pixels 1 and 2 are paper-black;
    // pixel 0 is mid grey and pixel 3 one step lighter. Putting the ink on
    // pixel 3 instead of 0 saves 1032 per step of lightness.
    auto targets = [](int lighter) {
        std::array<int, 12> t{};
        for (int ch = 0; ch < 3; ++ch) {
            t[ch * 4 + 0] = 114;
            t[ch * 4 + 1] = 28;
            t[ch * 4 + 2] = 28;
            t[ch * 4 + 3] = 114 + lighter;
        }
        return t;
    };
    EXPECT_EQ(distributeInk(targets(1), 1, 1, 0, 7), (std::array<int, 4>{1, 0, 0, 0}));
    EXPECT_EQ(distributeInk(targets(2), 1, 1, 0, 7), (std::array<int, 4>{0, 0, 0, 1}));
}

TEST(DistributeInk, CountsAlwaysAddUpAndFitTheParts) {
    uint32_t seed = 12345;
    auto next = [&seed] { return (seed = seed * 1103515245u + 12345u) >> 16; };
    for (int round = 0; round < 200; ++round) {
        const int size = round % 3 == 0 ? 16 : round % 3 == 1 ? 4 : 1;
        std::array<int, 12> t;
        for (int& v : t) v = static_cast<int>(next() % 256) * size;
        const int n = static_cast<int>(next() % (4 * size + 1));
        const int paper = static_cast<int>(next() % 16), ink = static_cast<int>(next() % 16);
        const auto got = distributeInk(t, n, size, paper, ink);
        int sum = 0;
        for (int a : got) {
            EXPECT_GE(a, 0);
            EXPECT_LE(a, size);
            sum += a;
        }
        EXPECT_EQ(sum, n) << "round " << round;
    }
}

TEST(ImageFit, UniformGreyIsDitheredWhiteOnBlack) {
    const auto layer = importImage(uniformImage(8, 8, {128, 128, 128}));
    EXPECT_EQ(layer->cellAttribute(0, 0), 7);
    EXPECT_EQ(countSet(*layer, 0, 0, 8, 8), 37);
    // The quarters: top-left, top-right, bottom-left, bottom-right.
    EXPECT_EQ(countSet(*layer, 0, 0, 4, 4), 10);
    EXPECT_EQ(countSet(*layer, 4, 0, 4, 4), 9);
    EXPECT_EQ(countSet(*layer, 0, 4, 4, 4), 9);
    EXPECT_EQ(countSet(*layer, 4, 4, 4, 4), 9);
    // Each level spreads evenly: no 2x2 block of a quarter is left without
    // ink nor filled while another has none.
    for (int by = 0; by < 8; by += 2)
        for (int bx = 0; bx < 8; bx += 2) {
            const int n = layer->pixel(bx, by) + layer->pixel(bx + 1, by) +
                          layer->pixel(bx, by + 1) + layer->pixel(bx + 1, by + 1);
            EXPECT_TRUE(n == 2 || n == 3) << "block at " << bx << "," << by << " has " << n;
        }
}

}  // namespace
