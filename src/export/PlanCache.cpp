/*
 * Keeps the last export plan together with the graphic's state and the settings it was built from,
 * and runs planExport again when a comparison finds a difference. The returned reference is to the
 * cache's own plan, so a later rebuild changes what it shows.
 */
#include "export/PlanCache.h"

#include <tuple>

#include "export/ExportData.h"

namespace {

// Ties references, so comparing copies no options. A field added to OutputOptions must be added
// here, or changing it would leave the old plan in use.
auto fields(const OutputOptions& o) {
    return std::tie(o.SaveAttrOption, o.Priorities, o.Interleave, o.MaskFirst, o.AttrMask,
                    o.AttrMaskInk, o.AttrMaskPaper, o.AttrMaskBright, o.AttrMaskFlash, o.ZigZag,
                    o.Z88dksize, o.NoLabel, o.Append, o.AsmType, o.DefaultExport);
}

}  // namespace

bool sameExportSettings(const ExportSettings& a, const ExportSettings& b) {
    return a.Export_preset == b.Export_preset && a.Export_const == b.Export_const &&
           a.Export_shifts == b.Export_shifts && a.Export_pack == b.Export_pack &&
           a.Export_pack_frames == b.Export_pack_frames && fields(a.custom) == fields(b.custom);
}

const ExportPlan& ExportPlanCache::plan(const Document& d, const ExportSettings& s) {
    // The revision counts edits; the frame chain and the plane count are
    // checked as well, so a change that forgot to count still shows.
    if (!valid || documentId != d.id || revision != d.revision || firstFrame != d.firstFrame.get() ||
        frameCount != d.frameCount || layerCount != d.layerCount || name != d.name ||
        !sameExportSettings(settings, s)) {
        cached = planExport(d, s);
        valid = true;
        documentId = d.id;
        revision = d.revision;
        // Kept for comparison; this code never follows the pointer.
        firstFrame = d.firstFrame.get();
        frameCount = d.frameCount;
        layerCount = d.layerCount;
        name = d.name;
        settings = s;
    }
    return cached;
}
