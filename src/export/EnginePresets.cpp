/*
 * Lays out a graphic's bytes in the order that particular game engines and libraries expect. Each
 * row of a table pairs a preset's name with an optional check of the graphic's shape and a
 * function that writes the bytes through a PresetBuilder. presetPlan measures the document, finds
 * the row, runs the check and then the function, and completes the plan with the common constants
 * and info lines. The table is shared state that can gain and lose rows while the program runs,
 * and every lookup and listing reads it.
 */
#include "export/EnginePresets.h"

#include <algorithm>
#include <cstdio>

#include "export/ExportLayout.h"

namespace {

std::string sizeText(const PresetShape& s) {
    char text[96];
    std::snprintf(text, sizeof text, "%d x %d pixels (%d x %d cells) %s a mask", s.width, s.height,
                  s.columns, s.cellRows, s.mask ? "with" : "without");
    return text;
}

// SP1: columns of 8 pixels, 8 blank rows before the first and after every
// column; masked rows are (mask, graphic) with the editor's mask as it is.
void planSp1(PresetBuilder& b, const PresetShape& s, bool masked, bool columnOrder) {
    const int rows = s.cellRows * 8;
    // A blank row has the same byte order as a drawn one, mask first; 0xFF marks all eight pixels
    // as background.
    const auto blankRow = [&] {
        if (masked) b.pad(0xFF);
        b.pad(0x00);
    };
    const auto column = [&](int f, int c) {
        for (int y = 0; y < rows; ++y) {
            if (masked) b.mask(f, c, y);
            b.graphic(f, c, y);
        }
        // These rows also serve as the blank rows before the next column, so the lead-in is
        // written only once.
        for (int i = 0; i < 8; ++i) blankRow();
    };
    for (int i = 0; i < 8; ++i) blankRow();
    if (columnOrder) {
        for (int c = 0; c < s.columns; ++c)
            for (int f = 0; f < s.frames; ++f) column(f, c);
    } else {
        for (int f = 0; f < s.frames; ++f)
            for (int c = 0; c < s.columns; ++c) column(f, c);
    }
    // The steps follow the loop order above. For 3 masked frames of 2 x 2 cells a column takes (16
    // + 8) * 2 = 48 bytes. Frame after frame, COLUMN_STEP is 48 and FRAME_STEP 96; column after
    // column, they are 144 and 48.
    const long rowBytes = masked ? 2 : 1;
    const long columnBytes = (rows + 8) * rowBytes;
    b.constant("FIRST_COLUMN", 8 * rowBytes);
    b.constant("COLUMN_STEP", columnOrder ? columnBytes * s.frames : columnBytes);
    b.constant("FRAME_STEP", columnOrder ? columnBytes : columnBytes * s.columns);
    // Both counts are one more than the graphic's cells: the extra height matches the 8 blank rows
    // under each column, while no data is stored for the extra column.
    b.constant("HEIGHT_CHARS", s.cellRows + 1);
    b.constant("COLUMNS", s.columns + 1);
}

// splib2: (graphic, mask) rows; 8 blank rows once, then per frame two
// columns of 16 rows and 8 blank rows, and a blank third column.
void planSplib2(PresetBuilder& b, const PresetShape& s) {
    const auto blankRows = [&](int n) {
        for (int i = 0; i < n; ++i) {
            b.pad(0x00);
            b.pad(0xFF);
        }
    };
    blankRows(8);
    for (int f = 0; f < s.frames; ++f) {
        // The fixed 2 columns and 16 rows rely on needsMaskedSixteen having passed.
        for (int c = 0; c < 2; ++c) {
            for (int y = 0; y < 16; ++y) {
                b.graphic(f, c, y);
                b.mask(f, c, y);
            }
            blankRows(8);
        }
        blankRows(24);
    }
    // Two columns of 24 rows and a blank one of 24 rows, at 2 bytes a row, make 144. The 16 bytes
    // of lead-in come before the first frame and are not part of the step.
    b.constant("FRAME_STEP", 144);
}

// putsprite: width, height, then the rows; a masked frame comes after its
// mask sprite, whose set bits clear the screen.
void planPutsprite(PresetBuilder& b, const PresetShape& s) {
    const auto sprite = [&](int f, bool mask) {
        // Each size must fit a byte, which needsByteSize checks beforehand. The mask sprite
        // repeats both, so a masked 16 x 16 frame is written as 2 * (2 + 32) = 68 bytes.
        b.header(s.width);
        b.header(s.height);
        for (int y = 0; y < s.height; ++y)
            for (int c = 0; c < s.columns; ++c) {
                if (mask) b.mask(f, c, y, true);
                else b.graphic(f, c, y);
            }
    };
    for (int f = 0; f < s.frames; ++f) {
        if (s.mask) sprite(f, true);
        sprite(f, false);
    }
    // Frames are all written with the same shape, so the division leaves no remainder.
    b.constant("FRAME_STEP", b.size() / std::max(s.frames, 1));
}

// putChars: the characters column by column, then the attributes row by row.
void planPutchars(PresetBuilder& b, const PresetShape& s) {
    for (int f = 0; f < s.frames; ++f) {
        // A frame of 2 x 2 cells gives 32 pixel bytes and then 4 attributes.
        for (int c = 0; c < s.columns; ++c)
            for (int y = 0; y < s.cellRows * 8; ++y) b.graphic(f, c, y);
        for (int r = 0; r < s.cellRows; ++r)
            for (int c = 0; c < s.columns; ++c) b.attribute(f, c, r);
    }
    b.constant("FRAME_STEP", b.size() / std::max(s.frames, 1));
}

// 16 rows of (left, right) of the tile whose top-left cell is (c, r).
void tileRows(PresetBuilder& b, int f, int c, int r) {
    // The 16 rows run on into cell row r + 1, and column c + 1 is read as well, so both must
    // exist; needsTiles sees to that for the callers.
    for (int y = 0; y < 16; ++y) {
        b.graphic(f, c, r * 8 + y);
        b.graphic(f, c + 1, r * 8 + y);
    }
}

// putTile: 16x16 tiles row by row, each its rows and its four attributes.
void planPuttile(PresetBuilder& b, const PresetShape& s) {
    for (int f = 0; f < s.frames; ++f)
        for (int r = 0; r < s.cellRows; r += 2)
            for (int c = 0; c < s.columns; c += 2) {
                tileRows(b, f, c, r);
                b.attribute(f, c, r);
                b.attribute(f, c + 1, r);
                b.attribute(f, c, r + 1);
                b.attribute(f, c + 1, r + 1);
            }
    // A tile is 16 rows of 2 bytes and 4 attributes. TILES counts the tiles of all frames
    // together: two frames of 32 x 16 pixels give 4.
    b.constant("TILE_SIZE", 36);
    b.constant("TILES", b.size() / 36);
}

// NIRVANA+: each tile's rows, then one attribute per 2-line band, the left
// column's eight and then the right column's.
void planNirvana(PresetBuilder& b, const PresetShape& s) {
    for (int f = 0; f < s.frames; ++f)
        for (int r = 0; r < s.cellRows; r += 2)
            for (int c = 0; c < s.columns; c += 2) {
                tileRows(b, f, c, r);
                // A cell is 8 lines high and so spans four bands: bands 0 to 3 repeat the
                // attribute of cell row r, bands 4 to 7 that of r + 1. The 16 attributes after 32
                // pixel bytes make the tile size of 48.
                for (int side = 0; side < 2; ++side)
                    for (int band = 0; band < 8; ++band) b.attribute(f, c + side, r + band / 4);
            }
    b.constant("TILE_SIZE", 48);
    b.constant("TILES", b.size() / 48);
}

// MaskedSprites: rows of (mask left, graphic left, mask right, graphic right).
void planMaskedSprites(PresetBuilder& b, const PresetShape& s) {
    for (int f = 0; f < s.frames; ++f)
        for (int y = 0; y < 16; ++y)
            for (int c = 0; c < 2; ++c) {
                b.mask(f, c, y);
                b.graphic(f, c, y);
            }
    // 16 rows of two mask and graphic pairs, 4 bytes a row.
    b.constant("FRAME_STEP", 64);
}

void planAgdSprite(PresetBuilder& b, const PresetShape& s) {
    for (int f = 0; f < s.frames; ++f)
        for (int y = 0; y < 16; ++y)
            for (int c = 0; c < 2; ++c) b.graphic(f, c, y);
    b.plan.text = PlanText::AgdSprite;
}

// The 96 characters of the first frame, cell row by cell row.
void planAgdFont(PresetBuilder& b, const PresetShape& s) {
    // Reading frame 0 alone goes with the last flag of this preset's table row, which makes
    // presetPlan count one frame of data however many the document has.
    for (int r = 0; r < s.cellRows; ++r)
        for (int c = 0; c < s.columns; ++c)
            for (int y = 0; y < 8; ++y) b.graphic(0, c, r * 8 + y);
    b.plan.text = PlanText::AgdFont;
}

std::vector<std::string> presetInfo(std::string_view preset, const PresetShape& s) {
    std::string title(preset);
    // A name that isn't in the table stands alone, without a title in brackets.
    for (const EnginePreset& p : enginePresets())
        if (preset == p.name) title += std::string(" (") + p.title + ")";
    char buffer[64];
    std::vector<std::string> lines{"GRAPHIC DATA:"};
    std::snprintf(buffer, sizeof buffer, "Pixel Size:      (%3d, %3d)", s.width, s.height);
    lines.emplace_back(buffer);
    std::snprintf(buffer, sizeof buffer, "Char Size:       (%3d, %3d)", s.columns, s.cellRows);
    lines.emplace_back(buffer);
    if (s.frames > 1) {
        std::snprintf(buffer, sizeof buffer, "Frames:           %3d", s.frames);
        lines.emplace_back(buffer);
    }
    lines.push_back("Preset:          " + title);
    return lines;
}

bool sixteen(const PresetShape& s) { return s.width == 16 && s.height == 16; }

// Each check returns an empty string when the shape fits, else a phrase that presetPlan puts after
// "needs" in its error message.
std::string needsMask(const PresetShape& s) { return s.mask ? "" : "a mask"; }
std::string needsMaskedSixteen(const PresetShape& s) {
    return sixteen(s) && s.mask ? "" : "16 x 16 frames with a mask";
}
std::string needsSixteen(const PresetShape& s) { return sixteen(s) ? "" : "16 x 16 frames"; }
std::string needsByteSize(const PresetShape& s) {
    return s.width > 255 || s.height > 255 ? "at most 255 x 255 pixels" : "";
}
std::string needsTiles(const PresetShape& s) {
    return s.width % 16 != 0 || s.height % 16 != 0 ? "a width and a height that are multiples of 16"
                                                   : "";
}
std::string needsFont(const PresetShape& s) {
    // Only the number of cells counts, so 32 x 3 and 16 x 6 cells both pass.
    return s.columns * s.cellRows != 96 ? "exactly 96 cells" : "";
}

std::vector<EnginePreset>& table() {
    // Being local to the function, the table is built at the first call, so it is ready even for a
    // caller that runs during static initialisation. The order of the rows is the order in which
    // names are listed. The custom row has no plan function: its name is known to isExportPreset,
    // but presetPlan refuses it.
    static std::vector<EnginePreset> presets = {
        {kCustomPreset, "Custom (the output options below)"},
        {"sp1", "z88dk SP1, frame after frame", nullptr,
         [](PresetBuilder& b, const PresetShape& s) { planSp1(b, s, false, false); }, true},
        {"sp1-masked", "z88dk SP1 masked, frame after frame", needsMask,
         [](PresetBuilder& b, const PresetShape& s) { planSp1(b, s, true, false); }, true},
        {"sp1-columns", "z88dk SP1, column after column", nullptr,
         [](PresetBuilder& b, const PresetShape& s) { planSp1(b, s, false, true); }, true},
        {"sp1-masked-columns", "z88dk SP1 masked, column after column", needsMask,
         [](PresetBuilder& b, const PresetShape& s) { planSp1(b, s, true, true); }, true},
        {"splib2", "splib2 (MK1/MK2), 16x16 masked", needsMaskedSixteen, planSplib2, true},
        {"putsprite", "z88dk putsprite", needsByteSize, planPutsprite},
        {"putchars", "Boriel ZX Basic putChars + paintData", nullptr, planPutchars},
        {"puttile", "Boriel ZX Basic putTile, 16x16 tiles", needsTiles, planPuttile},
        {"masked-sprites", "Boriel ZX Basic MaskedSprites, 16x16", needsMaskedSixteen,
         planMaskedSprites},
        {"agd-sprite", "Arcade Game Designer sprite, 16x16", needsSixteen, planAgdSprite},
        {"agd-font", "Arcade Game Designer font, 96 characters", needsFont, planAgdFont, false,
         true},
        {"nirvana-tile", "NIRVANA+ 16x16 tiles", needsTiles, planNirvana},
    };
    return presets;
}

}  // namespace

