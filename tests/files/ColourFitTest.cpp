// The fitting methods: flat art exactly, transparency into the mask, the
// dithers' ink shares and luminance, and Spectrum fit unchanged.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <random>

#include "canvas/Palette.h"
#include "files/ColourFit.h"
#include "files/ImageFit.h"
#include "support/Pictures.h"

namespace {

const FitMethod kAllMethods[] = {FitMethod::Spectrum,       FitMethod::None,
                                 FitMethod::Ordered4,       FitMethod::Ordered8,
                                 FitMethod::FloydSteinberg, FitMethod::Atkinson};
const FitMethod kDithers[] = {FitMethod::Ordered4, FitMethod::Ordered8, FitMethod::FloydSteinberg,
                              FitMethod::Atkinson};

RgbaImage opaque(const RgbImage& image) { return opaquePicture(image); }

FitOptions with(FitMethod method) {
    FitOptions o;
    o.method = method;
    return o;
}

// How Spectrum colour index (bright * 8 + colour) looks in a pixel editor's
// palette whose channels are off, on and bright-on at these levels.
struct ArtPalette {
    const char* name;
    uint8_t off, on, brightOn;
};
const ArtPalette kArtPalettes[] = {
    {"Tilmora's own", 0, 200, 248},
    {"D7/FF", 0, 0xD7, 0xFF},
    {"CD/FF", 0, 0xCD, 0xFF},
    {"C0/FF", 0, 0xC0, 0xFF},
};

Rgb artColour(const ArtPalette& p, int index) {
    const uint8_t on = index >= 8 ? p.brightOn : p.on;
    const int c = index % 8;
    return {c & 2 ? on : p.off, c & 4 ? on : p.off, c & 1 ? on : p.off};
}

// Flat art: random pictures of two colours per cell (either brightness, one
// colour now and then) come in as drawn, whatever the method.
TEST(ColourFit, FlatArtComesInExactlyWithEveryMethod) {
    std::mt19937 random(18);
    for (const ArtPalette& palette : kArtPalettes) {
        const int w = 64, h = 48;
        std::vector<int> index(w * h);
        std::vector<uint8_t> wantAttr(48);
        for (int cell = 0; cell < 48; ++cell) {
            const int bright = static_cast<int>(random() % 2);
            const int a = static_cast<int>(random() % 8);
            const int b = random() % 4 == 0 ? a : static_cast<int>(random() % 8);
            const int cx = cell % 8, cy = cell / 8;
            for (int y = 0; y < 8; ++y)
                for (int x = 0; x < 8; ++x)
                    index[(cy * 8 + y) * w + cx * 8 + x] = (random() % 2 ? a : b) + 8 * bright;
            // The higher colour is ink, the lower paper; a cell of one colour
            // is that colour as ink on black (black alone: all paper).
            const int paper = a == b ? 0 : std::min(a, b), ink = std::max(a, b);
            wantAttr[cell] = static_cast<uint8_t>(ink + 8 * paper + (ink > 0 ? 64 * bright : 0));
        }
        const RgbImage picture =
            rgbImage(w, h, [&](int x, int y) { return artColour(palette, index[y * w + x]); });
        for (FitMethod method : kAllMethods) {
            const auto layer = fitPicture(opaque(picture), with(method), false);
            for (int cell = 0; cell < 48; ++cell) {
                const int cx = cell % 8, cy = cell / 8;
                const uint8_t attr = layer->cellAttribute(cx, cy);
                ASSERT_EQ(attr, wantAttr[cell])
                    << palette.name << " " << fitMethodWord(method) << " cell " << cell;
                for (int y = 0; y < 8; ++y)
                    for (int x = 0; x < 8; ++x) {
                        const int gx = cx * 8 + x, gy = cy * 8 + y;
                        const bool ink = index[gy * w + gx] % 8 == (attr & 7) && (attr & 7) != 0 &&
                                         (attr & 7) != ((attr >> 3) & 7);
                        ASSERT_EQ(layer->pixel(gx, gy), ink ? 1 : 0)
                            << palette.name << " " << fitMethodWord(method) << " at " << gx << ","
                            << gy;
                    }
            }
        }
    }
}

// Today's fitting, unchanged, wherever a picture is not flat art.
TEST(ColourFit, SpectrumFitGivesTodaysBytesForPicturesThatAreNotFlat) {
    std::mt19937 random(7);
    for (const auto& [w, h] : {std::pair{64, 48}, {37, 21}, {256, 192}}) {
        const RgbImage noise = rgbImage(w, h, [&](int, int) {
            return Rgb{static_cast<uint8_t>(random()), static_cast<uint8_t>(random()),
                       static_cast<uint8_t>(random())};
        });
        const auto today = importImage(noise);
        const auto now = fitPicture(opaque(noise), FitOptions{}, false);
        EXPECT_EQ(now->cells, today->cells) << w << "x" << h;
        EXPECT_FALSE(now->mask);
    }
}

double inkShare(const Layer& layer, int column, int row) {
    int set = 0;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) set += layer.pixel(column * 8 + x, row * 8 + y);
    return set / 64.0;
}

