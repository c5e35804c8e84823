// Recovery copies of the largest set of work the editor holds: 12 graphics of
// 256 x 192 with 3 frames and masks, all modified. Two figures: the time the
// window's event loop is held (the tick that turns the graphics into bytes
// and hands them over, budget 10 ms), and the whole write until every copy
// and the index are on disk (off the event loop).
#include <benchmark/benchmark.h>

#include <random>

#include "app/CommandIds.h"
#include "app/Editor.h"
#include "support/FakeUi.h"
#include "support/ScratchDir.h"

namespace {

// An editor holding 12 full-screen graphics of 3 frames with masks, their
// cells random, every one modified.
struct TwelveGraphics {
    FakeUi ui;
    Settings settings;
    std::unique_ptr<Editor> editor;
    ScratchDir scratch;

    TwelveGraphics() {
        settings.recovery.Recovery_seconds = 1;
        editor = std::make_unique<Editor>(ui, settings);
        ui.attach(editor.get());
        editor->startRecovery(scratch.path("recovery"), 0);
        std::mt19937 rng(1);
        for (int n = 0; n < 12; ++n) {
            ui.sizeAnswers.push_back(GraphicSize{256, 192});
            editor->command(cmd::New);
            editor->command(cmd::UseMask);
            editor->command(cmd::InsertNextFrame);
            editor->command(cmd::InsertNextFrame);
            const Document& doc = *editor->state().currentDocument;
            for (Layer* frame = doc.firstFrame.get(); frame; frame = frame->next.get()) {
                for (uint8_t& b : frame->cells) b = static_cast<uint8_t>(rng());
                if (frame->mask)
                    for (uint8_t& b : frame->mask->cells) b = static_cast<uint8_t>(rng());
            }
            editor->state().currentDocument->modified = true;
        }
    }
    // Every graphic changed since its last copy.
    void changeAll() {
        for (int i = 0; i < editor->state().documentCount; ++i)
            ++editor->state().documents[static_cast<std::size_t>(i)]->revision;
    }
};

// What the event loop waits for: one tick that writes all 12 copies.
void BM_RecoveryTickBlocks(benchmark::State& state) {
    TwelveGraphics work;
    int64_t now = 0;
    for (auto _ : state) {
        state.PauseTiming();
        work.editor->flushRecovery();
        work.changeAll();
        now += 1000;
        state.ResumeTiming();
        work.editor->recoveryTick(now);
    }
    work.editor->flushRecovery();
}
BENCHMARK(BM_RecoveryTickBlocks)->Unit(benchmark::kMillisecond);

// The whole write of the 12 copies and the index, through the safe
// replacing (each file flushed to disk).
void BM_RecoveryWriteAll(benchmark::State& state) {
    TwelveGraphics work;
    int64_t now = 0;
    for (auto _ : state) {
        work.changeAll();
        now += 1000;
        work.editor->recoveryTick(now);
        work.editor->flushRecovery();
    }
}
BENCHMARK(BM_RecoveryWriteAll)->Unit(benchmark::kMillisecond);

}  // namespace
