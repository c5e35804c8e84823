#include "export/EnginePresets.h"

#include <algorithm>
#include <cstdio>

#include "export/ExportLayout.h"

const std::vector<EnginePreset>& enginePresets() {
    static const std::vector<EnginePreset> presets = {
        {kCustomPreset, "Custom (the output options below)"},
        {"sp1", "z88dk SP1, frame after frame"},
        {"sp1-masked", "z88dk SP1 masked, frame after frame"},
        {"sp1-columns", "z88dk SP1, column after column"},
        {"sp1-masked-columns", "z88dk SP1 masked, column after column"},
        {"splib2", "splib2 (MK1/MK2), 16x16 masked"},
        {"putsprite", "z88dk putsprite"},
        {"putchars", "Boriel ZX Basic putChars + paintData"},
        {"puttile", "Boriel ZX Basic putTile, 16x16 tiles"},
        {"masked-sprites", "Boriel ZX Basic MaskedSprites, 16x16"},
        {"agd-sprite", "Arcade Game Designer sprite, 16x16"},
        {"agd-font", "Arcade Game Designer font, 96 characters"},
        {"nirvana-tile", "NIRVANA+ 16x16 tiles"},
    };
    return presets;
}

bool isExportPreset(std::string_view name) {
    const auto& presets = enginePresets();
    return std::any_of(presets.begin(), presets.end(),
                       [&](const EnginePreset& p) { return name == p.name; });
}

