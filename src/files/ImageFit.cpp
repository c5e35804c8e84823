#include "files/ImageFit.h"

#include <algorithm>
#include <cstdint>

namespace {

constexpr int kNoneNearer = 16500;  // a pixel farther than this from every colour has no nearest
constexpr int kTwoColourError = 15000;  // above this summed error a cell is dithered
constexpr int kMinSecondCount = 11;     // a second colour with more pixels than this is kept
constexpr long long kSplitMargin = 2000;

FitColour fitColour(int index) {
    const int on = index >= 8 ? 248 : 200;
    const int colour = index & 7;
    return {colour & 2 ? on : 28, colour & 4 ? on : 28, colour & 1 ? on : 28};
}

int squaredDistance(const int rgb[3], const FitColour& c) {
    int d = 0;
    for (int ch = 0; ch < 3; ++ch) d += (rgb[ch] - c[ch]) * (rgb[ch] - c[ch]);
    return d;
}

// Pixel values and the sums the fitting needs, per channel.
struct CellSamples {
    int value[64][3] = {};
    int block[16][3] = {};
    int quarter[4][3] = {};
    int cell[3] = {};
};

void sampleCell(const RgbImage& image, int column, int row, CellSamples& s) {
    int last[3] = {28, 28, 28};
    for (int p = 0; p < 64; ++p) {
        const int x = column * 8 + sampleOffsetX(p);
        const int y = row * 8 + sampleOffsetY(p);
        // Pixels past the image's edge (a partial last cell) repeat the pixel
        // read just before them.
        if (x < image.width && y < image.height) {
            const uint8_t* px = &image.rgb[(static_cast<size_t>(y) * image.width + x) * 3];
            for (int ch = 0; ch < 3; ++ch) last[ch] = std::max<int>(px[ch], 28);
        }
        for (int ch = 0; ch < 3; ++ch) {
            s.value[p][ch] = last[ch];
            s.block[p / 4][ch] += last[ch];
            s.quarter[p / 16][ch] += last[ch];
            s.cell[ch] += last[ch];
        }
    }
}

void setSample(Layer& layer, int column, int row, int p) {
    uint8_t* cell = layer.cell(column, row);
    cell[sampleOffsetY(p)] |= static_cast<uint8_t>(0x80 >> sampleOffsetX(p));
}

uint8_t attributeFor(int paper, int ink) { return static_cast<uint8_t>(ink % 8 + 8 * paper); }

// Sets inkCount of the cell's pixels in three levels: quarters, the blocks of
// each quarter, the pixels of each block.
void ditherCell(const CellSamples& s, Layer& layer, int column, int row, int inkCount, int paper,
                int ink) {
    std::array<int, 12> targets{};
    for (int q = 0; q < 4; ++q)
        for (int ch = 0; ch < 3; ++ch) targets[ch * 4 + q] = s.quarter[q][ch];
    const std::array<int, 4> quarterCounts = distributeInk(targets, inkCount, 16, paper, ink);
    for (int q = 0; q < 4; ++q) {
        for (int b = 0; b < 4; ++b)
            for (int ch = 0; ch < 3; ++ch) targets[ch * 4 + b] = s.block[q * 4 + b][ch];
        const std::array<int, 4> blockCounts =
            distributeInk(targets, quarterCounts[q], 4, paper, ink);
        for (int b = 0; b < 4; ++b) {
            const int first = q * 16 + b * 4;
            for (int px = 0; px < 4; ++px)
                for (int ch = 0; ch < 3; ++ch) targets[ch * 4 + px] = s.value[first + px][ch];
            const std::array<int, 4> pixelCounts =
                distributeInk(targets, blockCounts[b], 1, paper, ink);
            for (int px = 0; px < 4; ++px)
                if (pixelCounts[px] == 1) setSample(layer, column, row, first + px);
        }
    }
}

// ---- The steps of fitCell ----

// The palette index nearest each sample, and the summed distances.
struct NearestColours {
    int index[64] = {};
    int errorSum = 0;
};

// Index 0 is never searched (black is 8). A sample farther than kNoneNearer
// from every colour takes the one found for the sample before it.
//
// Every palette channel is at one of three levels (off, on, bright-on), so a
// sample's distance to each of the 15 colours is a sum of three of its nine
// channel-to-level distances.
constexpr int kLevels[3] = {28, 200, 248};

constexpr int levelOf(int index, int channel) {
    const int bit = channel == 0 ? 2 : channel == 1 ? 4 : 1;  // red, green, blue
    return (index & 7 & bit) ? (index >= 8 ? 2 : 1) : 0;
}

NearestColours nearestColours(const CellSamples& s) {
    NearestColours nearest;
    int previous = 0;
    for (int p = 0; p < 64; ++p) {
        int d[3][3];
        for (int ch = 0; ch < 3; ++ch)
            for (int level = 0; level < 3; ++level) {
                const int v = s.value[p][ch] - kLevels[level];
                d[ch][level] = v * v;
            }
        int best = kNoneNearer;
        int found = previous;
        for (int i = 1; i < 16; ++i) {
            const int distance = d[0][levelOf(i, 0)] + d[1][levelOf(i, 1)] + d[2][levelOf(i, 2)];
            if (distance < best) {
                best = distance;
                found = i;
            }
        }
        nearest.index[p] = previous = found;
        nearest.errorSum += best;
    }
    return nearest;
}

// How many samples are nearest each colour (brightness aside), how many are
// nearest a bright one, and the most frequent colour (the first to reach the
// largest count).
struct ColourCounts {
    int count[8] = {};
    int brightCount = 0;
    int mode = 0;
};

ColourCounts countColours(const NearestColours& nearest) {
    ColourCounts counts;
    int largest = 0;
    for (int p = 0; p < 64; ++p) {
        const int c = nearest.index[p] % 8;
        if (nearest.index[p] >= 8) ++counts.brightCount;
        if (++counts.count[c] > largest) {
            largest = counts.count[c];
            counts.mode = c;
        }
    }
    return counts;
}

// The cell's brightness (0 or 8), its most frequent colour and the runner-up
// with its count, as palette indices of that brightness.
struct MainColours {
    int bright = 0;
    int first = 0;
    int second = 0;
    int secondCount = 0;
};

MainColours mainColours(const ColourCounts& counts) {
    MainColours main;
    // Bright when more than half of the non-black pixels are nearest a bright colour.
    main.bright = counts.brightCount - counts.count[0] > (64 - counts.count[0]) / 2 ? 8 : 0;
    main.first = counts.mode + main.bright;
    main.second = main.bright;
    for (int c = 0; c < 8; ++c)
        if (c != counts.mode && counts.count[c] > main.secondCount) {
            main.secondCount = counts.count[c];
            main.second = main.bright + c;
        }
    return main;
}

// A cell of two colours, close to the palette: the higher index is ink, and
// every sample nearer the ink than the paper is set.
void fitTwoColourCell(const CellSamples& s, Layer& layer, int column, int row, int first,
                      int second) {
    const int paper = std::min(first, second), ink = std::max(first, second);
    layer.cell(column, row)[8] = attributeFor(paper, ink);
    for (int p = 0; p < 64; ++p)
        if (squaredDistance(s.value[p], kFitPalette[ink]) <
            squaredDistance(s.value[p], kFitPalette[paper]))
            setSample(layer, column, row, p);
}

// The colour, other than the first, and the number of its pixels whose mix
// with the first colour comes closest to the cell's colour sum. A runner-up
// with more than kMinSecondCount pixels sets the least count a colour needs.
struct Mix {
    int colour = 0;
    int count = 0;
};

// The error of a mix of 64 - j pixels of the first colour and j of another
// is a quadratic in j, sum over channels of (a + j * b)^2, smallest at
// j = -sum(a * b) / sum(b * b); the other colour differs from the first, so
// sum(b * b) > 0. The whole numbers nearest that j are the only candidates;
// of two equal errors the smaller count wins, as a search from minCount up
// would find it.
Mix closestMix(const CellSamples& s, const ColourCounts& counts, const MainColours& main) {
    const int minCount = main.secondCount > kMinSecondCount ? main.secondCount : 0;
    Mix mix{main.second, minCount};
    long long mixError = -1;
    const FitColour& first = kFitPalette[main.first];
    long long a[3];
    for (int ch = 0; ch < 3; ++ch) a[ch] = 64LL * first[ch] - s.cell[ch];
    for (int i = main.bright; i < main.bright + 8; ++i) {
        if (i == main.first || counts.count[i % 8] < minCount) continue;
        long long b[3], ab = 0, bb = 0;
        for (int ch = 0; ch < 3; ++ch) {
            b[ch] = kFitPalette[i][ch] - first[ch];
            ab += a[ch] * b[ch];
            bb += b[ch] * b[ch];
        }
        const auto error = [&](long long j) {
            long long e = 0;
            for (int ch = 0; ch < 3; ++ch) e += (a[ch] + j * b[ch]) * (a[ch] + j * b[ch]);
            return e;
        };
        // floor(-ab / bb), rounded towards minus infinity for either sign.
        const long long below = -ab >= 0 ? -ab / bb : -((ab + bb - 1) / bb);
        const long long low = std::clamp<long long>(below, minCount, 64);
        const long long high = std::clamp<long long>(below + 1, minCount, 64);
        long long j = low, e = error(low);
        if (const long long eHigh = error(high); eHigh < e) {
            j = high;
            e = eHigh;
        }
        if (mixError < 0 || e < mixError) {
            mixError = e;
            mix = {i, static_cast<int>(j)};
        }
    }
    return mix;
}

// A mixed cell: the first colour and its closest mix, dithered.
void fitMixedCell(const CellSamples& s, const ColourCounts& counts, const MainColours& main,
                  Layer& layer, int column, int row) {
    const Mix mix = closestMix(s, counts, main);
    const int paper = std::min(main.first, mix.colour), ink = std::max(main.first, mix.colour);
    const int inkCount = mix.colour == ink ? mix.count : 64 - mix.count;
    layer.cell(column, row)[8] = attributeFor(paper, ink);
    ditherCell(s, layer, column, row, inkCount, paper, ink);
}

}  // namespace

