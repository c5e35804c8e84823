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
