// Import of a photograph as the user waits for it: decoded (and, when larger
// than the screen, scaled) by tilmora-image in its own process, then fitted
// to Spectrum cells. The editor keeps a helper loaded and waiting; so does
// this figure, and gives the next one time to load between two imports, as
// a user choosing pictures does. The pictures are made here, encoded by the same helper;
// it must lie beside this program (as it does in the build folder).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <random>
#include <string>
#include <thread>
#include <unistd.h>

#include "files/ImageImport.h"
#include "files/ProcessImageCodec.h"

namespace {

// Something like a photograph: smooth light and colour with fine noise, so
// neither the encoder nor the colour fitting has an easy case.
Pixmap photograph(int w, int h) {
    Pixmap picture(w, h);
    std::mt19937 rng(7);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const double u = double(x) / w, v = double(y) / h;
            const auto tone = [&](double t) {
                const int value = static_cast<int>(127 + 100 * std::sin(t)) + int(rng() % 29) - 14;
                return static_cast<uint8_t>(std::clamp(value, 0, 255));
            };
            picture.set(x, y,
                        Rgb{tone(6 * u + 2 * v), tone(5 * v - 3 * u * v), tone(9 * u * v + 1)});
        }
    return picture;
}

void BM_ImportPhotograph(benchmark::State& state) {
    ProcessImageCodec codec(imageHelperPath());
    codec.keepHelperReady();
    const int w = static_cast<int>(state.range(0)), h = w * 3 / 4;
    const std::string path =
        "/tmp/tilmora-bench-" + std::to_string(::getpid()) + "-" + std::to_string(w) + ".png";
    std::vector<uint8_t> png;
    if (!codec.encode(path, photograph(w, h), png)) {
        state.SkipWithError(("cannot encode through " + codec.helper()).c_str());
        return;
    }
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    for (auto _ : state) {
        state.PauseTiming();
        std::this_thread::sleep_for(std::chrono::milliseconds(250));
        state.ResumeTiming();
        LoadResult result = importImageFile(path, &codec);
        if (!result.document) state.SkipWithError("the import failed");
        benchmark::DoNotOptimize(result);
    }
    std::remove(path.c_str());
}
BENCHMARK(BM_ImportPhotograph)
    ->ArgName("width")
    ->Arg(256)
    ->Arg(2048)
    ->Unit(benchmark::kMillisecond);

}  // namespace
