#pragma once
// Assembler source of the export bytes, in one of the dialects of
// AsmDialects.h: a comment header with the graphic's size and the options used, an
// optional label and the bytes as data directives.
#include <cstdint>
#include <string>

#include "export/AsmDialects.h"
#include "export/ExportPlan.h"

// The source of a plan in the plan's dialect: the plan's info lines as the
// header, then each section (its label when asked for, its header bytes on a
// line of their own, its data), then the plan's named constants (EQU lines,
// or comments in a dialect without EQU). Every line, the last included, ends
// with a line feed.
std::string asmSource(const ExportPlan& plan);
