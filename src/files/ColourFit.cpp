#include "files/ColourFit.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>

#include "canvas/Palette.h"
#include "files/ColourRoles.h"
#include "files/ImageFit.h"

namespace {

struct MethodName {
    FitMethod method;
    const char* word;
    const char* label;
};

constexpr MethodName kMethodNames[kFitMethodCount] = {
    {FitMethod::Spectrum, "spectrum", "Spectrum fit"},
    {FitMethod::None, "none", "No dithering"},
    {FitMethod::Ordered4, "ordered4", "Ordered 4x4"},
    {FitMethod::Ordered8, "ordered8", "Ordered 8x8"},
    {FitMethod::FloydSteinberg, "floyd-steinberg", "Floyd\u2013Steinberg"},
    {FitMethod::Atkinson, "atkinson", "Atkinson"},
};

// A channel counts as off up to this, as on from kNormalOn, as bright-on from
// kBrightOn: wide enough for the palettes pixel editors use for the machine.
constexpr int kOffAtMost = 40;
constexpr int kNormalOn = 160;
constexpr int kBrightOn = 236;

using Colour = std::array<float, 3>;

Colour paletteColour(int index) {
    const Rgb c = kPaletteNormal[index];
    return {float(c.r), float(c.g), float(c.b)};
}

float squaredDistance(const Colour& a, const Colour& b) {
    const float d0 = a[0] - b[0], d1 = a[1] - b[1], d2 = a[2] - b[2];
    return d0 * d0 + d1 * d1 + d2 * d2;
}

// The picture being fitted: its adjusted colours and which pixels are
// transparent.
struct Work {
    int width = 0;
    int height = 0;
    std::vector<Colour> colour;
    std::vector<uint8_t> clear;  // 1 where transparent

