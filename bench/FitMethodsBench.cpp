// The import's core work as the user waits for it: every fitting method on a
// screen-sized photograph, the Import dialog's preview after a change of
// method, and a 32-frame sprite sheet of 16x16 cells imported whole.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <random>

#include "files/ColourFit.h"
#include "files/ImportPreview.h"

namespace {

// Smooth light and colour with fine noise: no easy case for any method.
RgbaImage photograph(int w, int h) {
    RgbaImage picture{w, h, std::vector<uint8_t>(static_cast<size_t>(w) * h * 4)};
    std::mt19937 rng(7);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const double u = double(x) / w, v = double(y) / h;
            const auto tone = [&](double t) {
                const int value = static_cast<int>(127 + 100 * std::sin(t)) + int(rng() % 29) - 14;
                return static_cast<uint8_t>(std::clamp(value, 0, 255));
            };
            uint8_t* p = &picture.rgba[(static_cast<size_t>(y) * w + x) * 4];
            p[0] = tone(6 * u + 2 * v);
            p[1] = tone(5 * v - 3 * u * v);
            p[2] = tone(9 * u * v + 1);
            p[3] = 255;
        }
    return picture;
}

// Pictures already in memory; scaling is never needed here.
class HeldCodec : public ImageCodec {
public:
    bool load(const std::string&, RgbImage&) const override { return false; }
    RgbImage rescale(const RgbImage&, int, int) const override { return {}; }
    bool save(const std::string&, const Pixmap&) const override { return false; }
};

void BM_FitMethod(benchmark::State& state) {
    const RgbaImage picture = photograph(256, 192);
    FitOptions options;
    options.method = static_cast<FitMethod>(state.range(0));
    for (auto _ : state) benchmark::DoNotOptimize(fitPicture(picture, options, false));
}
BENCHMARK(BM_FitMethod)->ArgName("method")->DenseRange(0, kFitMethodCount - 1)->Unit(
    benchmark::kMillisecond);

// What the dialog does after the user picks another method: the result
// fitted again (the dialog then converts it to a bitmap).
void BM_PreviewAfterAChange(benchmark::State& state) {
    const HeldCodec codec;
    ImportPreview preview("photo.png", {photograph(256, 192)}, &codec);
    ImportSettings settings;
    int turn = 0;
    for (auto _ : state) {
        settings.fit.method = static_cast<FitMethod>(turn++ % kFitMethodCount);
        preview.update(settings);
        benchmark::DoNotOptimize(preview.graphic());
    }
}
BENCHMARK(BM_PreviewAfterAChange)->Unit(benchmark::kMillisecond);

// A 512x16 sheet of 32 cells of 16x16 with transparency, cut and fitted.
void BM_SheetOf32Frames(benchmark::State& state) {
    RgbaImage sheet = photograph(512, 16);
    for (size_t i = 3; i < sheet.rgba.size(); i += 4 * 5) sheet.rgba[i] = 0;
    const HeldCodec codec;
    ImportSettings settings;
    settings.sheet.kind = SheetCut::Kind::Cell;
    settings.fit.method = static_cast<FitMethod>(state.range(0));
    for (auto _ : state) {
        const PreparedPictures frames = prepareImport("sheet.png", {sheet}, settings.sheet, codec);
        auto graphic = importedGraphic(frames.frames, settings.fit, "sheet.png");
        if (!graphic || graphic->frameCount != 32) state.SkipWithError("not 32 frames");
        benchmark::DoNotOptimize(graphic);
    }
}
BENCHMARK(BM_SheetOf32Frames)->ArgName("method")->Arg(0)->Arg(4)->Unit(benchmark::kMillisecond);

}  // namespace
