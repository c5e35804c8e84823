#pragma once
// The plan Export Data makes of a graphic with the Custom layout of options,
// in assembler dialect dialect (the options' AsmType otherwise).
#include "export/ExportData.h"

inline ExportPlan customPlanOf(const Document& document, const OutputOptions& options,
                               int dialect = -1) {
    ExportSettings settings;
    settings.custom = options;
    if (dialect >= 0) settings.custom.AsmType = dialect;
    return planExport(document, settings);
}
