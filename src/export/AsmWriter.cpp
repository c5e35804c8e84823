/*
 * Turns an export plan into assembler source by appending to one string: comment header, sections,
 * then named constants. The row of the dialect table picked by the plan decides the directive,
 * number format, line length and label style, so the loops hold no case for a particular
 * assembler. Numbers come from a table of ready-made strings that is filled on first use.
 */
#include "export/AsmWriter.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <vector>

#include "TilmoraVersion.h"

namespace {

std::string formatted(unsigned value, NumberFormat format) {
    // The longest text a byte gives is four characters, as in 0xFF, plus the terminating null.
    char text[8];
    switch (format) {
        case NumberFormat::Decimal3: std::snprintf(text, sizeof text, "%3u", value); break;
        case NumberFormat::DecimalPlain: std::snprintf(text, sizeof text, "%u", value); break;
        case NumberFormat::DollarHex: std::snprintf(text, sizeof text, "$%02X", value); break;
        case NumberFormat::ZeroXHex: std::snprintf(text, sizeof text, "0x%02X", value); break;
    }
    return text;
}

// Every byte in every number format, made once: a full screen's export has
// 40,000 numbers.
const std::string& number(uint8_t value, NumberFormat format) {
    // The first index is the NumberFormat value and the second the byte, so a new format needs the
    // 4 raised here and in the loop below. The table lives until the program ends, which keeps the
    // returned references valid.
    static const auto table = [] {
        std::array<std::array<std::string, 256>, 4> t;
        for (int f = 0; f < 4; ++f)
            for (unsigned v = 0; v < 256; ++v)
                t[static_cast<size_t>(f)][v] = formatted(v, static_cast<NumberFormat>(f));
        return t;
    }();
    return table[static_cast<size_t>(format)][value];
}

}  // namespace

std::string asmSource(const ExportPlan& plan) {
    const int asmType = plan.writer.dialect;
    const AsmDialect& dialect = asmDialect(asmType);
    std::string text = "; ASM source file created by Tilmora v" TILMORA_VERSION_TEXT "\n";
    text += "; Graphic data for a ZX Spectrum program, exported by the Tilmora editor\n";
    if (dialect.target) text += std::string(dialect.target) + "\n";
    text += "\n";
    for (const std::string& line : plan.info) text += ";" + line + "\n";
    text += "\n";

    for (size_t s = 0; s < plan.sections.size(); ++s) {
        const PlanSection& section = plan.sections[s];
        if (s > 0) text += "\n";
        if (plan.writer.label)
            text += dialect.shortLabel ? section.label.substr(0, 13) + "\n" : section.label + ":\n";
        const std::vector<uint8_t> bytes = encodedBytes(section);
        // A section shorter than its header line puts all its bytes there and leaves the data loop
        // nothing to do.
        const size_t header = std::min(bytes.size(), static_cast<size_t>(section.headerLine));
        if (header > 0) {
            text += dialect.directive;
            for (size_t i = 0; i < header; ++i) {
                if (i) text += ",";
                text += number(bytes[i], dialect.numbers);
            }
            text += "\n";
        }
        // This is an estimate that spares reallocations; the string still grows if a dialect's
        // lines need more.
        text.reserve(text.size() + bytes.size() * 8 + 64 * (plan.constants.size() + 1));
        for (size_t i = header; i < bytes.size(); ++i) {
            // Lines are counted from the first data byte, not from the start of the section. With
            // a header of 2 and 8 numbers a line, bytes 2 and 10 open lines, and only byte 10 has
            // a line to end first.
            if ((i - header) % static_cast<size_t>(dialect.perLine) == 0) {
                if (i > header) text += "\n";
                text += dialect.directive;
            } else {
                text += ",";
            }
            text += number(bytes[i], dialect.numbers);
        }
        // Like every line, the last ends with a line break, so that a file
        // appended to or joined with others stays one value per line.
        if (bytes.size() > header) text += "\n";
    }
    if (!plan.constants.empty()) {
        text += "\n";
        const std::string& prefix = plan.writer.constantPrefix;
        for (const NamedConstant& c : plan.constants) {
            const std::string value = std::to_string(c.value);
            text += dialect.equ ? prefix + c.name + "\t" + dialect.equ + "\t" + value + "\n"
                                : "; " + prefix + c.name + " = " + value + "\n";
        }
    }
    return text;
}
