#pragma once
// The export plan: the list of every byte an export writes, each saying where
// its value comes from (a header or pad value, a pixel byte of a frame's
// graphic or mask, an attribute). Planners (Custom and the engine presets)
// build it once; the writers only render its values, and the byte map reads
// it, so what the map shows cannot disagree with the file.
#include <cstdint>
#include <string>
#include <vector>

#include "model/Layer.h"

enum class ByteKind : uint8_t {
    Header,         // a fixed value before data (size bytes)
    Pad,            // a fixed blank value inside the data
    Graphic,        // eight pixels of a frame's graphic plane
    Mask,           // eight pixels of a frame's mask plane
    Attribute,      // a cell's attribute byte
    MaskAttribute,  // the attribute-mask byte that stands for a mask cell's attribute
};

// One byte of the export, 8 bytes in memory.
struct PlannedByte {
    ByteKind kind = ByteKind::Pad;
    uint8_t value = 0;     // Header, Pad, MaskAttribute: the byte itself
    uint8_t shift = 0;     // pixel bytes of a pre-shifted copy: bits moved right (0-7)
    uint8_t inverted = 0;  // pixel bytes: 1 when written inverted
    uint16_t frame = 0;    // pixel and attribute bytes: the frame, from 0
    uint8_t column = 0;    // cell column (of a shifted copy: 0 to the frame's widthChars)
    uint8_t row = 0;       // pixel bytes: the pixel row; attributes: the cell row

    static PlannedByte fixed(ByteKind kind, uint8_t value) {
        PlannedByte b;
        b.kind = kind;
        b.value = value;
        return b;
    }
    static PlannedByte pixels(bool mask, int frame, int column, int row, bool inverted = false) {
        PlannedByte b;
        b.kind = mask ? ByteKind::Mask : ByteKind::Graphic;
        b.frame = static_cast<uint16_t>(frame);
        b.column = static_cast<uint8_t>(column);
        b.row = static_cast<uint8_t>(row);
        b.inverted = inverted ? 1 : 0;
        return b;
    }
    static PlannedByte attribute(int frame, int column, int cellRow) {
        PlannedByte b;
        b.kind = ByteKind::Attribute;
        b.frame = static_cast<uint16_t>(frame);
        b.column = static_cast<uint8_t>(column);
        b.row = static_cast<uint8_t>(cellRow);
        return b;
    }
};
static_assert(sizeof(PlannedByte) == 8, "a planned byte stays compact");

// A number the program that uses the data needs: NAME_ + name.
struct NamedConstant {
    std::string name;  // e.g. "FRAME_STEP"
    long value = 0;
};

// How the text writers present the plan's values.
enum class PlanText { Bytes, AgdSprite, AgdFont };

struct ExportPlan {
    std::vector<PlannedByte> bytes;
    std::vector<const Layer*> frames;  // the frames the pixel and attribute bytes read
    std::string preset = "custom";
    // Leading header bytes that the text writers put on a line of their own.
    int headerLine = 0;
    // Bytes of one frame when every frame takes the same run (0 when not).
    long frameBytes = 0;
    PlanText text = PlanText::Bytes;
    std::vector<std::string> info;         // the lines the text headers show
    std::vector<NamedConstant> constants;  // stated after the data
    std::string error;                     // a refusal: nothing is written
};

// The value of one planned byte.
uint8_t planValue(const ExportPlan& plan, const PlannedByte& b);
// Every value, in order.
std::vector<uint8_t> renderPlan(const ExportPlan& plan);

// Where a pixel lives in the export: the byte (from 0) and its bit (7 the
// leftmost pixel), and the byte of its cell's attribute; -1 when the export
// holds none.
struct ByteLocation {
    long byte = -1;
    int bit = 0;
    long attribute = -1;
};
// Pixel (x, y) of frame (from 0), in the graphic or in its mask.
ByteLocation locatePixel(const ExportPlan& plan, int x, int y, int frame, bool mask);
// "byte 37 bit 5 · attr 140", or the parts the export holds.
std::string locationText(const ByteLocation& location);

// What byte i of the plan holds, for the byte map: "graphic, frame 1, row 5,
// pixels 32-39", "attribute, frame 2, cell (4, 0)", "pad", ...
std::string describePlannedByte(const ExportPlan& plan, size_t i);
