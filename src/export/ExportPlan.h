#pragma once
// The export plan: a value built once from a graphic and the export settings.
// It holds the sections an export writes (a label, the bytes, how they are
// encoded), the named numbers stated after them, the writer's options, and
// for every byte where its value came from (a header or pad value, a pixel
// byte of a frame's graphic or mask, an attribute). Nothing in it points into
// the graphic, so it outlives it. Planners (Custom and the engine presets)
// build it; the writers only present it, and the byte map reads it, so what
// the map shows cannot disagree with the file.
#include <cstdint>
#include <string>
#include <string_view>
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

// How the text writers present the plan's values: as data in the file's own
// language, or as the engine's own text whatever the file is called (AGD).
enum class PlanText { Bytes, AgdSprite, AgdFont };

// How a section's bytes are stored in the output: as they are, or packed
// with ZX0 (forward, or backwards for unpacking in place from the top).
enum class SectionEncoding : uint8_t { Raw, Zx0, Zx0Backwards };

// One run of bytes under its own label (the label of assembler and the array
// name of C).
struct PlanSection {
    std::string label;
    std::vector<uint8_t> bytes;  // the values as the program reads them, before any encoding
    SectionEncoding encoding = SectionEncoding::Raw;
    // Leading header bytes that the text writers put on a line of their own
    // (of raw bytes only: packed bytes have no header of their own).
    int headerLine = 0;
    // A packed section (packPlan): the bytes as written, checked to unpack to
    // bytes; with its frames packed apart, the table of where each frame
    // starts (16-bit little endian, from the start of packed) comes first.
    std::vector<uint8_t> packed;
    std::vector<unsigned> frameOffsets;  // the table's values; empty when packed whole
    int delta = 0;  // the margin for unpacking in place (the largest of the frames')
};

// What the writers take from the settings and the graphic's name.
struct WriterOptions {
    int dialect = 0;             // the assembler dialect (AsmType)
    bool label = true;           // assembler: a label line before each section
    bool constArray = false;     // C: the arrays are const
    // C: a header (.h), safe to include twice and in several files: an
    // include guard round it and static const arrays.
    bool cHeader = false;
    // C header: the guard is the caller's, which puts several sources in one
    // file under one guard (cIncludeGuard); the arrays are static const.
    bool cGuardOutside = false;
    bool append = false;         // added to the end of the file instead of replacing it
    std::string constantPrefix;  // before every named constant: "BALL_"
};

struct ExportPlan {
    // Where each byte of the sections, one after another, came from.
    std::vector<PlannedByte> bytes;
    std::vector<PlanSection> sections;
    std::string preset = "custom";
    int frames = 0;  // frames of the graphic the plan was made from
    // Bytes of one frame when every frame takes the same run (0 when not).
    long frameBytes = 0;
    PlanText text = PlanText::Bytes;
    std::vector<std::string> info;         // the lines the text headers show
    std::vector<NamedConstant> constants;  // stated after the data
    WriterOptions writer;
    std::string error;  // a refusal: nothing is written
};

// Ends a planner's work: the values of plan.bytes read from frames become
// one section labelled with the graphic's name, and the constant prefix is
// the name's. A plan with an error gets no section.
void finishPlan(ExportPlan& plan, const std::vector<const Layer*>& frames, std::string_view name,
                int headerLine = 0);

// Every value of every section, in order, before encoding: what the byte map
// shows.
std::vector<uint8_t> renderPlan(const ExportPlan& plan);
// The bytes a section takes in the output, after its encoding.
std::vector<uint8_t> encodedBytes(const PlanSection& section);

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
