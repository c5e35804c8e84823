// What one paint of the canvas costs on the toolkit side: converting the
// visible 1280x1024 area of a core pixmap and drawing it. Needs a display:
//   xvfb-run -a build/tilmora_ui_bench
#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/dcmemory.h>
#include <wx/init.h>

#include "canvas/ui/DcSurface.h"

namespace {

void BM_BlitVisibleArea(benchmark::State& state) {
    Pixmap source(1280 + 48, 1024 + 48);
    source.fillRect(0, 0, 640, 512, Rgb{200, 0, 0});
    wxBitmap target(1280, 1024, 24);
    wxMemoryDC dc(target);
    DcSurface surface(dc);
    for (auto _ : state) surface.blit(source, 7, 3, 1280, 1024, 0, 0);
}
BENCHMARK(BM_BlitVisibleArea)->Unit(benchmark::kMillisecond);

// A paint after scrolling by a wheel step: the whole area is offered, a strip is asked for.
void BM_BlitScrolledStrip(benchmark::State& state) {
    Pixmap source(1280 + 48, 1024 + 48);
    wxBitmap target(1280, 1024, 24);
    wxMemoryDC dc(target);
    DcSurface surface(dc, wxRect(0, 1000, 1280, 24));
    for (auto _ : state) surface.blit(source, 7, 3, 1280, 1024, 0, 0);
}
BENCHMARK(BM_BlitScrolledStrip)->Unit(benchmark::kMillisecond);

void BM_BlitOneBlock(benchmark::State& state) {
    Pixmap source(1280 + 48, 1024 + 48);
    wxBitmap target(1280, 1024, 24);
    wxMemoryDC dc(target);
    DcSurface surface(dc);
    for (auto _ : state) surface.blit(source, 480, 480, 48, 48, 480, 480);
}
BENCHMARK(BM_BlitOneBlock)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    wxApp::SetInstance(new wxApp);
    wxEntryStart(argc, argv);
    wxTheApp->CallOnInit();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    wxTheApp->OnExit();
    wxEntryCleanup();
    return 0;
}
