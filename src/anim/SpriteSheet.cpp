/*
 * Draws the frames of a document as pictures: one sheet holding them in a grid, or a list of
 * pictures in playing order, with or without the ticks each is shown. renderSheet gets its grid
 * from sheetLayout and lets renderFrame paint each frame into its place. renderTimedSteps cuts
 * time at changes of frame and flash phase, and falls back on renderAnimationSteps when nothing
 * flashes or the cuts would be too many.
 */
#include "anim/SpriteSheet.h"

#include <algorithm>
#include <numeric>

#include "anim/Timing.h"
#include "canvas/Palette.h"

SheetLayout sheetLayout(int frameCount, int graphicWidth, int graphicHeight, int columns,
                        int scale) {
    SheetLayout layout;
    if (frameCount <= 0) return layout;
    if (scale < 1) scale = 1;
    layout.frameCount = frameCount;
    layout.frameWidth = graphicWidth * scale;
    layout.frameHeight = graphicHeight * scale;
    // columns ends between 1 and frameCount, so the division below never meets a zero. 10 frames
    // in 4 columns give (10 + 3) / 4 = 3 rows, the last holding 2.
    layout.columns = columns <= 0 || columns > frameCount ? frameCount : columns;
    layout.rows = (frameCount + layout.columns - 1) / layout.columns;
    return layout;
}

Pixmap renderSheet(const Document& document, int columns, int scale,
                   std::optional<Rgb> transparent) {
    const Layer* first = document.firstFrame.get();
    if (!first) return Pixmap(0, 0);
    const SheetLayout layout =
        sheetLayout(document.frameCount, first->width, first->height, columns, scale);
    Pixmap sheet(layout.width(), layout.height());
    // Filled before any frame is drawn, because a short last row leaves places that no frame
    // paints.
    sheet.fillRect(0, 0, sheet.width(), sheet.height(),
                   transparent ? *transparent : paletteColour(7, false));
    // Only OverGround puts the key colour where the mask lets the ground through, so a key needs
    // that view.
    const MaskView view = transparent ? MaskView::OverGround : MaskView::Graphic;
    int index = 0;
    for (const Layer* frame = first; frame && index < layout.frameCount;
         frame = frame->next.get(), ++index) {
        const Rect at = layout.frameArea(index);
        renderFrame(sheet, at.x0, at.y0, *frame, view, false, scale, transparent);
    }
    return sheet;
}

std::vector<Pixmap> renderAnimationSteps(const Document& document, int ticksPerFrame, int scale,
                                         PlayOrder order, MaskView view,
                                         std::optional<Rgb> transparent) {
    std::vector<Pixmap> steps;
    const int count = document.frameCount;
    const int cycle = cycleSteps(count, order);
    for (int step = 0; step < cycle; ++step) {
        // frameAtStep counts from 0 and document.frame from 1, hence the + 1.
        const Layer* frame = document.frame(frameAtStep(step, count, order) + 1);
        if (!frame) break;
        // With 8 ticks per frame, steps 0 and 1 start at ticks 0 and 8 in the first flash phase,
        // steps 2 and 3 at 16 and 24 in the swapped one.
        const int64_t tick = static_cast<int64_t>(step) * ticksPerFrame;
        steps.push_back(renderFrame(*frame, view, flashSwapped(tick), scale, transparent));
    }
    return steps;
}

bool hasFlashingCells(const Document& document) {
    for (const Layer* frame = document.firstFrame.get(); frame; frame = frame->next.get())
        for (int row = 0; row < frame->heightChars; ++row)
            for (int col = 0; col < frame->widthChars; ++col)
                if (frame->cellAttribute(col, row) & 0x80) return true;
    return false;
}

TimedSteps renderTimedSteps(const Document& document, int ticksPerFrame, int scale,
                            PlayOrder order, MaskView view, std::optional<Rgb> transparent,
                            std::size_t maxPictures) {
    if (ticksPerFrame < 1) ticksPerFrame = 1;
    TimedSteps timed;
    const int count = document.frameCount;
    const int cycle = cycleSteps(count, order);
    if (cycle == 0) return timed;
    auto plain = [&] {
        timed.pictures =
            renderAnimationSteps(document, ticksPerFrame, scale, order, view, transparent);
        timed.ticks.assign(timed.pictures.size(), ticksPerFrame);
        return timed;
    };
    if (!hasFlashingCells(document)) return plain();

    // A single frame never changes: only the flash phase does.
    const int64_t frameTicks = cycle == 1 ? 2 * kFlashTicks : ticksPerFrame;
    const int64_t cycleTicks = cycle == 1 ? 2 * kFlashTicks : int64_t{cycle} * ticksPerFrame;
    // 2 frames of 10 ticks in a loop make a cycle of 20; with the flash cycle of 32 the whole
    // repeats after 160 ticks.
    const int64_t total = std::lcm(cycleTicks, int64_t{2 * kFlashTicks});
    std::vector<int64_t> starts;
    for (int64_t tick = 0; tick < total;) {
        // Only start ticks are gathered so far, so giving up here wastes no drawing. Exactly
        // maxPictures pictures are still accepted.
        if (starts.size() >= maxPictures) return plain();
        starts.push_back(tick);
        const int64_t nextFrame = (tick / frameTicks + 1) * frameTicks;
        const int64_t nextPhase = (tick / kFlashTicks + 1) * kFlashTicks;
        // The nearer change ends the picture: with 10 ticks per frame the starts run 0, 10, 16,
        // 20, 30, 32.
        tick = std::min(nextFrame, nextPhase);
    }
    for (std::size_t i = 0; i < starts.size(); ++i) {
        const int64_t tick = starts[i];
        // The last picture runs to total, so the ticks add up to one full round.
        const int64_t end = i + 1 < starts.size() ? starts[i + 1] : total;
        const Layer* frame =
            document.frame(cycle == 1 ? 1 : frameAtTick(tick, ticksPerFrame, count, order) + 1);
        if (!frame) return TimedSteps{};
        timed.pictures.push_back(renderFrame(*frame, view, flashSwapped(tick), scale, transparent));
        timed.ticks.push_back(static_cast<int>(end - tick));
    }
    return timed;
}