    std::size_t at(int x, int y) const { return static_cast<std::size_t>(y) * width + x; }
};

Work prepare(const RgbaImage& picture, const FitOptions& options) {
    Work w;
    w.width = picture.width;
    w.height = picture.height;
    const std::size_t pixels = static_cast<std::size_t>(w.width) * w.height;
    w.colour.resize(pixels);
    w.clear.resize(pixels);
    const bool neutral =
        options.brightness == 100 && options.contrast == 100 && options.saturation == 100;
    for (std::size_t i = 0; i < pixels; ++i) {
        const uint8_t* p = &picture.rgba[i * 4];
        w.clear[i] = transparentPixel(p, options);
        Rgb c{p[0], p[1], p[2]};
        if (!neutral) c = adjustedColour(c, options);
        w.colour[i] = {float(c.r), float(c.g), float(c.b)};
    }
    return w;
}

uint8_t attribute(int paper, int ink, bool bright) {
    return static_cast<uint8_t>(ink + 8 * paper + (bright ? 64 : 0));
}

// The pixels of one cell that lie inside the picture.
struct CellArea {
    int x0, y0, x1, y1;
};

CellArea cellArea(const Work& w, int column, int row) {
    return {column * 8, row * 8, std::min(column * 8 + 8, w.width),
            std::min(row * 8 + 8, w.height)};
}

int spectrumIndex(const Colour& c) {
    return ::spectrumColourOf(
        Rgb{static_cast<uint8_t>(c[0]), static_cast<uint8_t>(c[1]), static_cast<uint8_t>(c[2])});
}

// Flat art: every opaque pixel of the picture shows a Spectrum colour. Only
// then are its cells taken as drawn: a smooth picture (a ramp, a photograph)
// passes through Spectrum colours here and there and is left to the method.
bool flatArt(const Work& w) {
    for (std::size_t i = 0; i < w.colour.size(); ++i)
        if (!w.clear[i] && spectrumIndex(w.colour[i]) < 0) return false;
    return true;
}

// A cell of flat art: its opaque pixels are one or two Spectrum colours of one
// brightness (black goes with either). Writes the cell and returns true, or
// returns false and leaves it.
bool fitFlatCell(const Work& w, Layer& layer, int column, int row) {
    const CellArea a = cellArea(w, column, row);
    int colours[2] = {-1, -1};
    int bright = -1;
    bool anyClear = false;
    for (int y = a.y0; y < a.y1; ++y)
        for (int x = a.x0; x < a.x1; ++x) {
            const std::size_t i = w.at(x, y);
            if (w.clear[i]) {
                anyClear = true;
                continue;
            }
            const int index = spectrumIndex(w.colour[i]);
            if (index < 0) return false;
            const int colour = index % 8;
            if (colour != 0) {
                const int b = index >= 8;
                if (bright < 0) bright = b;
                else if (bright != b) return false;
            }
            if (colour == colours[0] || colour == colours[1]) continue;
            if (colours[0] < 0) colours[0] = colour;
            else if (colours[1] < 0) colours[1] = colour;
            else return false;
        }
    int paper, ink;
    uint8_t* cell = layer.cell(column, row);
    if (colours[0] < 0) {  // nothing opaque
        cell[8] = kBlankAttribute;
        return true;
    }
    if (colours[1] >= 0) {
        paper = std::min(colours[0], colours[1]);
        ink = std::max(colours[0], colours[1]);
    } else if (anyClear) {
        // One colour beside transparency: drawn as ink, on a paper that
        // differs from it, as on a new graphic.
        ink = colours[0];
        paper = ink == 7 ? 0 : 7;
    } else {
        ink = colours[0];
        paper = 0;
    }
    cell[8] = attribute(paper, ink, bright > 0);
    for (int y = a.y0; y < a.y1; ++y)
        for (int x = a.x0; x < a.x1; ++x) {
            const std::size_t i = w.at(x, y);
            if (w.clear[i]) continue;
            if (spectrumIndex(w.colour[i]) % 8 == ink && ink != paper) layer.setPixel(x, y, 1);
        }
    return true;
}

// The two palette indices (of one brightness) a cell is drawn in.
struct Pair {
    int low = 0;   // palette index of the lower colour (paper)
    int high = 7;  // palette index of the higher colour (ink)
};

// For the dithering methods: the pair whose line segment in colour space the
// cell's pixels lie closest to, so that mixing the two can show them. From
// the cell's sums alone: the distance to the line, plus a charge for the
// mean falling beyond the segment's ends. Ties go to the longer segment,
// which leaves the dither more room.
Pair ditherPair(const Work& w, const CellArea& a) {
    double n = 0, m[3] = {}, s[3][3] = {};
    for (int y = a.y0; y < a.y1; ++y)
        for (int x = a.x0; x < a.x1; ++x) {
            const std::size_t i = w.at(x, y);
            if (w.clear[i]) continue;
            const Colour& c = w.colour[i];
            n += 1;
            for (int j = 0; j < 3; ++j) {
                m[j] += c[j];
                for (int k = 0; k < 3; ++k) s[j][k] += double(c[j]) * c[k];
            }
        }
    Pair best;
    if (n == 0) return best;
    double bestError = -1, bestLength = 0;
    const double traceS = s[0][0] + s[1][1] + s[2][2];
    for (int bright = 1; bright >= 0; --bright)
        for (int lo = 0; lo < 8; ++lo)
            for (int hi = lo + 1; hi < 8; ++hi) {
                const Colour pc = paletteColour(bright * 8 + lo);
                const Colour ic = paletteColour(bright * 8 + hi);
                const double p[3] = {pc[0], pc[1], pc[2]};
                const double d[3] = {ic[0] - pc[0], ic[1] - pc[1], ic[2] - pc[2]};
                const double dd = d[0] * d[0] + d[1] * d[1] + d[2] * d[2];
                if (dd == 0) continue;
                const double pm = p[0] * m[0] + p[1] * m[1] + p[2] * m[2];
                const double pp = p[0] * p[0] + p[1] * p[1] + p[2] * p[2];
                const double pd = p[0] * d[0] + p[1] * d[1] + p[2] * d[2];
                const double dm = d[0] * m[0] + d[1] * m[1] + d[2] * m[2];
                double dsd = 0;
                for (int j = 0; j < 3; ++j)
                    for (int k = 0; k < 3; ++k) dsd += d[j] * s[j][k] * d[k];
                const double toP = traceS - 2 * pm + n * pp;
                const double along = dsd - 2 * pd * dm + n * pd * pd;
                const double t = (dm - n * pd) / (n * dd);
                const double beyond = t < 0 ? -t : t > 1 ? t - 1 : 0;
                const double e = std::max(0.0, toP - along / dd) + n * dd * beyond * beyond;
                const double slack = 1e-6 * std::max(1.0, bestError);
                if (bestError < 0 || e < bestError - slack ||
                    (e <= bestError + slack && dd > bestLength)) {
                    bestError = e;
                    bestLength = dd;
                    best = {bright * 8 + lo, bright * 8 + hi};
                }
            }
    return best;
}

// For No dithering: the pair that leaves the least error when every pixel
// takes the nearer of the two.
Pair nearestPair(const Work& w, const CellArea& a) {
    std::array<std::array<float, 16>, 64> distance{};
    int n = 0;
    for (int y = a.y0; y < a.y1; ++y)
        for (int x = a.x0; x < a.x1; ++x) {
            const std::size_t i = w.at(x, y);
            if (w.clear[i]) continue;
            for (int p = 0; p < 16; ++p)
                distance[n][p] = squaredDistance(w.colour[i], paletteColour(p));
            ++n;
        }
    Pair best;
    float bestError = -1;
    for (int bright = 1; bright >= 0; --bright)
        for (int lo = 0; lo < 8; ++lo)
            for (int hi = lo + 1; hi < 8; ++hi) {
                const int pl = bright * 8 + lo, ph = bright * 8 + hi;
                float e = 0;
                for (int k = 0; k < n; ++k) e += std::min(distance[k][pl], distance[k][ph]);
                if (bestError < 0 || e < bestError) {
                    bestError = e;
                    best = {pl, ph};
                }
            }
    return best;
}

void setAttribute(Layer& layer, int column, int row, const Pair& pair) {
    layer.cell(column, row)[8] = attribute(pair.low % 8, pair.high % 8, pair.low >= 8);
}

// The Bayer threshold matrix of size (4 or 8) at (x, y): 0 to size² - 1.
// The lowest bits of x and y weigh most, so that neighbours differ most.
int bayer(int size, int x, int y) {
    int value = 0;
    for (int bit = 1; bit < size; bit *= 2) {
        const int xb = (x & bit) != 0, yb = (y & bit) != 0;
        value = value * 4 + (((xb ^ yb) << 1) | yb);
    }
    return value;
}

// Distances between a pixel and a cell's two colours weigh each channel by
// its share of the luminance, so that the mix keeps the picture's brightness.
constexpr Colour kWeight = {0.299f * 3, 0.587f * 3, 0.114f * 3};

float weightedDot(const Colour& a, const Colour& b) {
    return kWeight[0] * a[0] * b[0] + kWeight[1] * a[1] * b[1] + kWeight[2] * a[2] * b[2];
}

float weightedDistance(const Colour& a, const Colour& b) {
    const Colour d{a[0] - b[0], a[1] - b[1], a[2] - b[2]};
    return weightedDot(d, d);
}

// How far along the segment from low to high a colour lies, 0 to 1.
float along(const Colour& c, const Colour& low, const Colour& high) {
    const Colour d{high[0] - low[0], high[1] - low[1], high[2] - low[2]};
    const Colour fromLow{c[0] - low[0], c[1] - low[1], c[2] - low[2]};
    const float dd = weightedDot(d, d);
    return dd > 0 ? std::clamp(weightedDot(fromLow, d) / dd, 0.0f, 1.0f) : 0.0f;
}

void fitDitheredCells(const Work& w, const std::vector<uint8_t>& done, const FitOptions& options,
                      Layer& layer) {
    const int columns = layer.widthChars, rows = layer.heightChars;
    std::vector<Pair> pairs(static_cast<std::size_t>(columns) * rows);
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < columns; ++column) {
            const std::size_t c = static_cast<std::size_t>(row) * columns + column;
            if (done[c]) continue;
            const CellArea a = cellArea(w, column, row);
            pairs[c] = options.method == FitMethod::None ? nearestPair(w, a) : ditherPair(w, a);
            setAttribute(layer, column, row, pairs[c]);
        }
    const auto pairAt = [&](int x, int y) -> const Pair* {
        const std::size_t c = static_cast<std::size_t>(y / 8) * columns + x / 8;
        return done[c] ? nullptr : &pairs[c];
    };

