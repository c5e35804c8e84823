#pragma once
// C source of the export bytes: a boxed comment header, a comment block with
// the graphic's size and the options used, and arrays of unsigned char
// named after the graphic.
#include <cstdint>
#include <string>

#include "export/ExportPlan.h"

// The source of a plan: its info lines, one array of unsigned char for each
// section (const when the plan's writer options ask for it) with its header
// bytes on a line of their own, then a #define for each of the plan's named
// constants. The arrays end with "};" and a line feed.
std::string cSource(const ExportPlan& plan);

// True for the name of a C header: it ends ".h" or ".H".
bool isCHeaderPath(const std::string& path);
// The include guard of a header whose constants begin with prefix ("BALL_"):
// the prefix in capitals, anything but letters and digits as '_', then "H"
// ("BALL_H").
std::string cIncludeGuard(const std::string& prefix);
// text (C source) inside the include guard of prefix.
std::string guardedCHeader(const std::string& text, const std::string& prefix);
