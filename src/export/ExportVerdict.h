#pragma once
// The Output options dialog's live line: whether the graphic fits the layout
// chosen and how many bytes it gives, or why the layout refuses it.
#include <string>

#include "export/ExportSettings.h"
#include "model/Document.h"

// "Fits: 208 bytes, 104 per frame", "Refused: sp1-masked needs a mask; …", or,
// with no graphic, what the line will say.
std::string exportVerdict(const Document* document, const ExportSettings& settings);