    if (options.method == FitMethod::None || options.method == FitMethod::Ordered4 ||
        options.method == FitMethod::Ordered8) {
        const int size = options.method == FitMethod::Ordered4 ? 4 : 8;
        for (int y = 0; y < w.height; ++y)
            for (int x = 0; x < w.width; ++x) {
                const Pair* pair = pairAt(x, y);
                const std::size_t i = w.at(x, y);
                if (!pair || w.clear[i]) continue;
                const Colour low = paletteColour(pair->low), high = paletteColour(pair->high);
                bool ink;
                if (options.method == FitMethod::None)
                    ink = squaredDistance(w.colour[i], high) < squaredDistance(w.colour[i], low);
                else
                    ink = along(w.colour[i], low, high) >
                          (bayer(size, x % size, y % size) + 0.5f) / float(size * size);
                if (ink) layer.setPixel(x, y, 1);
            }
        return;
    }

    // Error diffusion over the whole picture; each pixel takes the nearer of
    // its cell's two colours. Flat cells and transparent pixels neither take
    // nor pass on error.
    const bool atkinson = options.method == FitMethod::Atkinson;
    const int width = w.width;
    std::vector<Colour> error(static_cast<std::size_t>(width) * 3);  // this row and two below
    const auto errorAt = [&](int x, int dy) -> Colour& {
        return error[static_cast<std::size_t>(dy) * width + x];
    };
    for (int y = 0; y < w.height; ++y) {
        for (int x = 0; x < width; ++x) {
            const Pair* pair = pairAt(x, y);
            const std::size_t i = w.at(x, y);
            if (!pair || w.clear[i]) continue;
            Colour v = w.colour[i];
            const Colour& carried = errorAt(x, 0);
            for (int ch = 0; ch < 3; ++ch) v[ch] = std::clamp(v[ch] + carried[ch], -128.0f, 384.0f);
            const Colour low = paletteColour(pair->low), high = paletteColour(pair->high);
            const bool ink = weightedDistance(v, high) < weightedDistance(v, low);
            if (ink) layer.setPixel(x, y, 1);
            const Colour& chosen = ink ? high : low;
            const Colour e{v[0] - chosen[0], v[1] - chosen[1], v[2] - chosen[2]};
            const auto spread = [&](int dx, int dy, float share) {
                const int tx = x + dx;
                if (tx < 0 || tx >= width || y + dy >= w.height) return;
                Colour& to = errorAt(tx, dy);
                for (int ch = 0; ch < 3; ++ch) to[ch] += e[ch] * share;
            };
            if (atkinson) {
                for (const auto& [dx, dy] : {std::pair{1, 0}, {2, 0}, {-1, 1}, {0, 1}, {1, 1}, {0, 2}})
                    spread(dx, dy, 1.0f / 8);
            } else {
                spread(1, 0, 7.0f / 16);
                spread(-1, 1, 3.0f / 16);
                spread(0, 1, 5.0f / 16);
                spread(1, 1, 1.0f / 16);
            }
        }
        // The rows move up by one.
        std::copy(error.begin() + width, error.end(), error.begin());
        std::fill(error.begin() + 2 * width, error.end(), Colour{});
    }
}

