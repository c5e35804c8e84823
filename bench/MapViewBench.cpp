// Figures of the map view: a full repaint of a 1280x1024 view of a big map
// at x4, and one step of a tile-drawing drag as the user waits for it (the
// edit, its undo step, the area invalidated and painted).
#include <benchmark/benchmark.h>

#include <random>

#include "app/CommandIds.h"
#include "app/Editor.h"
#include "canvas/BufferSurface.h"
#include "map/MapDocument.h"
#include "support/NullUi.h"

namespace {

// A window that answers New map with a 256 x 256 map of 8 x 8 tiles.
class MapUi : public NullUi {
public:
    std::optional<NewMapRequest> askNewMap(const NewMapRequest&,
                                           const std::vector<std::string>&) override {
        NewMapRequest r;
        r.width = r.height = 256;
        r.screenWidth = 32;
        r.screenHeight = 24;
        r.tileWidth = r.tileHeight = 8;
        r.tileSet = 0;
        return r;
    }
};

Settings atZoom(int zoom) {
    Settings s;
    s.view.Zoom = zoom;
    s.view.NewSize_x = 256;
    s.view.NewSize_y = 192;
    return s;
}

// A screen of random cells as the tile set (768 tiles), and a 256 x 256
// map of random tiles on it.
void newBusyMap(Editor& editor) {
    editor.command(cmd::New);
    std::mt19937 rng(7);
    for (uint8_t& b : editor.state().currentLayer->cells) b = static_cast<uint8_t>(rng());
    editor.command(cmd::NewMap);
    auto* map = const_cast<MapDocument*>(editor.shownMap());
    for (uint16_t& t : map->map.tiles) t = static_cast<uint16_t>(rng() % 768);
}

void BM_MapFullRepaintX4(benchmark::State& state) {
    MapUi ui;
    ui.view = CanvasView{0, 0, 1280, 1024, {0, 0, 1280, 1024}};
    Editor editor(ui, atZoom(3));
    newBusyMap(editor);
    std::vector<uint32_t> screen(1280 * 1024);
    BufferSurface surface;
    for (auto _ : state) {
        surface.attach(screen.data(), 1280 * 4, ui.view.visible());
        editor.paint(surface, ui.view);
        benchmark::DoNotOptimize(screen.data());
    }
}
BENCHMARK(BM_MapFullRepaintX4)->Unit(benchmark::kMillisecond);

void BM_MapTileDragStep(benchmark::State& state) {
    MapUi ui;
    ui.view = CanvasView{0, 0, 1280, 1024, {}};
    std::vector<uint32_t> screen(1280 * 1024);
    BufferSurface surface;
    surface.attach(screen.data(), 1280 * 4, ui.view.visible());
    Editor editor(ui, atZoom(3));
    ui.attach(&editor, &surface);
    newBusyMap(editor);
    editor.pointer(PointerEvent{PointerKind::LeftDown, 0, 16, true, false});
    int x = 0;
    for (auto _ : state) {
        x = (x + 32) % (256 * 32);
        editor.pointer(PointerEvent{PointerKind::Motion, x, 16, true, false});
    }
}
BENCHMARK(BM_MapTileDragStep)->Unit(benchmark::kMicrosecond);

}  // namespace
