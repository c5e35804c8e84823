#pragma once
// Raw binary export: the two z88dk size bytes when asked for, then the
// export bytes; no header.
#include <cstdint>
#include <string>
#include <vector>

#include "export/OutputOptions.h"
#include "model/Document.h"

std::vector<uint8_t> binaryBytes(const Document& document, const OutputOptions& options,
                                 uint8_t attributeMask);

// Writes binaryBytes to path, appended when options.Append is 1, else
// replacing the file (the old one survives a failure). "" or the message.
std::string writeBinary(const Document& document, const std::string& path,
                        const OutputOptions& options, uint8_t attributeMask);
