// One effect over a full 256 x 192 screen, pixels and attributes; the budget
// is 5 ms, so that an effect answers the click at once.
#include <benchmark/benchmark.h>

#include <random>

#include "effects/Transforms.h"

namespace {

void BM_ClockwiseTurnOfAFullScreen(benchmark::State& state) {
    Layer screen;
    screen.init(256, 192, false);
    std::mt19937 rng(1);
    for (uint8_t& b : screen.cells) b = static_cast<uint8_t>(rng());
    TransformParams params;
    params.region = {0, 0, 256, 192};
    for (auto _ : state) {
        Rect r = applyTransform(Transform::RotateClockwise, screen, screen, params);
        benchmark::DoNotOptimize(r);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_ClockwiseTurnOfAFullScreen)->Unit(benchmark::kMillisecond);

}  // namespace
