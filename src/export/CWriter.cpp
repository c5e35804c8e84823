#include "export/CWriter.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <vector>

#include "TilmoraVersion.h"
#include "export/EngineText.h"
#include "export/ExportFile.h"
#include "export/ExportLayout.h"

namespace {

// A line of the 75-character comment box: "/* ", the text, spaces, "*/".
std::string boxLine(const std::string& text) {
    std::string line = "/* " + text;
    if (line.size() < 73) line.append(73 - line.size(), ' ');
    return line + "*/";
}

// "%3u" of every byte, made once: a full screen's export has 40,000 of them.
const std::string& decimal3(uint8_t value) {
    static const auto table = [] {
        std::array<std::string, 256> t;
        char text[8];
        for (unsigned v = 0; v < 256; ++v) {
            std::snprintf(text, sizeof text, "%3u", v);
            t[v] = text;
        }
        return t;
    }();
    return table[value];
}

}  // namespace

std::string cSource(const Document& document, const ExportPlan& plan, bool constArray) {
    if (plan.text != PlanText::Bytes) return engineText(plan);
    const std::vector<uint8_t> bytes = renderPlan(plan);
    const size_t header = std::min(bytes.size(), static_cast<size_t>(plan.headerLine));

    std::string text = boxLine("C source file created by Tilmora v" TILMORA_VERSION_TEXT) + "\n";
    text += boxLine("ZX Spectrum graphic data exported by the Tilmora editor") + "\n";
    text += "\n/*\n";
    for (const std::string& line : plan.info) text += line + "\n";
    text += "*/\n\n";

    text += std::string(constArray ? "const " : "") + "unsigned char " +
            exportIdentifier(document.name) + "[" + std::to_string(bytes.size()) + "] = {\n";
    if (header > 0) {
        for (size_t i = 0; i < header; ++i) text += decimal3(bytes[i]) + ", ";
        text += "\n";
    }
    text.reserve(text.size() + bytes.size() * 5 + 64 * (plan.constants.size() + 1));
    for (size_t i = header; i < bytes.size(); ++i) {
        if (i > header) text += ((i - header) % 8 == 0) ? ",\n" : ",";
        text += decimal3(bytes[i]);
    }
    text += "};\n";
    if (!plan.constants.empty()) {
        text += "\n";
        const std::string prefix = constantPrefix(document.name);
        for (const NamedConstant& c : plan.constants)
            text += "#define " + prefix + c.name + " " + std::to_string(c.value) + "\n";
    }
    return text;
}

std::string cSource(const Document& document, const OutputOptions& options, uint8_t attributeMask) {
    return cSource(document, customPlan(document, options, attributeMask), false);
}

std::string writeCSource(const Document& document, const std::string& path,
                         const OutputOptions& options, uint8_t attributeMask) {
    const std::string text = cSource(document, options, attributeMask);
    return writeExportText(path, text, options.Append == 1);
}
