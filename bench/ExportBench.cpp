// The export writers on the largest graphics: a full screen of 3 frames with
// masks, and a 16 x 16 sprite of 32 frames with masks; the text or bytes
// assembled in memory from a plan made for it, as every export does before
// writing.
#include <benchmark/benchmark.h>

#include <random>

#include "export/AsmWriter.h"
#include "export/BinaryWriter.h"
#include "export/CWriter.h"
#include "export/ExportLayout.h"
#include "support/Documents.h"

namespace {

enum Writer { Asm, C, Binary };

// Arguments: the writer, then the graphic (0 the screen, 1 the sprite).
void BM_Export(benchmark::State& state) {
    const bool sprite = state.range(1) == 1;
    auto doc = sprite ? makeBlankDocument(16, 16, 32, true) : makeBlankDocument(256, 192, 3, true);
    std::mt19937 rng(1);
    for (Layer* frame = doc->firstFrame.get(); frame; frame = frame->next.get()) {
        for (uint8_t& b : frame->cells) b = static_cast<uint8_t>(rng());
        for (uint8_t& b : frame->mask->cells) b = static_cast<uint8_t>(rng());
    }
    doc->layerCount = 2;
    OutputOptions options;
    const uint8_t attributeMask = attributeMaskByte(options);
    for (auto _ : state) {
        switch (state.range(0)) {
            case Asm:
                benchmark::DoNotOptimize(asmSource(customPlan(*doc, options, attributeMask)));
                break;
            case C:
                benchmark::DoNotOptimize(cSource(customPlan(*doc, options, attributeMask)));
                break;
            default:
                benchmark::DoNotOptimize(binaryBytes(customPlan(*doc, options, attributeMask)));
                break;
        }
    }
}
BENCHMARK(BM_Export)
    ->ArgNames({"writer", "sprite"})
    ->ArgsProduct({{Asm, C, Binary}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

}  // namespace
