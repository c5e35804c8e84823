// The history's costs on a full 256 x 192 screen: the time of one undo step
// of each effect (goal: at most 2 ms), and the memory 256 pixel edits take
// (goal: at most 1 MB, shown as the counters history_bytes and bytes_per_step).
#include <benchmark/benchmark.h>

#include <random>

#include "app/CommandIds.h"
#include "app/Editor.h"
#include "canvas/Palette.h"
#include "ScreenEditing.h"
#include "support/NullUi.h"

namespace {

// Editor::undo of the effect with this command identifier, the redo taken
// outside the timing.
void BM_UndoStepOfAnEffect(benchmark::State& state) {
    NullUi ui;
    Editor editor(ui, screenSized());
    editor.command(cmd::New);
    scribble(*editor.state().currentLayer, 7);
    editor.command(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        editor.command(cmd::Undo);
        state.PauseTiming();
        editor.command(cmd::Redo);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_UndoStepOfAnEffect)
    ->ArgName("command")
    ->DenseRange(cmd::Invert, cmd::RotateAnticlockwise)
    ->Unit(benchmark::kMillisecond);

// 256 pixel edits (one click each, all over a blank screen), each its own undo
// step; the counters give the history's size after them.
void BM_HistoryOf256PixelEdits(benchmark::State& state) {
    std::size_t bytes = 0;
    int steps = 0;
    for (auto _ : state) {
        NullUi ui;
        Editor editor(ui, screenSized());
        editor.command(cmd::New);
        const int factor = zoomFactor(editor.state().settings.view.Zoom);
        // 256 different pixels of a blank screen: each click sets one.
        for (int i = 0; i < 256; ++i) {
            const int x = (i % 16) * 16 + i / 16, y = (i / 16) * 12 + i % 12;
            editor.pointer(
                PointerEvent{PointerKind::LeftDown, x * factor, y * factor, true, false});
            editor.pointer(PointerEvent{PointerKind::Motion, x * factor, y * factor, false, false});
        }
        const EditHistory& history = editor.state().currentDocument->history;
        bytes = history.bytes();
        steps = history.undoCount();
    }
    state.counters["steps"] = steps;
    state.counters["history_bytes"] = static_cast<double>(bytes);
    state.counters["bytes_per_step"] = steps ? static_cast<double>(bytes) / steps : 0;
}
BENCHMARK(BM_HistoryOf256PixelEdits)->Unit(benchmark::kMillisecond);

}  // namespace
