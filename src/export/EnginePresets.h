#pragma once
// The engine presets: planners that lay the graphic out as a game engine
// reads it (z88dk SP1 and putsprite, splib2, Boriel ZX Basic's putChars,
// putTile and MaskedSprites, Arcade Game Designer, NIRVANA+), with the
// numbers the program needs, or a refusal naming what the preset requires.
#include <string>
#include <string_view>
#include <vector>

#include "export/ExportPlan.h"
#include "model/Document.h"

constexpr const char* kCustomPreset = "custom";

struct EnginePreset {
    const char* name;   // as on the command line and in Tilmora.ini
    const char* title;  // what the window shows
};

// Every preset, Custom first.
const std::vector<EnginePreset>& enginePresets();
// True for "custom" and every preset's name.
bool isExportPreset(std::string_view name);

// The plan of a preset (not Custom); error set when the graphic does not fit.
ExportPlan presetPlan(const Document& document, std::string_view preset);
