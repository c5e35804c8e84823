#pragma once
// Packing an export plan with ZX0: each section's bytes packed (checked to
// unpack to them again before anything is written), whole or each frame on
// its own behind a table of where each frame starts, and the numbers a
// program needs to unpack them stated as the plan's constants.
#include <cstddef>
#include <string>
#include <string_view>

#include "export/ExportPlan.h"

// Export_pack: how the export is packed.
enum class PackMode : int { None = 0, Zx0 = 1, Zx0Backwards = 2 };

// The section encoding of a mode (Raw for None and anything unknown).
SectionEncoding packEncoding(int exportPack);
// The mode an export to path uses: exportPack, or ZX0 (forward) when that
// is none and the name ends in ".zx0".
int exportPackFor(std::string_view path, int exportPack);

// Packs every section of plan as encoding says (nothing for Raw); with
// framesApart each frame on its own (plan.frames frames whose bytes lie one
// frame after another, else the plan is refused). States SIZE (unpacked),
// PACKED_SIZE (the table included) and DELTA, and FRAMEn_OFFSET for each
// frame packed apart. Any failure becomes plan.error, and the plan writes
// nothing.
void packPlan(ExportPlan& plan, SectionEncoding encoding, bool framesApart);

// What packing made of a plan: all its sections' bytes before and after.
struct PackedSizes {
    size_t unpacked = 0;
    size_t packed = 0;
    int delta = 0;
    bool any = false;  // some section is packed
};
PackedSizes packedSizes(const ExportPlan& plan);

// "6,912 → 2,202 bytes, 31.9 %, delta 3" for a packed plan; "" otherwise.
std::string packedSizeText(const ExportPlan& plan);
// "384 → 141 bytes (36.7 %)" for a packed plan; "" otherwise.
std::string packedRatioText(const ExportPlan& plan);
