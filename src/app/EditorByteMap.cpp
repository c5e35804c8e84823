// The byte map's read-out: where the pixel under the pointer lies in the
// export the current settings write.
#include "app/Editor.h"
#include "export/ExportPlan.h"

std::string Editor::byteMapReadout(int x, int y) const {
    if (!st.currentDocument) return "";
    const ExportPlan& plan = planCache.plan(*st.currentDocument, st.settings.output);
    if (!plan.error.empty()) return "not exported: " + plan.preset + " refuses this graphic";
    return locationText(locatePixel(plan, x, y, st.currentFrame - 1, st.viewMask));
}