TEST(ColourFit, DithersGiveAboutHalfInkOnHalfGrey) {
    const RgbImage grey = uniformImage(64, 64, {128, 128, 128});
    for (FitMethod method : kDithers) {
        const auto layer = fitPicture(opaque(grey), with(method), false);
        for (int row = 0; row < 8; ++row)
            for (int column = 0; column < 8; ++column) {
                const double share = inkShare(*layer, column, row);
                EXPECT_GE(share, 0.4) << fitMethodWord(method) << " " << column << "," << row;
                EXPECT_LE(share, 0.6) << fitMethodWord(method) << " " << column << "," << row;
            }
    }
}

TEST(ColourFit, DithersFollowAGreyRamp) {
    const RgbImage ramp = rgbImage(256, 32, [](int x, int) {
        const auto v = static_cast<uint8_t>(x);
        return Rgb{v, v, v};
    });
    for (FitMethod method : kDithers) {
        const auto layer = fitPicture(opaque(ramp), with(method), false);
        std::vector<double> shares;
        for (int column = 0; column < 32; ++column) {
            double share = 0;
            for (int row = 0; row < 4; ++row) share += inkShare(*layer, column, row) / 4;
            if (!shares.empty()) {
                EXPECT_GE(share, shares.back()) << fitMethodWord(method) << " column " << column;
            }
            shares.push_back(share);
        }
        // From (nearly) all paper to (nearly) all ink, a step every few columns.
        EXPECT_LE(shares.front(), 0.05) << fitMethodWord(method);
        EXPECT_GE(shares.back(), 0.95) << fitMethodWord(method);
        EXPECT_GT(shares[16], shares[8]) << fitMethodWord(method);
        EXPECT_GT(shares[24], shares[16]) << fitMethodWord(method);
    }
}

double luma(double r, double g, double b) { return 0.299 * r + 0.587 * g + 0.114 * b; }

// A stand-in for a photograph: soft gradients, round shapes in colour and
// fine grain.
RgbImage photograph() {
    std::mt19937 random(1);
    return rgbImage(256, 192, [&](int x, int y) {
        const double fx = x / 256.0, fy = y / 192.0;
        const double ball = std::exp(-((fx - 0.3) * (fx - 0.3) + (fy - 0.4) * (fy - 0.4)) * 20);
        const double sky = 1 - fy;
        const double wave = 0.5 + 0.5 * std::sin(fx * 17 + fy * 5);
        const auto grain = [&] { return static_cast<double>(random() % 21) - 10; };
        const auto clamp = [](double v) {
            return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0, 255.0)));
        };
        return Rgb{clamp(200 * ball + 60 * wave + 20 + grain()),
                   clamp(120 * sky + 70 * wave * fx + grain()),
                   clamp(220 * sky * (1 - ball) + 30 + grain())};
    });
}

