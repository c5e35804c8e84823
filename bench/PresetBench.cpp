// The export plan: planning and writing a full screen of 3 frames with masks
// in every layout that takes it, in binary and in C, and the byte map's
// look-up of one pixel (what a pointer move over the canvas costs).
#include <benchmark/benchmark.h>

#include <random>

#include "export/EnginePresets.h"
#include "export/ExportData.h"
#include "support/Documents.h"

namespace {

std::unique_ptr<Document> screen(int width, int height, int frames) {
    auto doc = makeBlankDocument(width, height, frames, true);
    std::mt19937 rng(1);
    for (Layer* frame = doc->firstFrame.get(); frame; frame = frame->next.get()) {
        for (uint8_t& b : frame->cells) b = static_cast<uint8_t>(rng());
        for (uint8_t& b : frame->mask->cells) b = static_cast<uint8_t>(rng());
    }
    return doc;
}

// The graphic each preset is measured on: the full screen where the preset
// takes it, else its largest (putsprite 248 wide, the 16 x 16 engines 96
// frames, the font 96 cells).
std::unique_ptr<Document> graphicFor(const std::string& preset) {
    if (preset == "putsprite") return screen(248, 192, 3);
    if (preset == "splib2" || preset == "masked-sprites" || preset == "agd-sprite")
        return screen(16, 16, 96);
    if (preset == "agd-font") return screen(256, 24, 1);
    return screen(256, 192, 3);
}

// Arguments: the preset (index in enginePresets), the writer (0 binary, 1 C).
void BM_PlanAndExport(benchmark::State& state) {
    const EnginePreset& preset = enginePresets()[static_cast<size_t>(state.range(0))];
    auto doc = graphicFor(preset.name);
    ExportSettings settings;
    settings.Export_preset = preset.name;
    const ExportFormat format = state.range(1) == 0 ? ExportFormat::Binary : ExportFormat::C;
    size_t bytes = 0;
    for (auto _ : state) {
        const ExportPlan plan = planExport(*doc, settings);
        bytes = plan.bytes.size();
        benchmark::DoNotOptimize(exportContents(plan, format));
    }
    state.SetLabel(std::string(preset.name) + " " + std::to_string(bytes) + " bytes");
}
BENCHMARK(BM_PlanAndExport)
    ->ArgNames({"preset", "c"})
    ->ArgsProduct({benchmark::CreateDenseRange(0, 12, 1), {0, 1}})
    ->Unit(benchmark::kMillisecond);

// The last pixel of the last frame's mask: the look-up walks the whole plan.
void BM_LocatePixel(benchmark::State& state) {
    auto doc = screen(256, 192, 3);
    ExportSettings settings;
    settings.Export_preset = state.range(0) ? "sp1-masked" : "custom";
    const ExportPlan plan = planExport(*doc, settings);
    for (auto _ : state) benchmark::DoNotOptimize(locatePixel(plan, 255, 191, 2, true));
    state.SetLabel(std::to_string(plan.bytes.size()) + " bytes");
}
BENCHMARK(BM_LocatePixel)->ArgNames({"sp1"})->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
