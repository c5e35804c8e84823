/*
 * Plans the export with the given settings and words the result as one line, so the verdict
 * follows the planner's own rules.
 */
#include "export/ExportVerdict.h"

#include "export/ExportData.h"

std::string exportVerdict(const Document* document, const ExportSettings& settings) {
    if (!document || !document->firstFrame) return "No graphic: the bytes are counted for one";
    const ExportPlan plan = planExport(*document, settings);
    if (!plan.error.empty()) return "Refused: " + plan.error;
    std::string text = "Fits: " + std::to_string(plan.bytes.size()) + " bytes";
    // A single frame would just repeat the total.
    if (plan.frameBytes > 0 && document->frameCount > 1)
        text += ", " + std::to_string(plan.frameBytes) + " per frame";
    return text;
}