// The cells' average luminance, as the canvas shows them, follows the
// picture's within these errors (on 0-255): the dithers mix a cell's two
// colours to about its brightness (the error they cannot place inside a
// cell's pair of colours moves to its neighbours); Spectrum fit and No
// dithering pick colours, not mixes, and land further off.
TEST(ColourFit, EveryMethodKeepsTheCellsLuminance) {
    const RgbImage picture = photograph();
    const struct {
        FitMethod method;
        double meanError;  // over all cells
        double worstError;  // of any cell
    } cases[] = {
        {FitMethod::Spectrum, 30, 95},       {FitMethod::None, 40, 90},
        {FitMethod::Ordered4, 10, 35},       {FitMethod::Ordered8, 10, 35},
        {FitMethod::FloydSteinberg, 10, 45}, {FitMethod::Atkinson, 10, 40},
    };
    for (const auto& c : cases) {
        const auto layer = fitPicture(opaque(picture), with(c.method), false);
        double total = 0, worst = 0;
        for (int row = 0; row < 24; ++row)
            for (int column = 0; column < 32; ++column) {
                double source = 0, shown = 0;
                const uint8_t attr = layer->cellAttribute(column, row);
                const int bright = attr & 64 ? 8 : 0;
                for (int y = row * 8; y < row * 8 + 8; ++y)
                    for (int x = column * 8; x < column * 8 + 8; ++x) {
                        const Rgb s = rgbAt(picture, x, y);
                        source += luma(s.r, s.g, s.b) / 64;
                        const int index = bright + (layer->pixel(x, y) ? attr & 7 : (attr >> 3) & 7);
                        const Rgb p = kPaletteNormal[index];
                        shown += luma(p.r, p.g, p.b) / 64;
                    }
                const double error = std::abs(shown - source);
                total += error / (24 * 32);
                worst = std::max(worst, error);
            }
        EXPECT_LE(total, c.meanError) << fitMethodWord(c.method);
        EXPECT_LE(worst, c.worstError) << fitMethodWord(c.method);
    }
}

// Alpha below half and the key colour become mask 1 and paper; the rest of
// the cell is fitted from the opaque pixels alone.
TEST(ColourFit, TransparencyBecomesTheMask) {
    const Rgb red{215, 0, 0}, magenta{255, 0, 255};
    // Left cell: a red square on transparency (alpha); right cell: the same
    // on the key colour.
    const RgbaImage picture = rgbaImage(
        16, 8,
        [&](int x, int y) {
            const bool square = x % 8 >= 2 && x % 8 < 6 && y >= 2 && y < 6;
            return square ? red : x < 8 ? Rgb{0, 0, 0} : magenta;
        },
        [](int x, int y) {
            const bool square = x % 8 >= 2 && x % 8 < 6 && y >= 2 && y < 6;
            return x < 8 && !square;
        });
    FitOptions options;
    options.key = magenta;
    for (FitMethod method : kAllMethods) {
        options.method = method;
        const auto document = fitGraphic({picture}, options);
        ASSERT_EQ(document->layerCount, 2);
        const Layer& frame = *document->firstFrame;
        ASSERT_TRUE(frame.mask);
        for (int column = 0; column < 2; ++column) {
            // Red ink on white paper, as on a new graphic.
            EXPECT_EQ(frame.cellAttribute(column, 0), 2 + 8 * 7) << fitMethodWord(method);
            for (int y = 0; y < 8; ++y)
                for (int x = column * 8; x < column * 8 + 8; ++x) {
                    const bool square = x % 8 >= 2 && x % 8 < 6 && y >= 2 && y < 6;
                    EXPECT_EQ(frame.pixel(x, y), square ? 1 : 0) << x << "," << y;
                    EXPECT_EQ(frame.mask->pixel(x, y), square ? 0 : 1) << x << "," << y;
                }
        }
    }
    // Without transparency there is no mask.
    options.key = Rgb{1, 2, 3};
    const auto plain = fitGraphic({opaque(uniformImage(8, 8, red))}, options);
    EXPECT_EQ(plain->layerCount, 1);
    EXPECT_FALSE(plain->firstFrame->mask);
}

TEST(ColourFit, AdjustmentsAreIdentityAt100AndMoveColoursOtherwise) {
    const Rgb c{100, 150, 50};
    EXPECT_EQ(adjustedColour(c, FitOptions{}), c);
    FitOptions darker;
    darker.brightness = 50;
    EXPECT_EQ(adjustedColour(c, darker), (Rgb{50, 75, 25}));
    FitOptions flat;
    flat.contrast = 0;
    EXPECT_EQ(adjustedColour(c, flat), (Rgb{128, 128, 128}));
    FitOptions grey;
    grey.saturation = 0;
    const Rgb g = adjustedColour(c, grey);
    EXPECT_TRUE(g.r == g.g && g.g == g.b);
}