// Today's fitting, for the cells that are not flat. Its sampling reads every
// pixel of a cell; a transparent one reads as the mean of the cell's opaque
// ones, so that the background does not pull the cell's colours.
void fitSpectrumCells(const Work& w, const std::vector<uint8_t>& done, Layer& layer) {
    RgbImage image{w.width, w.height, std::vector<uint8_t>(w.colour.size() * 3)};
    for (std::size_t i = 0; i < w.colour.size(); ++i)
        for (int ch = 0; ch < 3; ++ch) image.rgb[i * 3 + ch] = static_cast<uint8_t>(w.colour[i][ch]);
    for (int row = 0; row < layer.heightChars; ++row)
        for (int column = 0; column < layer.widthChars; ++column) {
            if (done[static_cast<std::size_t>(row) * layer.widthChars + column]) continue;
            const CellArea a = cellArea(w, column, row);
            int sum[3] = {}, n = 0;
            bool anyClear = false;
            for (int y = a.y0; y < a.y1; ++y)
                for (int x = a.x0; x < a.x1; ++x) {
                    const std::size_t i = w.at(x, y);
                    if (w.clear[i]) {
                        anyClear = true;
                        continue;
                    }
                    for (int ch = 0; ch < 3; ++ch) sum[ch] += image.rgb[i * 3 + ch];
                    ++n;
                }
            if (anyClear && n > 0)
                for (int y = a.y0; y < a.y1; ++y)
                    for (int x = a.x0; x < a.x1; ++x)
                        if (w.clear[w.at(x, y)])
                            for (int ch = 0; ch < 3; ++ch)
                                image.rgb[w.at(x, y) * 3 + ch] = static_cast<uint8_t>(sum[ch] / n);
            fitCell(image, layer, column, row);
        }
}

}  // namespace