const std::array<FitColour, 16> kFitPalette = [] {
    std::array<FitColour, 16> p{};
    for (int i = 0; i < 16; ++i) p[i] = fitColour(i);
    return p;
}();

int sampleOffsetX(int p) {
    const int quarter = p / 16, block = (p / 4) % 4, pixel = p % 4;
    return 4 * (quarter % 2) + 2 * (block % 2) + pixel % 2;
}

int sampleOffsetY(int p) {
    const int quarter = p / 16, block = (p / 4) % 4, pixel = p % 4;
    return 4 * (quarter / 2) + 2 * (block / 2) + pixel / 2;
}

std::array<int, 4> distributeInk(const std::array<int, 12>& targets, int n, int size, int paper,
                                 int ink) {
    n = std::clamp(n, 0, 4 * size);
    if (n == 0) return {0, 0, 0, 0};
    if (n == 4 * size) return {size, size, size, size};

    // Error of each part with a of its pixels ink, for every a.
    const FitColour& pc = kFitPalette[paper];
    const FitColour& ic = kFitPalette[ink];
    std::array<std::array<long long, 17>, 4> partError{};
    for (int part = 0; part < 4; ++part)
        for (int a = 0; a <= size; ++a) {
            long long e = 0;
            for (int ch = 0; ch < 3; ++ch) {
                const long long d = static_cast<long long>(a) * ic[ch] +
                                    static_cast<long long>(size - a) * pc[ch] -
                                    targets[ch * 4 + part];
                e += d * d;
            }
            partError[part][a] = e;
        }

    // The candidates are searched in a fixed order and a later one must win
    // by the margin, so the order matters. Whole runs of candidates are
    // skipped where even the parts still open at their smallest errors could
    // not win: the outcome is the full search's.
    long long smallest[4];
    for (int part = 0; part < 4; ++part)
        smallest[part] =
            *std::min_element(partError[part].begin(), partError[part].begin() + size + 1);
    std::array<int, 4> best{};
    long long bestError = 0;
    bool haveBest = false;
    const auto hopeless = [&](long long bound) {
        return haveBest && bound + kSplitMargin >= bestError;
    };
    for (int a2 = 0; a2 <= std::min(n, size); ++a2) {
        const long long e2 = partError[2][a2];
        if (hopeless(e2 + smallest[0] + smallest[1] + smallest[3])) continue;
        for (int a1 = 0; a1 <= std::min(n - a2, size); ++a1) {
            const long long e21 = e2 + partError[1][a1];
            if (hopeless(e21 + smallest[0] + smallest[3])) continue;
            for (int a3 = std::max(0, n - a2 - a1 - size); a3 <= std::min(n - a2 - a1, size);
                 ++a3) {
                const int a0 = n - a2 - a1 - a3;
                const long long e = e21 + partError[0][a0] + partError[3][a3];
                if (!haveBest || e + kSplitMargin < bestError) {
                    best = {a0, a1, a2, a3};
                    bestError = e;
                    haveBest = true;
                }
            }
        }
    }
    return best;
}

