#pragma once
// C source of the export bytes: a boxed comment header, a comment block with
// the graphic's size and the options used, and one array of unsigned char
// named after the graphic.
#include <cstdint>
#include <string>

#include "export/OutputOptions.h"
#include "model/Document.h"

// The whole source text, ending with "};" and a line feed.
std::string cSource(const Document& document, const OutputOptions& options, uint8_t attributeMask);

// Writes cSource to path, appended when options.Append is 1, else replacing
// the file (the old one survives a failure). "" or the message for the user.
std::string writeCSource(const Document& document, const std::string& path,
                         const OutputOptions& options, uint8_t attributeMask);
