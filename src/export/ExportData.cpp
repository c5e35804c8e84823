#include "export/ExportData.h"

#include "export/AsmWriter.h"
#include "export/BinaryWriter.h"
#include "export/CWriter.h"
#include "export/EnginePresets.h"
#include "export/EngineText.h"
#include "export/ExportFile.h"
#include "export/ExportLayout.h"
#include "files/FileNames.h"

ExportFormat exportFormatForPath(const std::string& path) {
    const std::string extension = upperExtension(path);
    if (extension == "ASM") return ExportFormat::Assembler;
    if (extension == "BIN") return ExportFormat::Binary;
    return ExportFormat::C;
}

std::optional<ExportFormat> exportFormatForEnding(const std::string& path) {
    const std::size_t dot = path.rfind('.');
    const std::size_t slash = path.find_last_of("/\\");
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return std::nullopt;
    std::string ending = path.substr(dot + 1);
    for (char& c : ending) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    for (const char* asmEnding : {"asm", "inc", "s", "z80", "a80"})
        if (ending == asmEnding) return ExportFormat::Assembler;
    if (ending == "c" || ending == "h") return ExportFormat::C;
    if (ending == "bin") return ExportFormat::Binary;
    return std::nullopt;
}

ExportPlan planExport(const Document& document, const ExportSettings& settings) {
    const bool custom = settings.Export_preset.empty() || settings.Export_preset == kCustomPreset;
    ExportPlan plan = custom
                          ? customPlan(document, settings.custom,
                                       attributeMaskByte(settings.custom), settings.Export_shifts)
                          : presetPlan(document, settings.Export_preset);
    plan.writer.dialect = settings.custom.AsmType;
    plan.writer.label = settings.custom.NoLabel != 1;
    plan.writer.constArray = !custom || settings.Export_const == 1;
    plan.writer.append = settings.custom.Append == 1;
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
    if (!plan.error.empty()) return plan.error;
    const std::vector<uint8_t> contents = exportContents(plan, format);
    // Text appended starts on a line of its own.
    if (format != ExportFormat::Binary || plan.text != PlanText::Bytes)
        return writeExportText(path, std::string(contents.begin(), contents.end()),
                               plan.writer.append);
    return writeExportFile(path, contents, plan.writer.append);
}
