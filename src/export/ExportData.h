#pragma once
// Export Data: picks the writer by the path's last three characters in upper
// case ("ASM" assembler source, "BIN" raw binary, anything else C source).
#include <cstdint>
#include <string>

#include "export/OutputOptions.h"
#include "model/Document.h"

enum class ExportFormat { Assembler, Binary, C };
ExportFormat exportFormatForPath(const std::string& path);

// Writes document to path in the format its name asks for. Returns "" or the
// message for the user (it begins with the path).
std::string exportDocument(const Document& document, const std::string& path,
                           const OutputOptions& options, int asmType, uint8_t attributeMask);
