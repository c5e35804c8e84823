/*
 * Takes a graphic from settings to disk in three stages: planExport builds the plan,
 * exportContents renders it, and writeExport stores the result. A plan whose text is not Bytes
 * overrides the requested format, both in rendering and in the way the file is appended to. A
 * refusal travels inside the plan as its error, which writeExport checks before it renders or
 * touches the file.
 */
#include "export/ExportData.h"

#include "export/AsmWriter.h"
#include "export/BinaryWriter.h"
#include "export/CWriter.h"
#include "export/EnginePresets.h"
#include "export/EngineText.h"
#include "export/ExportFile.h"
#include "export/ExportLayout.h"
#include "export/PlanPacking.h"

ExportPlan planExport(const Document& document, const ExportSettings& settings) {
    // An empty preset name counts as Custom, so presetPlan is not asked to look it up.
    const bool custom = settings.Export_preset.empty() || settings.Export_preset == kCustomPreset;
    ExportPlan plan = custom
                          ? customPlan(document, settings.custom,
                                       attributeMaskByte(settings.custom), settings.Export_shifts)
                          : presetPlan(document, settings.Export_preset);
    plan.writer.dialect = settings.custom.AsmType;
    plan.writer.label = settings.custom.NoLabel != 1;
    // Export_const matters for Custom alone; a preset's array is const whatever that setting says.
    plan.writer.constArray = !custom || settings.Export_const == 1;
    plan.writer.append = settings.custom.Append == 1;
    packPlan(plan, packEncoding(settings.Export_pack), settings.Export_pack_frames == 1);
    return plan;
}

std::vector<uint8_t> exportContents(const ExportPlan& plan, ExportFormat format) {
    std::string text;
    if (plan.text != PlanText::Bytes) {
        text = engineText(plan);  // the engine reads this text whatever the file is called
    } else {
        switch (format) {
            case ExportFormat::Binary: return binaryBytes(plan);
            case ExportFormat::Assembler: text = asmSource(plan); break;
            case ExportFormat::C: text = cSource(plan); break;
        }
    }
    return std::vector<uint8_t>(text.begin(), text.end());
}

std::string writeExport(const ExportPlan& plan, const std::string& path, ExportFormat format) {
    // The refusal, and that the export it refused wrote nothing (the byte map
    // and --info show the refusal alone: they write nothing anyway).
    if (!plan.error.empty()) return plan.error + " Nothing was written.";
    std::vector<uint8_t> contents;
    if (format == ExportFormat::C && isCHeaderPath(path)) {
        // The plan is const and belongs to the caller, so the header flag is set on a copy.
        ExportPlan header = plan;
        header.writer.cHeader = true;
        contents = exportContents(header, format);
    } else {
        contents = exportContents(plan, format);
    }
    // Text appended starts on a line of its own.
    if (format != ExportFormat::Binary || plan.text != PlanText::Bytes)
        return writeExportText(path, std::string(contents.begin(), contents.end()),
                               plan.writer.append);
    // Raw bytes must follow the old data directly, as an added line break would become part of the
    // data.
    return writeExportFile(path, contents, plan.writer.append);
}
