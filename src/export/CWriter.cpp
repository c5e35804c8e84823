#include "export/CWriter.h"

#include <cstdio>
#include <vector>

#include "TilmoraVersion.h"
#include "export/ExportFile.h"
#include "export/ExportLayout.h"

namespace {

// A line of the 75-character comment box: "/* ", the text, spaces, "*/".
std::string boxLine(const std::string& text) {
    std::string line = "/* " + text;
    if (line.size() < 73) line.append(73 - line.size(), ' ');
    return line + "*/";
}

std::string decimal3(unsigned value) {
    char text[8];
    std::snprintf(text, sizeof text, "%3u", value);
    return text;
}

}  // namespace

std::string cSource(const Document& document, const OutputOptions& options, uint8_t attributeMask) {
    const std::vector<uint8_t> bytes = buildExportBytes(document, options, attributeMask);
    const bool z88dk = options.Z88dksize == 1;

    std::string text = boxLine("C source file created by Tilmora v" TILMORA_VERSION_TEXT) + "\n";
    text += boxLine("ZX Spectrum graphic data exported by the Tilmora editor") + "\n";
    text += "\n/*\n";
    for (const std::string& line : exportInfoLines(document, options, attributeMask))
        text += line + "\n";
    text += "*/\n\n";

    text += "unsigned char " + exportIdentifier(document.name) + "[" +
            std::to_string(bytes.size() + (z88dk ? 2 : 0)) + "] = {\n";
    if (z88dk) {
        const auto size = z88dkSizeBytes(document);
        text += decimal3(size[0]) + ", " + decimal3(size[1]) + ", \n";
    }
    for (size_t i = 0; i < bytes.size(); ++i) {
        if (i > 0) text += (i % 8 == 0) ? ",\n" : ",";
        text += decimal3(bytes[i]);
    }
    text += "};\n";
    return text;
}

std::string writeCSource(const Document& document, const std::string& path,
                         const OutputOptions& options, uint8_t attributeMask) {
    const std::string text = cSource(document, options, attributeMask);
    return writeExportText(path, text, options.Append == 1);
}
