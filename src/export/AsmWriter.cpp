#include "export/AsmWriter.h"

#include <cstdio>
#include <vector>

#include "TilmoraVersion.h"
#include "export/ExportFile.h"
#include "export/ExportLayout.h"

namespace {

enum class NumberFormat { Decimal3, DecimalPlain, DollarHex, ZeroXHex };

struct Dialect {
    const char* target;  // comment line naming the assembler, or null
    const char* directive;
    NumberFormat numbers;
    int perLine;
    bool shortLabel;  // first 13 characters of the name, no colon
};

const Dialect kDialects[kAsmDialects] = {
    {nullptr, "\tDEFB\t", NumberFormat::Decimal3, 8, false},
    {"; Target Assembler: TASM", "\t.BYTE\t", NumberFormat::Decimal3, 8, false},
    {"; Target Assembler: The E-Z80 Way", "              DEFB ", NumberFormat::DecimalPlain, 1,
     true},
    {"; Target Assembler: tniASM", "\tDB\t", NumberFormat::Decimal3, 8, false},
    {nullptr, "\tDEFB\t", NumberFormat::DollarHex, 8, false},
    {nullptr, "\tDEFB\t", NumberFormat::ZeroXHex, 8, false},
    {"; Target Assembler: TASM", "\t.BYTE\t", NumberFormat::DollarHex, 8, false},
    {"; Target Assembler: tniASM", "\tDB\t", NumberFormat::DollarHex, 8, false},
};

std::string number(uint8_t value, NumberFormat format) {
    char text[8];
    switch (format) {
        case NumberFormat::Decimal3: std::snprintf(text, sizeof text, "%3u", value); break;
        case NumberFormat::DecimalPlain: std::snprintf(text, sizeof text, "%u", value); break;
        case NumberFormat::DollarHex: std::snprintf(text, sizeof text, "$%02X", value); break;
        case NumberFormat::ZeroXHex: std::snprintf(text, sizeof text, "0x%02X", value); break;
    }
    return text;
}

}  // namespace

std::string asmSource(const Document& document, const OutputOptions& options, int asmType,
                      uint8_t attributeMask) {
    const Dialect& dialect = kDialects[(asmType >= 0 && asmType < kAsmDialects) ? asmType : 0];
    std::string text = "; ASM source file created by Tilmora v" TILMORA_VERSION_TEXT "\n";
    text += "; Graphic data for a ZX Spectrum program, exported by the Tilmora editor\n";
    if (dialect.target) text += std::string(dialect.target) + "\n";
    text += "\n";
    for (const std::string& line : exportInfoLines(document, options, attributeMask))
        text += ";" + line + "\n";
    text += "\n";

    if (options.NoLabel != 1) {
        const std::string label = exportIdentifier(document.name);
        text += dialect.shortLabel ? label.substr(0, 13) + "\n" : label + ":\n";
    }

    if (options.Z88dksize == 1) {
        const auto size = z88dkSizeBytes(document);
        text += dialect.directive + number(size[0], dialect.numbers) + "," +
                number(size[1], dialect.numbers) + "\n";
    }

    const std::vector<uint8_t> bytes = buildExportBytes(document, options, attributeMask);
    for (size_t i = 0; i < bytes.size(); ++i) {
        if (i % static_cast<size_t>(dialect.perLine) == 0) {
            if (i > 0) text += "\n";
            text += dialect.directive;
        } else {
            text += ",";
        }
        text += number(bytes[i], dialect.numbers);
    }
    // Like every line, the last ends with a line break, so that a file
    // appended to or joined with others stays one value per line.
    if (!bytes.empty()) text += "\n";
    return text;
}

std::string writeAsmSource(const Document& document, const std::string& path,
                           const OutputOptions& options, int asmType, uint8_t attributeMask) {
    const std::string text = asmSource(document, options, asmType, attributeMask);
    return writeExportText(path, text, options.Append == 1);
}
