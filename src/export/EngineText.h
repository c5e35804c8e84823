#pragma once
// Text shared by the writers: the prefix of the named constants and the text
// of the engines whose data is source text of their own (AGD).
#include <string>
#include <string_view>

#include "export/ExportPlan.h"

// The graphic's identifier in upper case and "_": "ball" gives "BALL_".
std::string constantPrefix(std::string_view name);

// The text of an AGD plan ("DEFINESPRITE n" and 32 numbers per frame, or
// "DEFINEFONT" and 8 numbers per character), decimal; "" for other plans.
std::string engineText(const ExportPlan& plan);
