#pragma once
// Assembler source of the export bytes, in one of eight dialects (AsmType
// 0-7): a comment header with the graphic's size and the options used, an
// optional label and the bytes as data directives.
#include <cstdint>
#include <string>

#include "export/ExportPlan.h"
#include "export/OutputOptions.h"
#include "model/Document.h"

constexpr int kAsmDialects = 8;

// The whole source text; every line, the last included, ends with a line
// feed.
std::string asmSource(const Document& document, const OutputOptions& options, int asmType,
                      uint8_t attributeMask);

// The source of any plan: the plan's info lines as the header, the label when
// asked for, its header bytes on a line of their own, the data, then its
// named constants (EQU lines, or comments in a dialect without EQU). A plan
// that is engine text (AGD) gives that text.
std::string asmSource(const Document& document, const ExportPlan& plan, int asmType, bool label);

// Writes asmSource to path, appended when options.Append is 1, else replacing
// the file (the old one survives a failure). "" or the message for the user.
std::string writeAsmSource(const Document& document, const std::string& path,
                           const OutputOptions& options, int asmType, uint8_t attributeMask);
