#pragma once
// Export Data: picks the writer by the path's last three characters in upper
// case ("ASM" assembler source, "BIN" raw binary, anything else C source).
#include <cstdint>
#include <string>
#include <vector>

#include <optional>

#include "export/ExportPlan.h"
#include "export/ExportSettings.h"
#include "export/OutputOptions.h"
#include "model/Document.h"

enum class ExportFormat { Assembler, Binary, C };
ExportFormat exportFormatForPath(const std::string& path);

// Writes document to path in the format its name asks for. Returns "" or the
// message for the user (it begins with the path).
std::string exportDocument(const Document& document, const std::string& path,
                           const OutputOptions& options, int asmType, uint8_t attributeMask);

// The writer a file's ending asks for: .asm .inc .s .z80 .a80 assembler, .c
// .h C, .bin binary (any case); none for other endings.
std::optional<ExportFormat> exportFormatForEnding(const std::string& path);

// The plan of the chosen preset, or Custom's plan of the output options.
ExportPlan planExport(const Document& document, const ExportSettings& settings);

// Writes the plan of settings to path as format; a refused plan writes
// nothing and returns its message. "" or the message for the user.
std::string writeExport(const Document& document, const std::string& path,
                        const ExportSettings& settings, ExportFormat format);

// The bytes or text writeExport writes.
std::vector<uint8_t> exportContents(const Document& document, const ExportPlan& plan,
                                    const ExportSettings& settings, ExportFormat format);
