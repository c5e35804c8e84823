#pragma once
// C source of the export bytes: a boxed comment header, a comment block with
// the graphic's size and the options used, and one array of unsigned char
// named after the graphic.
#include <cstdint>
#include <string>

#include "export/ExportPlan.h"
#include "export/OutputOptions.h"
#include "model/Document.h"

// The whole source text, ending with "};" and a line feed.
std::string cSource(const Document& document, const OutputOptions& options, uint8_t attributeMask);

// The source of any plan: its info lines, one array (const when asked for)
// with the header bytes on a line of their own, then a #define for each of
// its named constants. A plan that is engine text (AGD) gives that text.
std::string cSource(const Document& document, const ExportPlan& plan, bool constArray);

// Writes cSource to path, appended when options.Append is 1, else replacing
// the file (the old one survives a failure). "" or the message for the user.
std::string writeCSource(const Document& document, const std::string& path,
                         const OutputOptions& options, uint8_t attributeMask);
