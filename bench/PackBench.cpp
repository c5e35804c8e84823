// ZX0 packing at the sizes an export meets: a loading screen, a full-screen
// graphic of three frames with a mask as the binary export writes it, and
// unpacking a screen. The packed size is shown as a counter.
#include <benchmark/benchmark.h>

#include "pack/Zx0.h"
#include "support/PackData.h"

namespace {

void packFigures(benchmark::State& state, const std::vector<uint8_t>& data) {
    if (data.empty()) {
        state.SkipWithError("no fixture");
        return;
    }
    const bool backwards = state.range(0) == 1;
    size_t packed = 0;
    for (auto _ : state) {
        const Zx0Packed result = zx0Pack(data, backwards);
        packed = result.bytes.size();
        benchmark::DoNotOptimize(result.bytes.data());
    }
    state.counters["input"] = static_cast<double>(data.size());
    state.counters["packed"] = static_cast<double>(packed);
}

void BM_PackScreen(benchmark::State& state) { packFigures(state, packdata::fixture("title.scr")); }
BENCHMARK(BM_PackScreen)->ArgName("backwards")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_PackThreeFramesWithMask(benchmark::State& state) {
    packFigures(state, packdata::threeFramesWithMask());
}
BENCHMARK(BM_PackThreeFramesWithMask)
    ->ArgName("backwards")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond);

void BM_UnpackScreen(benchmark::State& state) {
    const bool backwards = state.range(0) == 1;
    const std::vector<uint8_t> packed = zx0Pack(packdata::fixture("title.scr"), backwards).bytes;
    for (auto _ : state) {
        const Zx0Unpacked result = zx0Unpack(packed, backwards);
        benchmark::DoNotOptimize(result.bytes.data());
    }
}
BENCHMARK(BM_UnpackScreen)->ArgName("backwards")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
