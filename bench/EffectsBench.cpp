// The effects over a full 256 x 192 screen, pixels and attributes, as the
// user waits for them: the command with its undo step and previews. Undo and
// redo of one. Solid fills and Auto mask.
#include <benchmark/benchmark.h>

#include <random>

#include "app/CommandIds.h"
#include "app/Editor.h"
#include "canvas/Fill.h"
#include "effects/AutoMask.h"
#include "ScreenEditing.h"
#include "support/NullUi.h"

namespace {

// Arguments: the effect's command identifier.
void BM_EffectOnAFullScreen(benchmark::State& state) {
    NullUi ui;
    Editor editor(ui, screenSized());
    editor.command(cmd::New);
    scribble(*editor.state().currentLayer, 1);
    for (auto _ : state) editor.command(static_cast<int>(state.range(0)));
}
BENCHMARK(BM_EffectOnAFullScreen)
    ->ArgName("command")
    ->DenseRange(cmd::Invert, cmd::RotateAnticlockwise)
    ->Unit(benchmark::kMillisecond);

// Undo (range 0) or redo (range 1) of a turn of the full screen; the other
// step is taken outside the timing.
void BM_UndoRedoOfAnEffect(benchmark::State& state) {
    NullUi ui;
    Editor editor(ui, screenSized());
    editor.command(cmd::New);
    scribble(*editor.state().currentLayer, 1);
    editor.command(cmd::RotateClockwise);
    const bool redo = state.range(0) == 1;
    for (auto _ : state) {
        if (redo) {
            state.PauseTiming();
            editor.command(cmd::Undo);
            state.ResumeTiming();
            editor.command(cmd::Redo);
        } else {
            editor.command(cmd::Undo);
            state.PauseTiming();
            editor.command(cmd::Redo);
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_UndoRedoOfAnEffect)->ArgName("redo")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_SolidFillOfAnEmptyScreen(benchmark::State& state) {
    Layer screen;
    screen.init(256, 192);
    const std::vector<uint8_t> empty = screen.cells;
    for (auto _ : state) {
        screen.cells = empty;  // same size: no allocation
        benchmark::DoNotOptimize(floodFill(screen, 100, 100));
    }
}
BENCHMARK(BM_SolidFillOfAnEmptyScreen)->Unit(benchmark::kMillisecond);

// One corridor a pixel wide winding through the whole screen: walls on every
// other row, with the way through at alternate ends.
void BM_SolidFillOfAMaze(benchmark::State& state) {
    Layer screen;
    screen.init(256, 192);
    for (int y = 1; y < 192; y += 2) {
        const int gap = (y / 2) % 2 ? 0 : 255;
        for (int x = 0; x < 256; ++x)
            if (x != gap) screen.setPixel(x, y, 1);
    }
    const std::vector<uint8_t> maze = screen.cells;
    for (auto _ : state) {
        screen.cells = maze;
        benchmark::DoNotOptimize(floodFill(screen, 0, 0));
    }
}
BENCHMARK(BM_SolidFillOfAMaze)->Unit(benchmark::kMillisecond);

void BM_AutoMaskOfAFullScreen(benchmark::State& state) {
    Layer screen;
    screen.init(256, 192);
    screen.mask = makeLayer(256, 192);
    // A ring-shaped graphic with holes: background outside and inside.
    for (int y = 20; y < 172; ++y)
        for (int x = 30; x < 226; ++x)
            if ((x < 60 || x > 196 || y < 50 || y > 142) && (x + y) % 7) screen.setPixel(x, y, 1);
    for (auto _ : state) {
        autoMask(screen);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_AutoMaskOfAFullScreen)->Unit(benchmark::kMillisecond);

}  // namespace
