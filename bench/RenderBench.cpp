// Figures for the interactive budget: a full redraw of a 1280x1024 view at
// every zoom, one drag step, and re-rendering the previews of a full screen.
#include <benchmark/benchmark.h>

#include "app/CommandIds.h"
#include "app/Editor.h"
#include "canvas/Render.h"

namespace {

class NullSurface : public CanvasSurface {
public:
    void blit(const Pixmap&, int, int, int, int, int, int) override {}
};

class BenchUi : public EditorUi {
public:
    NullSurface surface;
    CanvasView view{0, 0, 1280, 1024};
    void showMessage(const std::string&, const std::string&) override {}
    bool confirm(const std::string&, const std::string&) override { return true; }
    long askNumber(const std::string&, const std::string&, long, long, long) override { return -1; }
    std::optional<std::string> askText(const std::string&, const std::string&,
                                       const std::string&) override { return std::nullopt; }
    std::optional<GraphicSize> askNewSize(int w, int h) override { return GraphicSize{w, h}; }
    std::optional<std::string> askOpenPath(const std::string&, const std::string&,
                                           const std::string&) override { return std::nullopt; }
    std::optional<std::string> askSavePath(const std::string&, const std::string&,
                                           const std::string&, const std::string&,
                                           bool) override { return std::nullopt; }
    bool editEffectsOptions(EffectsOptions&) override { return false; }
    bool editOutputOptions(OutputOptions&) override { return false; }
    const ImageCodec* imageCodec() override { return nullptr; }
    void setStatus(int, const std::string&) override {}
    void setTitle(const std::string&) override {}
    void checkMenuItem(int, bool) override {}
    void enableTool(int, bool) override {}
    void appendGraphicEntry(int, const std::string&) override {}
    void relabelGraphicEntry(int, const std::string&) override {}
    void removeGraphicEntry(int) override {}
    void enableColourButton(int, bool) override {}
    void requestClose() override {}
    CanvasView canvasView() override { return view; }
    void sizeCanvas(int, int) override {}
    void scrollCanvas(int, int) override {}
    CanvasSurface& canvasSurface() override { return surface; }
};

void BM_FullRedraw(benchmark::State& state) {
    BenchUi ui;
    Settings s;
    s.Zoom = static_cast<int>(state.range(0));
    s.NewSize_x = 256;
    s.NewSize_y = 192;
    Editor big(ui, s);
    big.command(cmd::New);
    for (auto _ : state) big.redrawCanvas(ui.surface);
}
BENCHMARK(BM_FullRedraw)->DenseRange(0, 12)->Unit(benchmark::kMillisecond);

void BM_DragStep(benchmark::State& state) {
    BenchUi ui;
    Settings s;
    s.Zoom = 12;
    s.NewSize_x = 256;
    s.NewSize_y = 192;
    Editor editor(ui, s);
    editor.command(cmd::New);
    editor.pointer(PointerEvent{PointerKind::LeftDown, 0, 0, true, false});
    int x = 0;
    for (auto _ : state) {
        x = (x + 48) % (256 * 48);
        editor.pointer(PointerEvent{PointerKind::Motion, x, 100, true, false});
    }
}
BENCHMARK(BM_DragStep)->Unit(benchmark::kMicrosecond);

void BM_PreviewsOfAFullScreen(benchmark::State& state) {
    Layer l;
    l.init(256, 192, true);
    for (auto _ : state) renderPreviewCells(l, false, ZoneHighlight{}, 0, 0, 32, 24);
}
BENCHMARK(BM_PreviewsOfAFullScreen)->Unit(benchmark::kMillisecond);

}  // namespace
