#pragma once
// Assembler source of the export bytes, in one of eight dialects (AsmType
// 0-7): a comment header with the graphic's size and the options used, an
// optional label and the bytes as data directives.
#include <cstdint>
#include <string>

#include "export/OutputOptions.h"
#include "model/Document.h"

constexpr int kAsmDialects = 8;

// The whole source text; every line, the last included, ends with a line
// feed.
std::string asmSource(const Document& document, const OutputOptions& options, int asmType,
                      uint8_t attributeMask);

// Writes asmSource to path, appended when options.Append is 1, else replacing
// the file (the old one survives a failure). "" or the message for the user.
std::string writeAsmSource(const Document& document, const std::string& path,
                           const OutputOptions& options, int asmType, uint8_t attributeMask);
