// The byte map's read-out: where the pixel under the pointer lies in the
// export the current settings write.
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