void fitCell(const RgbImage& image, Layer& layer, int column, int row) {
    CellSamples s;
    sampleCell(image, column, row, s);
    const NearestColours nearest = nearestColours(s);
    const ColourCounts counts = countColours(nearest);
    const MainColours main = mainColours(counts);
    if (nearest.errorSum <= kTwoColourError && counts.count[counts.mode] + main.secondCount == 64)
        fitTwoColourCell(s, layer, column, row, main.first, main.second);
    else fitMixedCell(s, counts, main, layer, column, row);
}

std::unique_ptr<Layer> importImage(const RgbImage& image) {
    auto layer = makeLayer(image.width, image.height);
    for (int column = 0; column < layer->widthChars; ++column)
        for (int row = 0; row < layer->heightChars; ++row) fitCell(image, *layer, column, row);
    return layer;
}

FittedSize fittedSize(int width, int height) {
    // A decoder may report sides near the int limit, which times 256 would
    // overflow; the quotients always fit an int again.
    const auto scaled = [](int side, int limit, int other) {
        return static_cast<int>(static_cast<long long>(side) * limit / other);
    };
    FittedSize out{width, height, false};
    if (width > kMaxWidth) {
        out = {kMaxWidth, scaled(height, kMaxWidth, width), true};
        if (out.height > kMaxHeight) out = {scaled(width, kMaxHeight, height), kMaxHeight, true};
    } else if (height > kMaxHeight) {
        out = {scaled(width, kMaxHeight, height), kMaxHeight, true};
    }
    return out;
}
