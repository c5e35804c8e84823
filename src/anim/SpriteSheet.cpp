#include "anim/SpriteSheet.h"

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
    sheet.fillRect(0, 0, sheet.width(), sheet.height(),
                   transparent ? *transparent : paletteColour(7, false));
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
        const Layer* frame = document.frame(frameAtStep(step, count, order) + 1);
        if (!frame) break;
        const int64_t tick = static_cast<int64_t>(step) * ticksPerFrame;
        steps.push_back(renderFrame(*frame, view, flashSwapped(tick), scale, transparent));
    }
    return steps;
}
