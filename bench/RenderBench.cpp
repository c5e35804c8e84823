// Figures for the interactive budget: a full redraw of a 1280x1024 view at
// every zoom, one drag step, and re-rendering the three previews of a full
// screen.
#include <benchmark/benchmark.h>

#include "app/CommandIds.h"
#include "app/Editor.h"
#include "canvas/BufferSurface.h"
#include "canvas/Render.h"
#include "support/NullUi.h"

namespace {

// New makes a 256x192 graphic with these, shown at the given zoom.
Settings screenSized(int zoom) {
    Settings s;
    s.view.Zoom = zoom;
    s.view.NewSize_x = 256;
    s.view.NewSize_y = 192;
    return s;
}

// The core's part of a full repaint of a 1280x1024 view: the editor renders
// the view and hands it on into a 32-bit screen image, as the canvas window's
// paint does (at x1-x3 that is the copy of the preview).
void BM_FullRedraw(benchmark::State& state) {
    NullUi ui;
    std::vector<uint32_t> screen(1280 * 1024);
    BufferSurface surface;
    ui.view = CanvasView{0, 0, 1280, 1024, {0, 0, 1280, 1024}};
    Editor big(ui, screenSized(static_cast<int>(state.range(0))));
    big.command(cmd::New);
    for (auto _ : state) {
        surface.attach(screen.data(), 1280 * 4, ui.view.visible());
        big.paint(surface, ui.view);
        benchmark::DoNotOptimize(screen.data());
    }
}
BENCHMARK(BM_FullRedraw)->DenseRange(0, 12)->Unit(benchmark::kMillisecond);

// A drag step as the user waits for it: the tool applied, the previews
// updated, the block invalidated and painted.
void BM_DragStep(benchmark::State& state) {
    NullUi ui;
    NullSurface surface;
    ui.view = CanvasView{0, 0, 1280, 1024, {}};
    Editor editor(ui, screenSized(12));
    ui.attach(&editor, &surface);
    editor.command(cmd::New);
    editor.pointer(PointerEvent{PointerKind::LeftDown, 0, 0, true, false});
    int x = 0;
    for (auto _ : state) {
        x = (x + 48) % (256 * 48);
        editor.pointer(PointerEvent{PointerKind::Motion, x, 100, true, false});
    }
}
BENCHMARK(BM_DragStep)->Unit(benchmark::kMicrosecond);

// A rectangle being dragged out at x48, its corner moving a pixel a step:
// the shape drawn into the overlay, the moved edges invalidated and painted.
void BM_RectangleDragStep(benchmark::State& state) {
    NullUi ui;
    NullSurface surface;
    ui.view = CanvasView{0, 0, 1280, 1024, {}};
    Editor editor(ui, screenSized(12));
    ui.attach(&editor, &surface);
    editor.command(cmd::New);
    editor.command(cmd::RectangleTool);
    editor.pointer(PointerEvent{PointerKind::LeftDown, 24, 24, true, false});
    int x = 0;
    for (auto _ : state) {
        x = (x + 1) % 24;
        editor.pointer(PointerEvent{PointerKind::Motion, (x + 2) * 48, 16 * 48, true, false});
    }
}
BENCHMARK(BM_RectangleDragStep)->Unit(benchmark::kMicrosecond);

void BM_PreviewsOfAFullScreen(benchmark::State& state) {
    Layer l;
    l.init(256, 192);
    for (int s = 1; s <= 3; ++s) l.previews[s - 1] = std::make_unique<Pixmap>(256 * s, 192 * s);
    for (auto _ : state) renderPreviewCells(l, false, ZoneHighlight{}, Rect{0, 0, 32, 24});
}
BENCHMARK(BM_PreviewsOfAFullScreen)->Unit(benchmark::kMillisecond);

}  // namespace
