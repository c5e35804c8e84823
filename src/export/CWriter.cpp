/*
 * Writes an export plan as C source: boxed title, info comment, one array per section, then the
 * constants as #defines. cSource builds the text in that order and, for a header, can put an
 * include guard round it. The guard's name comes from cIncludeGuard, which guardedCHeader uses
 * too, so both ways of guarding spell the same prefix alike.
 */
#include "export/CWriter.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <vector>

#include "TilmoraVersion.h"

namespace {

// A line of the 75-character comment box: "/* ", the text, spaces, "*/".
std::string boxLine(const std::string& text) {
    // Padding to 73 and the closing two characters make 75; a longer text is not cut and widens
    // its line.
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

// The include guard of a header: its constants' prefix, else its first
// label, in capitals, "_H" after it.
std::string includeGuard(const ExportPlan& plan) {
    // Without a prefix, a first section labelled ball gives "ball_" and so the guard BALL_H.
    std::string base = plan.writer.constantPrefix;
    if (base.empty() && !plan.sections.empty()) base = plan.sections.front().label + "_";
    return cIncludeGuard(base);
}

}  // namespace

std::string cSource(const ExportPlan& plan) {
    std::string text = boxLine("C source file created by Tilmora v" TILMORA_VERSION_TEXT) + "\n";
    text += boxLine("ZX Spectrum graphic data exported by the Tilmora editor") + "\n";
    text += "\n/*\n";
    for (const std::string& line : plan.info) text += line + "\n";
    text += "*/\n";
    const bool header = plan.writer.cHeader;
    // With cGuardOutside set the text comes without a guard, leaving the caller to put one round
    // it.
    const bool guarded = header && !plan.writer.cGuardOutside;
    const std::string guard = guarded ? includeGuard(plan) : "";
    if (guarded) text += "\n#ifndef " + guard + "\n#define " + guard + "\n";
    // In a header every file that includes it gets its own copy.
    const std::string qualifiers =
        header ? "static const " : plan.writer.constArray ? "const " : "";

    for (const PlanSection& section : plan.sections) {
        const std::vector<uint8_t> bytes = encodedBytes(section);
        // Inside this loop header is a byte count and hides the flag of the same name above. The
        // array's declared size covers these bytes too.
        const size_t header = std::min(bytes.size(), static_cast<size_t>(section.headerLine));
        text += "\n" + qualifiers + "unsigned char " +
                section.label + "[" + std::to_string(bytes.size()) + "] = {\n";
        if (header > 0) {
            for (size_t i = 0; i < header; ++i) text += decimal3(bytes[i]) + ", ";
            text += "\n";
        }
        text.reserve(text.size() + bytes.size() * 5 + 64 * (plan.constants.size() + 1));
        for (size_t i = header; i < bytes.size(); ++i) {
            // The separator goes before each value but the first, so the last one has no comma
            // after it. Lines break after every 8 data bytes, counted from the end of the header.
            if (i > header) text += ((i - header) % 8 == 0) ? ",\n" : ",";
            text += decimal3(bytes[i]);
        }
        text += "};\n";
    }
    if (!plan.constants.empty()) {
        text += "\n";
        for (const NamedConstant& c : plan.constants)
            text += "#define " + plan.writer.constantPrefix + c.name + " " +
                    std::to_string(c.value) + "\n";
    }
    if (guarded) text += "\n#endif /* " + guard + " */\n";
    return text;
}

bool isCHeaderPath(const std::string& path) {
    // The size test keeps the index in range and also turns down a bare ".h", which has no name
    // before the dot.
    return path.size() > 2 && path[path.size() - 2] == '.' &&
           (path.back() == 'h' || path.back() == 'H');
}

std::string cIncludeGuard(const std::string& prefix) {
    std::string guard;
    // Letters are tested as plain ASCII ranges, so the locale has no influence; "my-ball_" becomes
    // MY_BALL_H.
    for (char c : prefix + "H") {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        guard += (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ? c : '_';
    }
    // A C identifier can't start with a digit: "3d_" would give 3D_H and becomes G_3D_H.
    if (guard.empty() || (guard[0] >= '0' && guard[0] <= '9')) guard = "G_" + guard;
    return guard;
}

std::string guardedCHeader(const std::string& text, const std::string& prefix) {
    const std::string guard = cIncludeGuard(prefix);
    return "#ifndef " + guard + "\n#define " + guard + "\n\n" + text + "\n#endif /* " + guard +
           " */\n";
}