const char* fitMethodWord(FitMethod method) {
    return kMethodNames[static_cast<int>(method)].word;
}

const char* fitMethodLabel(FitMethod method) {
    return kMethodNames[static_cast<int>(method)].label;
}

std::optional<FitMethod> fitMethodFromWord(const std::string& word) {
    for (const MethodName& m : kMethodNames)
        if (word == m.word) return m.method;
    return std::nullopt;
}

Rgb adjustedColour(Rgb colour, const FitOptions& o) {
    float c[3] = {float(colour.r), float(colour.g), float(colour.b)};
    for (float& v : c) v = (v * o.brightness / 100.0f - 128.0f) * o.contrast / 100.0f + 128.0f;
    const float luma = 0.299f * c[0] + 0.587f * c[1] + 0.114f * c[2];
    uint8_t out[3];
    for (int ch = 0; ch < 3; ++ch) {
        const float v = luma + (c[ch] - luma) * o.saturation / 100.0f;
        out[ch] = static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 255.0f)));
    }
    return {out[0], out[1], out[2]};
}

int spectrumColourOf(Rgb colour) {
    int index = 0;
    int bright = -1;
    const int channels[3] = {colour.b, colour.r, colour.g};  // colour bits 0, 1, 2
    for (int bit = 0; bit < 3; ++bit) {
        const int v = channels[bit];
        if (v <= kOffAtMost) continue;
        if (v < kNormalOn) return -1;
        const int b = v >= kBrightOn;
        if (bright >= 0 && bright != b) return -1;
        bright = b;
        index |= 1 << bit;
    }
    return index == 0 ? 0 : index + (bright > 0 ? 8 : 0);
}

std::unique_ptr<Layer> fitPicture(const RgbaImage& picture, const FitOptions& options,
                                  bool withMask) {
    auto layer = makeLayer(picture.width, picture.height);
    if (withMask) layer->mask = makeLayer(picture.width, picture.height);
    const Work w = prepare(picture, options);
    std::vector<uint8_t> done(static_cast<std::size_t>(layer->cellCount()));
    if (flatArt(w))
        for (int row = 0; row < layer->heightChars; ++row)
            for (int column = 0; column < layer->widthChars; ++column)
                done[static_cast<std::size_t>(row) * layer->widthChars + column] =
                    fitFlatCell(w, *layer, column, row);
    if (options.method == FitMethod::Spectrum) fitSpectrumCells(w, done, *layer);
    else fitDitheredCells(w, done, options, *layer);

    for (int y = 0; y < w.height; ++y)
        for (int x = 0; x < w.width; ++x)
            if (w.clear[w.at(x, y)]) {
                layer->setPixel(x, y, 0);
                if (layer->mask) layer->mask->setPixel(x, y, 1);
            }
    return layer;
}

bool anyTransparent(const std::vector<RgbaImage>& pictures, const FitOptions& options) {
    for (const RgbaImage& picture : pictures)
        for (std::size_t i = 0; i + 3 < picture.rgba.size(); i += 4)
            if (transparentPixel(&picture.rgba[i], options)) return true;
    return false;
}

std::unique_ptr<Document> fitGraphic(const std::vector<RgbaImage>& pictures,
                                     const FitOptions& options, Progress* progress) {
    auto document = std::make_unique<Document>();
    const bool withMask = anyTransparent(pictures, options);
    Layer* last = nullptr;
    const double count = static_cast<double>(pictures.size());
    double done = 0;
    for (const RgbaImage& picture : pictures) {
        if (progress && !progress->report(ProgressStep::Fit, done++ / count)) return nullptr;
        auto frame = fitPicture(picture, options, withMask);
        Layer* added = frame.get();
        if (last) last->next = std::move(frame);
        else document->firstFrame = std::move(frame);
        last = added;
    }
    document->layerCount = withMask ? 2 : 1;
    document->frameCount = static_cast<int>(pictures.size());
    if (document->firstFrame) {
        document->firstFrame->planes = document->layerCount;
        document->firstFrame->lastFrame = document->frameCount - 1;
    }
    settleColourRoles(*document);
    if (progress && !progress->report(ProgressStep::Fit, 1.0)) return nullptr;
    return document;
}
