// libFuzzer target for the colour fitting of imported pictures (see
// fuzz/run): the size a picture of any size is scaled to, the ink split of
// four parts, and whole pictures of every size the import can pass (up to
// 256 x 192 after scaling) with arbitrary pixels.
#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>
#include <memory>
#include <vector>

#include "FuzzInput.h"
#include "files/ColourFit.h"
#include "files/ImageFit.h"

namespace {

// The size fits 256 x 192, stays as it was when it fits already, and else
// reaches one of the two limits.
void checkFittedSize(int w, int h) {
    const FittedSize s = fittedSize(w, h);
    const bool fits = w <= 256 && h <= 192;
    FUZZ_CHECK(s.rescale == !fits);
    if (fits) {
        FUZZ_CHECK(s.width == w && s.height == h);
        return;
    }
    FUZZ_CHECK(s.width >= 0 && s.width <= 256 && s.height >= 0 && s.height <= 192);
    FUZZ_CHECK(s.width == 256 || s.height == 192);
}

void checkDistributeInk(FuzzInput& in) {
    std::array<int, 12> targets;
    const int size = std::array<int, 3>{1, 4, 16}[static_cast<size_t>(in.number(0, 2))];
    for (int& t : targets) t = in.number(0, 248 * size);
    const int n = in.number(0, 4 * size);
    const int paper = in.number(0, 15), ink = in.number(0, 15);
    const std::array<int, 4> split = distributeInk(targets, n, size, paper, ink);
    int sum = 0;
    for (int part : split) {
        FUZZ_CHECK(part >= 0 && part <= size);
        sum += part;
    }
    FUZZ_CHECK(sum == n);
}

// Every cell gets a paper and an ink of one brightness and no flash.
void checkImport(FuzzInput& in) {
    RgbImage image;
    // Fitting a cell is costly under the sanitizers and coverage, so
    // pictures are mostly of a few cells; one in 1024 is up to a whole screen.
    const bool large = in.number(0, 1023) == 0;
    image.width = in.number(1, large ? 256 : 24);
    image.height = in.number(1, large ? 192 : 24);
    image.rgb.resize(static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 3);
    const std::vector<uint8_t> pixels = in.rest();
    for (size_t i = 0; i < image.rgb.size(); ++i)
        image.rgb[i] = pixels.empty() ? 0 : pixels[i % pixels.size()];
    const std::unique_ptr<Layer> layer = importImage(image);
    FUZZ_CHECK(layer && layer->width == image.width && layer->height == image.height);
    FUZZ_CHECK(!layer->previews[0] && !layer->next && !layer->mask);
    for (int row = 0; row < layer->heightChars; ++row)
        for (int col = 0; col < layer->widthChars; ++col)
            FUZZ_CHECK((layer->cellAttribute(col, row) & 0x80) == 0);
}

// Every method with any adjustment and key colour: cells of one brightness
// and no flash, and every transparent pixel mask 1 and paper.
void checkFitMethods(FuzzInput& in) {
    FitOptions options;
    options.method = static_cast<FitMethod>(in.number(0, kFitMethodCount - 1));
    options.brightness = in.number(0, kMaxAdjustPercent);
    options.contrast = in.number(0, kMaxAdjustPercent);
    options.saturation = in.number(0, kMaxAdjustPercent);
    if (in.number(0, 1))
        options.key = Rgb{static_cast<uint8_t>(in.number(0, 255)),
                          static_cast<uint8_t>(in.number(0, 255)),
                          static_cast<uint8_t>(in.number(0, 255))};
    RgbaImage picture;
    picture.width = in.number(1, 24);
    picture.height = in.number(1, 24);
    picture.rgba.resize(static_cast<size_t>(picture.width) * static_cast<size_t>(picture.height) * 4);
    const std::vector<uint8_t> pixels = in.rest();
    for (size_t i = 0; i < picture.rgba.size(); ++i)
        picture.rgba[i] = pixels.empty() ? 0 : pixels[i % pixels.size()];
    const std::unique_ptr<Layer> layer = fitPicture(picture, options, true);
    FUZZ_CHECK(layer && layer->mask && layer->width == picture.width);
    for (int row = 0; row < layer->heightChars; ++row)
        for (int col = 0; col < layer->widthChars; ++col)
            FUZZ_CHECK((layer->cellAttribute(col, row) & 0x80) == 0);
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x) {
            const uint8_t* p = &picture.rgba[(static_cast<size_t>(y) * picture.width + x) * 4];
            const bool clear = transparentPixel(p, options);
            FUZZ_CHECK(layer->mask->pixel(x, y) == (clear ? 1 : 0));
            if (clear) FUZZ_CHECK(layer->pixel(x, y) == 0);
        }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzInput in(data, size);
    switch (in.number(0, 3)) {
        case 0: {
            // Any size a decoder could report, extremes included.
            auto side = [&] {
                const int bits = in.number(0, 31);
                const int v = in.number(0, 65535);
                return bits < 16 ? 1 + v
                                 : static_cast<int>(std::min<long long>(
                                       INT_MAX, (1LL * (1 + v)) << (bits - 15)));
            };
            const int w = side(), h = side();
            checkFittedSize(w, h);
            break;
        }
        case 1: checkDistributeInk(in); break;
        case 2: checkFitMethods(in); break;
        default: checkImport(in); break;
    }
    return 0;
}
