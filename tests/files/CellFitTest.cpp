// Fitting the cells of a picture to Spectrum colours: the fitting palette,
// the order the samples are visited in, and the colours and pixels each kind
// of cell comes out with.
#include <gtest/gtest.h>

#include <random>

#include "files/ImageFit.h"
#include "support/Pictures.h"

namespace {

TEST(ImageFit, PaletteFollowsTheSpectrumColourBits) {
    EXPECT_EQ(kFitPalette[0], (FitColour{28, 28, 28}));
    EXPECT_EQ(kFitPalette[1], (FitColour{28, 28, 200}));   // blue
    EXPECT_EQ(kFitPalette[2], (FitColour{200, 28, 28}));   // red
    EXPECT_EQ(kFitPalette[4], (FitColour{28, 200, 28}));   // green
    EXPECT_EQ(kFitPalette[6], (FitColour{200, 200, 28}));  // yellow
    EXPECT_EQ(kFitPalette[8], (FitColour{28, 28, 28}));
    EXPECT_EQ(kFitPalette[11], (FitColour{248, 28, 248}));
    EXPECT_EQ(kFitPalette[15], (FitColour{248, 248, 248}));
}

TEST(ImageFit, SamplesVisitQuartersThenBlocksThenPixels) {
    const std::pair<int, std::pair<int, int>> cases[] = {
        {0, {0, 0}},  {1, {1, 0}},  {2, {0, 1}},  {3, {1, 1}},  // first block
        {4, {2, 0}},  {8, {0, 2}},  {12, {2, 2}},               // blocks of the first quarter
        {16, {4, 0}}, {32, {0, 4}}, {48, {4, 4}},               // quarters
        {63, {7, 7}}, {45, {3, 6}},
    };
    for (const auto& [p, xy] : cases) {
        EXPECT_EQ(sampleOffsetX(p), xy.first) << "sample " << p;
        EXPECT_EQ(sampleOffsetY(p), xy.second) << "sample " << p;
    }
    bool seen[64] = {};
    for (int p = 0; p < 64; ++p) seen[sampleOffsetY(p) * 8 + sampleOffsetX(p)] = true;
    for (bool s : seen) EXPECT_TRUE(s);
}

TEST(ImageFit, PureBlackCellIsBlackOnBlack) {
    const auto layer = importImage(uniformImage(8, 8, {0, 0, 0}));
    EXPECT_EQ(layer->cellAttribute(0, 0), 0);
    EXPECT_EQ(countSet(*layer, 0, 0, 8, 8), 0);
}

TEST(ImageFit, PureWhiteCellIsBrightWhiteInkOnBlack) {
    const auto layer = importImage(uniformImage(8, 8, {255, 255, 255}));
    EXPECT_EQ(layer->cellAttribute(0, 0), 71);
    EXPECT_EQ(countSet(*layer, 0, 0, 8, 8), 64);
}

TEST(ImageFit, TwoColourCellSetsExactlyTheInkColouredPixels) {
    // Cell (1, 1) of a 16x16 picture: red and yellow in an irregular pattern;
    // the other cells stay plain blue.
    auto yellowAt = [](int x, int y) { return (x * 3 + y * 5 + x * y) % 7 < 3; };
    const auto layer = importImage(rgbImage(16, 16, [&](int x, int y) {
        if (x < 8 || y < 8) return Rgb{20, 30, 190};
        return yellowAt(x, y) ? Rgb{210, 205, 10} : Rgb{190, 0, 35};
    }));
    EXPECT_EQ(layer->cellAttribute(1, 1), 6 + 8 * 2);  // paper red, ink yellow
    for (int y = 8; y < 16; ++y)
        for (int x = 8; x < 16; ++x)
            EXPECT_EQ(layer->pixel(x, y), yellowAt(x, y) ? 1 : 0) << x << "," << y;
    // A cell of one colour pairs it with black: blue ink everywhere on black.
    EXPECT_EQ(layer->cellAttribute(0, 0), 1);
    EXPECT_EQ(countSet(*layer, 0, 0, 8, 8), 64);
}

TEST(ImageFit, BrightCellsNeedMostNonBlackPixelsBright) {
    // Bright red everywhere but the first 16 samples (the top-left quarter),
    // which are normal red: 48 of 64 nearest a bright colour, so bright.
    const auto bright = importImage(rgbImage(8, 8, [](int x, int y) {
        return x < 4 && y < 4 ? Rgb{200, 28, 28} : Rgb{250, 28, 28};
    }));
    EXPECT_EQ(bright->cellAttribute(0, 0) & 64, 64);
    // Black pixels do not count: 40 black, 10 bright red, 14 normal red is
    // not bright (10 is not more than half of 24).
    const auto normal = importImage(rgbImage(8, 8, [](int x, int y) {
        const int i = y * 8 + x;
        return i < 40 ? Rgb{0, 0, 0} : i < 50 ? Rgb{250, 28, 28} : Rgb{200, 28, 28};
    }));
    EXPECT_EQ(normal->cellAttribute(0, 0) & 64, 0);
}

TEST(ImageFit, FarGreyInheritsThePreviousPixelsColour) {
    // (114, 114, 114) lies 22188 from every colour of the normal cube and
    // farther from the bright ones: no nearest colour, so each such pixel
    // takes the one before it. After a blue first pixel the whole cell counts
    // as blue; its error sum is huge, so it is mixed: blue with yellow, whose
    // blend matches the cell's sum (31 yellow pixels; 32 is as good, the
    // first wins). Had the grey pixels counted as black, black and white
    // would have been chosen.
    const auto blue = importImage(rgbImage(8, 8, [](int x, int y) {
        return x == 0 && y == 0 ? Rgb{28, 28, 200} : Rgb{114, 114, 114};
    }));
    EXPECT_EQ(blue->cellAttribute(0, 0), 6 + 8 * 1);
    EXPECT_EQ(countSet(*blue, 0, 0, 8, 8), 31);

    // Without the blue pixel the first pixel keeps 0 (black), and so do the
    // rest: black mixed with white, 32 of each exactly.
    const auto grey = importImage(uniformImage(8, 8, {114, 114, 114}));
    EXPECT_EQ(grey->cellAttribute(0, 0), 7);
    EXPECT_EQ(countSet(*grey, 0, 0, 8, 8), 32);
}

TEST(ImageFit, PartialLastCellsRepeatThePixelsReadBeforeThem) {
    // 8x6: the cell's two missing lines. Every picture line is a different
    // colour; the bottom two lines of the cell must come out as the picture
    // would if it had those lines copied from the samples read just before.
    const ColourAt colour = [](int x, int y) {
        static const Rgb lines[6] = {{250, 28, 28},  {28, 250, 28},  {28, 28, 250},
                                     {250, 250, 28}, {28, 250, 250}, {250, 28, 250}};
        return x < 4 ? lines[y] : Rgb{28, 28, 28};
    };
    const auto cut = importImage(rgbImage(8, 6, colour));
    EXPECT_EQ(cut->height, 6);
    // The same cell with the missing samples filled in by hand.
    Rgb full[8][8];
    Rgb last{};
    for (int p = 0; p < 64; ++p) {
        const int x = sampleOffsetX(p), y = sampleOffsetY(p);
        if (y < 6) last = colour(x, y);
        full[y][x] = last;
    }
    EXPECT_EQ(full[6][0], colour(3, 5));  // sample 40 follows sample 39 at (3, 5)
    const auto whole = importImage(rgbImage(8, 8, [&](int x, int y) { return full[y][x]; }));
    EXPECT_EQ(cut->cells, whole->cells);
}

// The import's bytes for pictures of every kind of cell (noise, smooth
// ramps, ramps with grain, two colours mixed in varying shares, a partial
// last cell), kept as digests: whatever makes the fitting faster must keep
// every byte the import has always given.
uint64_t digest(const std::vector<uint8_t>& bytes) {
    uint64_t h = 1469598103934665603ull;
    for (const uint8_t b : bytes) h = (h ^ b) * 1099511628211ull;
    return h;
}

TEST(ImageFit, ImportKeepsItsBytes) {
    std::mt19937 random(2026);
    const auto noise = [&](int spread) {
        return static_cast<int>(random() % (2 * spread + 1)) - spread;
    };
    const auto ink = [&](int share) { return static_cast<int>(random() % 64) < share; };
    const auto channel = [](int v) { return static_cast<uint8_t>(std::clamp(v, 0, 255)); };
    struct Case {
        const char* name;
        int w, h;
        ColourAt colour;
        uint64_t expected;
    };
    const Case cases[] = {
        {"noise", 256, 192,
         [&](int, int) {
             return Rgb{static_cast<uint8_t>(random()), static_cast<uint8_t>(random()),
                        static_cast<uint8_t>(random())};
         },
         0xf330aad9a72f784dull},
        {"ramps", 256, 192,
         [&](int x, int y) {
             return Rgb{channel(x), channel(y * 255 / 191), channel((x + 2 * y) / 3)};
         },
         0x967c1a6a449ab5feull},
        {"grainy ramps", 256, 192,
         [&](int x, int y) {
             return Rgb{channel(255 - x + noise(12)), channel(x / 2 + y + noise(12)),
                        channel(y + noise(30))};
         },
         0xbbc5628d84661a30ull},
        {"two colours mixed", 256, 192,
         [&](int x, int y) {
             const int share = ((x / 8) * 7 + (y / 8) * 5) % 65;
             const bool bright = (x / 8 + y / 8) % 2;
             const FitColour& c =
                 kFitPalette[(ink(share) ? 1 + (x / 8 + y / 8 * 3) % 7 : 0) + 8 * bright];
             const int grain = x / 8 % 3 ? 5 : 40;
             return Rgb{channel(c[0] + noise(grain)), channel(c[1] + noise(grain)),
                        channel(c[2] + noise(grain))};
         },
         0xdf7fab0aa6b2576ull},
        {"partial cells", 37, 21,
         [&](int x, int y) {
             return Rgb{channel(x * 7 + noise(20)), channel(y * 12), channel(128 + noise(60))};
         },
         0xa687e120a6f1fd6full},
    };
    for (const Case& c : cases) {
        const auto fitted = importImage(rgbImage(c.w, c.h, c.colour));
        EXPECT_EQ(digest(fitted->cells), c.expected) << c.name;
    }
}

}  // namespace