TEST(ColourFit, MethodWordsGoBothWays) {
    for (FitMethod method : kAllMethods)
        EXPECT_EQ(fitMethodFromWord(fitMethodWord(method)), method);
    EXPECT_FALSE(fitMethodFromWord("dither"));
}

// Masked sprites: a colour gets one bit across the graphic, so that a sprite
// routine drawing the 1 bits leaves no holes in it.
struct RoleCase {
    const char* name;
    int width, height;
    std::function<Rgb(int, int)> colour;
    std::function<bool(int, int)> clear;
    Rgb ink;  // the colour that must be 1 bits wherever it is drawn
};

TEST(ColourFit, EachColourHasOneBitAcrossTheGraphic) {
    const Rgb yellow{200, 200, 0}, white{200, 200, 200}, black{0, 0, 0};
    const RoleCase cases[] = {
        // A yellow block on transparency with one white pixel: in the cell
        // of the white pixel yellow and white meet, and white's number is
        // higher; yellow must still be ink there, as beside transparency.
        {"yellow block", 24, 8, [&](int x, int y) { return x == 12 && y == 3 ? white : yellow; },
         [](int x, int) { return x < 4 || x >= 20; }, yellow},
        // A white box with a black outline: outline cells meet transparency
        // and white, and the box's inner cells are all white.
        {"outlined box", 32, 32,
         [&](int x, int y) {
             const bool edge = x == 2 || x == 29 || y == 2 || y == 29;
             return edge ? black : white;
         },
         [](int x, int y) { return x < 2 || x > 29 || y < 2 || y > 29; }, white},
    };
    for (const RoleCase& c : cases) {
        SCOPED_TRACE(c.name);
        const RgbaImage picture = rgbaImage(c.width, c.height, c.colour, c.clear);
        for (FitMethod method : kAllMethods) {
            SCOPED_TRACE(fitMethodWord(method));
            const auto document = fitGraphic({picture}, with(method));
            const Layer& frame = *document->firstFrame;
            ASSERT_TRUE(frame.mask);
            int inkBits[2] = {0, 0};  // the colours' bits: [0] as 0, [1] as 1
            for (int y = 0; y < c.height; ++y)
                for (int x = 0; x < c.width; ++x) {
                    if (c.clear(x, y)) {
                        EXPECT_EQ(frame.pixel(x, y), 0);
                        EXPECT_EQ(frame.mask->pixel(x, y), 1);
                        continue;
                    }
                    // Flat art: every pixel shows the colour drawn.
                    const uint8_t attribute = frame.attributeAt(x, y);
                    const int shown = frame.pixel(x, y) ? attribute & 7 : (attribute >> 3) & 7;
                    const Rgb drawn = c.colour(x, y);
                    EXPECT_EQ(shown, spectrumColourOf(drawn) % 8) << x << "," << y;
                    if (drawn == c.ink) ++inkBits[frame.pixel(x, y)];
                }
            EXPECT_EQ(inkBits[0], 0);
            EXPECT_GT(inkBits[1], 0);
        }
    }
}

// Two frames: the colour's role is decided over both, so a cell of the
// second frame follows the first frame's cells.
TEST(ColourFit, ColourRolesHoldAcrossFrames) {
    const Rgb red{200, 0, 0}, cyan{0, 200, 200};
    // Frame 1: red alone beside transparency (red is ink). Frame 2: red and
    // cyan in one cell, cyan's number higher.
    const RgbaImage first =
        rgbaImage(8, 8, [&](int, int) { return red; }, [](int x, int) { return x < 4; });
    const RgbaImage second =
        rgbaImage(8, 8, [&](int x, int) { return x < 4 ? cyan : red; }, [](int, int) { return false; });
    const auto document = fitGraphic({first, second}, with(FitMethod::Spectrum));
    const Layer& frame2 = *document->firstFrame->next;
    for (int x = 0; x < 8; ++x) EXPECT_EQ(frame2.pixel(x, 0), x < 4 ? 0 : 1) << x;
    EXPECT_EQ(frame2.cellAttribute(0, 0) & 7, 2);  // red ink
}

}  // namespace
