#pragma once
// The engine presets, one row each: planners that lay the graphic out as a
// game engine reads it (z88dk SP1 and putsprite, splib2, Boriel ZX Basic's
// putChars, putTile and MaskedSprites, Arcade Game Designer, NIRVANA+), with
// the numbers the program needs, or a refusal naming what the preset
// requires. The Output options window, the settings reader and tilmora-export
// take their list from this table.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "export/ExportPlan.h"
#include "model/Document.h"

constexpr const char* kCustomPreset = "custom";

// The graphic as the planners see it.
struct PresetShape {
    int width = 0, height = 0;      // pixels
    int columns = 0, cellRows = 0;  // cells
    int frames = 0;
    bool mask = false;
};

// The plan a planner builds, byte after byte, with its named numbers.
struct PresetBuilder {
    ExportPlan plan;
    void pad(uint8_t value) { plan.bytes.push_back(PlannedByte::fixed(ByteKind::Pad, value)); }
    void header(int value) {
        plan.bytes.push_back(PlannedByte::fixed(ByteKind::Header, static_cast<uint8_t>(value)));
    }
    void graphic(int f, int column, int row) {
        plan.bytes.push_back(PlannedByte::pixels(false, f, column, row));
    }
    void mask(int f, int column, int row, bool inverted = false) {
        plan.bytes.push_back(PlannedByte::pixels(true, f, column, row, inverted));
    }
    void attribute(int f, int column, int cellRow) {
        plan.bytes.push_back(PlannedByte::attribute(f, column, cellRow));
    }
    void constant(const char* name, long value) { plan.constants.push_back({name, value}); }
    long size() const { return static_cast<long>(plan.bytes.size()); }
};

struct EnginePreset {
    const char* name;   // as on the command line and in Tilmora.ini
    const char* title;  // what the window shows
    // What the preset needs of the graphic ("" when it fits; null: any).
    std::string (*needs)(const PresetShape&) = nullptr;
    // Lays the bytes out and names the numbers (null for Custom, which the
    // output options lay out).
    void (*plan)(PresetBuilder&, const PresetShape&) = nullptr;
    bool leadIn = false;          // data before the first frame: no fixed run per frame
    bool oneFrameOfData = false;  // the data is one frame's, however many the graphic has
};

// Every preset, Custom first.
const std::vector<EnginePreset>& enginePresets();
// Adds a preset at the end (a new preset is a row of the table in
// EnginePresets.cpp; this lets a test add one), and removes it again.
void addEnginePreset(EnginePreset preset);
void removeEnginePreset(std::string_view name);
// The row of name; null when there is none.
const EnginePreset* enginePreset(std::string_view name);
// True for "custom" and every preset's name.
bool isExportPreset(std::string_view name);
// Every name, joined by separator.
std::string enginePresetNames(std::string_view separator = ", ");

// The plan of a preset (not Custom); error set when the graphic does not fit.
// SIZE and FRAMES come first among its numbers.
ExportPlan presetPlan(const Document& document, std::string_view preset);
