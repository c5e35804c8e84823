#pragma once
// The export plan of the graphic being edited, built again only when the
// graphic changed (its revision or its name, which the plan's labels carry)
// or the export settings did; the byte map asks for it on every pointer move.
#include <cstdint>
#include <string>

#include "export/ExportPlan.h"
#include "export/ExportSettings.h"
#include "model/Document.h"

bool sameExportSettings(const ExportSettings& a, const ExportSettings& b);

class ExportPlanCache {
public:
    const ExportPlan& plan(const Document& document, const ExportSettings& settings);

private:
    bool valid = false;
    uint64_t documentId = 0;  // Document::id: an address may be reused
    uint64_t revision = 0;
    const Layer* firstFrame = nullptr;
    int frameCount = 0;
    int layerCount = 0;
    std::string name;
    ExportSettings settings;
    ExportPlan cached;
};
