#pragma once
// What Export Data writes: the engine preset chosen ("custom" for the output
// options' own byte order) and the Custom options. Each field is named as
// its key in Tilmora.ini; the Custom options keep their own keys.
#include <string>

#include "export/OutputOptions.h"

struct ExportSettings {
    std::string Export_preset = "custom";
    OutputOptions custom;
    int Export_const = 0;   // C arrays are const (always, with a preset)
    int Export_shifts = 1;  // Custom: 1, 2, 4 or 8 pre-shifted copies of each frame
    int Export_pack = 0;         // 0 not packed, 1 ZX0, 2 ZX0 backwards (PackMode)
    int Export_pack_frames = 0;  // packed: each frame on its own, behind a table of offsets
};
