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

std::string exportDocument(const Document& document, const std::string& path,
                           const OutputOptions& options, int asmType, uint8_t attributeMask) {
    switch (exportFormatForPath(path)) {
        case ExportFormat::Assembler:
            return writeAsmSource(document, path, options, asmType, attributeMask);
        case ExportFormat::Binary: return writeBinary(document, path, options, attributeMask);
        case ExportFormat::C: break;
    }
    return writeCSource(document, path, options, attributeMask);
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
    if (settings.Export_preset.empty() || settings.Export_preset == kCustomPreset)
        return customPlan(document, settings.custom, attributeMaskByte(settings.custom),
                          settings.Export_shifts);
    return presetPlan(document, settings.Export_preset);
}

std::vector<uint8_t> exportContents(const Document& document, const ExportPlan& plan,
                                    const ExportSettings& settings, ExportFormat format) {
    const bool preset = plan.preset != kCustomPreset;
    std::string text;
    if (plan.text != PlanText::Bytes) {
        text = engineText(plan);  // the engine reads this text whatever the file is called
    } else {
        switch (format) {
            case ExportFormat::Binary: return renderPlan(plan);
            case ExportFormat::Assembler:
                text = asmSource(document, plan, settings.custom.AsmType,
                                 settings.custom.NoLabel != 1);
                break;
            case ExportFormat::C:
                text = cSource(document, plan, preset || settings.Export_const == 1);
                break;
        }
    }
    return std::vector<uint8_t>(text.begin(), text.end());
}

std::string writeExport(const Document& document, const std::string& path,
                        const ExportSettings& settings, ExportFormat format) {
    const ExportPlan plan = planExport(document, settings);
    if (!plan.error.empty()) return plan.error;
    return writeExportFile(path, exportContents(document, plan, settings, format),
                           settings.custom.Append == 1);
}
