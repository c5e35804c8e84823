#pragma once
// Export Data: the plan of the export settings, and what each writer makes
// of it.
#include <cstdint>
#include <string>
#include <vector>

#include "export/ExportPlan.h"
#include "export/ExportSettings.h"
#include "export/OutputOptions.h"
#include "files/FileTypes.h"
#include "model/Document.h"

// The plan of the chosen preset, or Custom's plan of the output options, with
// the writer's options of settings (dialect, label, const, append) and the
// graphic's name; packed when Export_pack says so (packPlan).
ExportPlan planExport(const Document& document, const ExportSettings& settings);

// The bytes or text a plan gives as format. A plan that is an engine's own
// text (AGD) gives that text whatever format is asked for.
std::vector<uint8_t> exportContents(const ExportPlan& plan, ExportFormat format);

// Writes plan to path as format, appended when the plan's writer options say
// so, else replacing the file (the old one survives a failure); a refused
// plan writes nothing and returns its message. "" or the message for the
// user (it begins with the path).
std::string writeExport(const ExportPlan& plan, const std::string& path, ExportFormat format);