const std::vector<EnginePreset>& enginePresets() { return table(); }

// Adding a row may move the others, so pointers obtained from enginePreset must not be kept across
// this call. Names are not compared: a second row of the same name is listed, but lookups keep
// finding the earlier one.
void addEnginePreset(EnginePreset preset) { table().push_back(preset); }

// Removes every row of that name and does nothing for an unknown one; later rows move down, so
// earlier pointers to rows no longer hold.
void removeEnginePreset(std::string_view name) {
    auto& presets = table();
    presets.erase(std::remove_if(presets.begin(), presets.end(),
                                 [&](const EnginePreset& p) { return name == p.name; }),
                  presets.end());
}

// The result points into the table and is good only until a row is added or removed.
const EnginePreset* enginePreset(std::string_view name) {
    for (const EnginePreset& p : enginePresets())
        if (name == p.name) return &p;
    return nullptr;
}

bool isExportPreset(std::string_view name) { return enginePreset(name) != nullptr; }

std::string enginePresetNames(std::string_view separator) {
    std::string names;
    for (const EnginePreset& p : enginePresets()) {
        if (!names.empty()) names += separator;
        names += p.name;
    }
    return names;
}

ExportPlan presetPlan(const Document& document, std::string_view preset) {
    PresetBuilder b;
    b.plan.preset = std::string(preset);
    const std::vector<const Layer*> frames = exportFrames(document);
    const Layer* first = document.firstFrame.get();
    if (!first || frames.empty()) {
        // Every way out passes through finishPlan, the failures included. Returning here also
        // ensures at least one frame for the divisions further down.
        finishPlan(b.plan, frames, document.name);
        return b.plan;
    }
    PresetShape s;
    // The first frame's size and mask stand for all frames; the checks and plan functions see
    // nothing but this shape.
    s.width = first->width;
    s.height = first->height;
    s.columns = first->widthChars;
    s.cellRows = first->heightChars;
    s.frames = static_cast<int>(frames.size());
    s.mask = document.layerCount == 2 && first->mask;

    const EnginePreset* row = enginePreset(preset);
    if (!row || !row->plan) {
        b.plan.error = "There is no export preset named " + std::string(preset) + ".";
        finishPlan(b.plan, frames, document.name);
        return b.plan;
    }
    // A row without a check accepts any shape. This must run before the plan function, which takes
    // the shape for granted.
    const std::string needs = row->needs ? row->needs(s) : "";
    if (!needs.empty()) {
        b.plan.error = std::string(preset) + " needs " + needs + "; the graphic is " + sizeText(s) +
                       ".";
        finishPlan(b.plan, frames, document.name);
        return b.plan;
    }
    row->plan(b, s);
    // An agd-font export of a 3-frame document holds 96 * 8 = 768 bytes, one frame of data.
    const int framesInData = row->oneFrameOfData ? 1 : s.frames;
    // Engines with a lead-in (SP1, splib2) have no fixed run per frame.
    b.plan.frameBytes = row->leadIn ? 0 : b.size() / framesInData;
    // The size is known only after the plan function has run, so these two are inserted in front
    // of the constants it added.
    b.plan.constants.insert(b.plan.constants.begin(), {NamedConstant{"SIZE", b.size()},
                                                       NamedConstant{"FRAMES", framesInData}});
    b.plan.info = presetInfo(preset, s);
    finishPlan(b.plan, frames, document.name);
    return b.plan;
}