namespace {

// The graphic as the planners see it.
struct Shape {
    int width = 0, height = 0;      // pixels
    int columns = 0, cellRows = 0;  // cells
    int frames = 0;
    bool mask = false;
};

// The plan being built, with the helpers every layout uses.
struct Builder {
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

std::string sizeText(const Shape& s) {
    char text[96];
    std::snprintf(text, sizeof text, "%d x %d pixels (%d x %d cells) %s a mask", s.width, s.height,
                  s.columns, s.cellRows, s.mask ? "with" : "without");
    return text;
}

// "" when the graphic fits the preset, else what the preset needs.
std::string requirement(std::string_view preset, const Shape& s) {
    const bool masked = preset == "sp1-masked" || preset == "sp1-masked-columns";
    const bool sixteen = s.width == 16 && s.height == 16;
    if (masked && !s.mask) return "a mask";
    if (preset == "splib2" && !(sixteen && s.mask)) return "16 x 16 frames with a mask";
    if (preset == "masked-sprites" && !(sixteen && s.mask)) return "16 x 16 frames with a mask";
    if (preset == "agd-sprite" && !sixteen) return "16 x 16 frames";
    if (preset == "putsprite" && (s.width > 255 || s.height > 255))
        return "at most 255 x 255 pixels";
    if ((preset == "puttile" || preset == "nirvana-tile") &&
        (s.width % 16 != 0 || s.height % 16 != 0))
        return "a width and a height that are multiples of 16";
    if (preset == "agd-font" && s.columns * s.cellRows != 96) return "exactly 96 cells";
    return "";
}

// SP1: columns of 8 pixels, 8 blank rows before the first and after every
// column; masked rows are (mask, graphic) with the editor's mask as it is.
void planSp1(Builder& b, const Shape& s, bool masked, bool columnOrder) {
    const int rows = s.cellRows * 8;
    const auto blankRow = [&] {
        if (masked) b.pad(0xFF);
        b.pad(0x00);
    };
    const auto column = [&](int f, int c) {
        for (int y = 0; y < rows; ++y) {
            if (masked) b.mask(f, c, y);
            b.graphic(f, c, y);
        }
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
    const long rowBytes = masked ? 2 : 1;
    const long columnBytes = (rows + 8) * rowBytes;
    b.constant("FIRST_COLUMN", 8 * rowBytes);
    b.constant("COLUMN_STEP", columnOrder ? columnBytes * s.frames : columnBytes);
    b.constant("FRAME_STEP", columnOrder ? columnBytes : columnBytes * s.columns);
    b.constant("HEIGHT_CHARS", s.cellRows + 1);
    b.constant("COLUMNS", s.columns + 1);
}

// splib2: (graphic, mask) rows; 8 blank rows once, then per frame two
// columns of 16 rows and 8 blank rows, and a blank third column.
void planSplib2(Builder& b, const Shape& s) {
    const auto blankRows = [&](int n) {
        for (int i = 0; i < n; ++i) {
            b.pad(0x00);
            b.pad(0xFF);
        }
    };
    blankRows(8);
    for (int f = 0; f < s.frames; ++f) {
        for (int c = 0; c < 2; ++c) {
            for (int y = 0; y < 16; ++y) {
                b.graphic(f, c, y);
                b.mask(f, c, y);
            }
            blankRows(8);
        }
        blankRows(24);
    }
    b.constant("FRAME_STEP", 144);
}

// putsprite: width, height, then the rows; a masked frame comes after its
// mask sprite, whose set bits clear the screen.
void planPutsprite(Builder& b, const Shape& s) {
    const auto sprite = [&](int f, bool mask) {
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
    b.constant("FRAME_STEP", b.size() / std::max(s.frames, 1));
}

// putChars: the characters column by column, then the attributes row by row.
void planPutchars(Builder& b, const Shape& s) {
    for (int f = 0; f < s.frames; ++f) {
        for (int c = 0; c < s.columns; ++c)
            for (int y = 0; y < s.cellRows * 8; ++y) b.graphic(f, c, y);
        for (int r = 0; r < s.cellRows; ++r)
            for (int c = 0; c < s.columns; ++c) b.attribute(f, c, r);
    }
    b.constant("FRAME_STEP", b.size() / std::max(s.frames, 1));
}

// 16 rows of (left, right) of the tile whose top-left cell is (c, r).
void tileRows(Builder& b, int f, int c, int r) {
    for (int y = 0; y < 16; ++y) {
        b.graphic(f, c, r * 8 + y);
        b.graphic(f, c + 1, r * 8 + y);
    }
}

// putTile: 16x16 tiles row by row, each its rows and its four attributes.
void planPuttile(Builder& b, const Shape& s) {
    for (int f = 0; f < s.frames; ++f)
        for (int r = 0; r < s.cellRows; r += 2)
            for (int c = 0; c < s.columns; c += 2) {
                tileRows(b, f, c, r);
                b.attribute(f, c, r);
                b.attribute(f, c + 1, r);
                b.attribute(f, c, r + 1);
                b.attribute(f, c + 1, r + 1);
            }
    b.constant("TILE_SIZE", 36);
    b.constant("TILES", b.size() / 36);
}

// NIRVANA+: each tile's rows, then one attribute per 2-line band, the left
// column's eight and then the right column's.
void planNirvana(Builder& b, const Shape& s) {
    for (int f = 0; f < s.frames; ++f)
        for (int r = 0; r < s.cellRows; r += 2)
            for (int c = 0; c < s.columns; c += 2) {
                tileRows(b, f, c, r);
                for (int side = 0; side < 2; ++side)
                    for (int band = 0; band < 8; ++band) b.attribute(f, c + side, r + band / 4);
            }
    b.constant("TILE_SIZE", 48);
    b.constant("TILES", b.size() / 48);
}

// MaskedSprites: rows of (mask left, graphic left, mask right, graphic right).
void planMaskedSprites(Builder& b, const Shape& s) {
    for (int f = 0; f < s.frames; ++f)
        for (int y = 0; y < 16; ++y)
            for (int c = 0; c < 2; ++c) {
                b.mask(f, c, y);
                b.graphic(f, c, y);
            }
    b.constant("FRAME_STEP", 64);
}

void planAgdSprite(Builder& b, const Shape& s) {
    for (int f = 0; f < s.frames; ++f)
        for (int y = 0; y < 16; ++y)
            for (int c = 0; c < 2; ++c) b.graphic(f, c, y);
    b.plan.text = PlanText::AgdSprite;
}

// The 96 characters of the first frame, cell row by cell row.
void planAgdFont(Builder& b, const Shape& s) {
    for (int r = 0; r < s.cellRows; ++r)
        for (int c = 0; c < s.columns; ++c)
            for (int y = 0; y < 8; ++y) b.graphic(0, c, r * 8 + y);
    b.plan.text = PlanText::AgdFont;
}

std::vector<std::string> presetInfo(std::string_view preset, const Shape& s) {
    std::string title(preset);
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

}  // namespace

ExportPlan presetPlan(const Document& document, std::string_view preset) {
    Builder b;
    b.plan.preset = std::string(preset);
    const std::vector<const Layer*> frames = exportFrames(document);
    const Layer* first = document.firstFrame.get();
    if (!first || frames.empty()) {
        finishPlan(b.plan, frames, document.name);
        return b.plan;
    }
    Shape s;
    s.width = first->width;
    s.height = first->height;
    s.columns = first->widthChars;
    s.cellRows = first->heightChars;
    s.frames = static_cast<int>(frames.size());
    s.mask = document.layerCount == 2 && first->mask;

    const std::string needs = requirement(preset, s);
    if (!needs.empty()) {
        b.plan.error = std::string(preset) + " needs " + needs + "; the graphic is " + sizeText(s) +
                       ". Nothing was written.";
        finishPlan(b.plan, frames, document.name);
        return b.plan;
    }
    if (preset == "sp1" || preset == "sp1-columns") planSp1(b, s, false, preset == "sp1-columns");
    else if (preset == "sp1-masked" || preset == "sp1-masked-columns")
        planSp1(b, s, true, preset == "sp1-masked-columns");
    else if (preset == "splib2") planSplib2(b, s);
    else if (preset == "putsprite") planPutsprite(b, s);
    else if (preset == "putchars") planPutchars(b, s);
    else if (preset == "puttile") planPuttile(b, s);
    else if (preset == "masked-sprites") planMaskedSprites(b, s);
    else if (preset == "agd-sprite") planAgdSprite(b, s);
    else if (preset == "agd-font") planAgdFont(b, s);
    else if (preset == "nirvana-tile") planNirvana(b, s);
    else {
        b.plan.error = "There is no export preset named " + std::string(preset) + ".";
        finishPlan(b.plan, frames, document.name);
        return b.plan;
    }
    const int framesInData = preset == "agd-font" ? 1 : s.frames;
    b.plan.frameBytes = b.size() / framesInData;
    // Engines with a lead-in (SP1, splib2) have no fixed run per frame.
    if (preset.rfind("sp1", 0) == 0 || preset == "splib2") b.plan.frameBytes = 0;
    b.plan.constants.insert(b.plan.constants.begin(), {NamedConstant{"SIZE", b.size()},
                                                       NamedConstant{"FRAMES", framesInData}});
    b.plan.info = presetInfo(preset, s);
    finishPlan(b.plan, frames, document.name);
    return b.plan;
}
