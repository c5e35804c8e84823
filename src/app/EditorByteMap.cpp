// The byte map's read-out: where the pixel under the pointer lies in the
// export the current settings write; and the other way round, the pixels of
// the byte under the byte map's pointer, marked on the canvas.
#include "app/Editor.h"
#include "export/ExportPlan.h"
#include "export/PlanCache.h"

std::string Editor::byteMapReadout(int x, int y) const {
    if (!st.currentDocument) return "";
    const ExportPlan& plan = planCache.plan(*st.currentDocument, st.settings.output);
    if (!plan.error.empty()) return "not exported: " + plan.preset + " refuses this graphic";
    const ByteLocation at = locatePixel(plan, x, y, st.currentFrame - 1, st.viewMask);
    ui.byteMapPointer(at.byte);
    return locationText(at);
}

const ExportPlan* Editor::byteMapPlan() const {
    if (!haveGraphic() || !st.currentDocument) return nullptr;
    return &planCache.plan(*st.currentDocument, st.settings.output);
}

void Editor::byteMap() {
    if (!haveGraphic()) return;
    ui.openByteMap();
}

namespace {

// The pixels byte i of plan holds in frame (from 0): a pixel byte's eight of
// its row (those of a shifted copy start shift pixels to the left), an
// attribute's cell. Headers, pads and bytes of other frames hold none.
Rect plannedPixels(const ExportPlan& plan, long i, int frame) {
    if (!plan.error.empty() || i < 0 || i >= static_cast<long>(plan.bytes.size())) return {};
    const PlannedByte& b = plan.bytes[static_cast<size_t>(i)];
    if (b.frame != frame) return {};
    switch (b.kind) {
        case ByteKind::Graphic:
        case ByteKind::Mask:
            return Rect::sized(b.column * kCellSize - b.shift, b.row, kCellSize, 1);
        case ByteKind::Attribute:
            return Rect::sized(b.column * kCellSize, b.row * kCellSize, kCellSize, kCellSize);
        default: return {};
    }
}

}  // namespace

void Editor::byteMapHover(long byte) {
    const ExportPlan* plan = byteMapPlan();
    if (!plan || !st.currentLayer) {
        setByteMark({});
        return;
    }
    setByteMark(plannedPixels(*plan, byte, st.currentFrame - 1)
                    .clipped({0, 0, st.graphicWidth, st.graphicHeight}));
}

void Editor::setByteMark(const Rect& pixels) {
    const Rect mark = pixels.empty() ? Rect{} : pixels;
    if (mark == byteMark) return;
    const Rect old = byteMark;
    byteMark = mark;
    invalidateMark(old);
    invalidateMark(byteMark);
}

// The mark is the canvas's alone (the previews and the frame strip never show
// it): only the canvas is painted again, the mark being one of its render
// inputs (RenderView), in the other colours than the zone's.
void Editor::invalidateMark(const Rect& pixels) {
    if (pixels.empty() || !haveGraphic()) return;
    const Rect area = pixels.scaled(factor()).clipped({0, 0, st.canvasWidth, st.canvasHeight});
    if (!area.empty()) ui.invalidateCanvas(area);
}
