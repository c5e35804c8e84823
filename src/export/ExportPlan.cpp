/*
 * Turns a planner's list of byte origins into values and answers questions about that list
 * afterwards. finishPlan resolves the origins against the frames while the graphic is at hand and
 * stores the results as one labelled section; the functions after it need just the plan. Positions
 * in plan.bytes link them: locatePixel returns such positions and describePlannedByte takes one.
 * They match positions in renderPlan's output as long as planned bytes and section values run in
 * step.
 */
#include "export/ExportPlan.h"

#include <algorithm>

#include "export/EngineText.h"
#include "export/ExportLayout.h"

namespace {

// Eight pixels of a plane; past the plane's right edge, the blank of the
// plane (set bits in a mask, where the background shows).
uint8_t planeByte(const Layer* plane, int column, int row, bool mask) {
    // A missing plane counts as blank too, so a frame without a mask reads as 0xFF, all
    // background. A negative row is not tested for: rows come from PlannedByte::row, which is
    // unsigned.
    if (!plane || column < 0 || column >= plane->widthChars || row >= plane->heightChars * 8)
        return mask ? 0xFF : 0x00;
    // Cells lie row by row, kCellBytes apart, with their eight pixel rows first. With widthChars
    // 4, column 2 and row 13 give cell 1 * 4 + 2 = 6 and its byte 5.
    return plane->cells[static_cast<size_t>((row >> 3) * plane->widthChars + column) * kCellBytes +
                        static_cast<size_t>(row & 7)];
}

// The value of one planned byte, read from the frames it names.
uint8_t planValue(const std::vector<const Layer*>& frames, const PlannedByte& b) {
    switch (b.kind) {
        case ByteKind::Header:
        case ByteKind::Pad:
        case ByteKind::MaskAttribute: return b.value;
        case ByteKind::Attribute: {
            const Layer* frame = b.frame < frames.size() ? frames[b.frame] : nullptr;
            if (!frame || b.column >= frame->widthChars || b.row >= frame->heightChars) return 0;
            return frame->cellAttribute(b.column, b.row);
        }
        case ByteKind::Graphic:
        case ByteKind::Mask: break;
    }
    const bool mask = b.kind == ByteKind::Mask;
    const Layer* frame = b.frame < frames.size() ? frames[b.frame] : nullptr;
    const Layer* plane = frame && mask ? frame->mask.get() : frame;
    uint8_t value = planeByte(plane, b.column, b.row, mask);
    if (b.shift) {
        const uint8_t left = planeByte(plane, b.column - 1, b.row, mask);
        // The low bits of the left neighbour enter at the top: with shift 4, left 0x03 and value
        // 0xF0 give 0x0F | 0x30 = 0x3F. At column 0 the neighbour is column -1, which planByte
        // supplies as blank; the extra last column is blank itself and takes the bits pushed out
        // of the one before.
        value = static_cast<uint8_t>((value >> b.shift) | (left << (8 - b.shift)));
    }
    return b.inverted ? static_cast<uint8_t>(~value) : value;
}

}  // namespace

void finishPlan(ExportPlan& plan, const std::vector<const Layer*>& frames, std::string_view name,
                int headerLine) {
    plan.frames = static_cast<int>(frames.size());
    plan.writer.constantPrefix = constantPrefix(name);
    // Cleared before the error test, so a refused plan ends without sections even if it came with
    // some.
    plan.sections.clear();
    if (!plan.error.empty()) return;
    PlanSection section;
    section.label = exportIdentifier(name);
    section.headerLine = headerLine;
    section.bytes.reserve(plan.bytes.size());
    for (const PlannedByte& b : plan.bytes) section.bytes.push_back(planValue(frames, b));
    plan.sections.push_back(std::move(section));
}

std::vector<uint8_t> renderPlan(const ExportPlan& plan) {
    if (plan.sections.size() == 1) return plan.sections[0].bytes;
    std::vector<uint8_t> out;
    for (const PlanSection& section : plan.sections)
        out.insert(out.end(), section.bytes.begin(), section.bytes.end());
    return out;
}

std::vector<uint8_t> encodedBytes(const PlanSection& section) {
    switch (section.encoding) {
        case SectionEncoding::Raw: break;
        case SectionEncoding::Zx0:
        case SectionEncoding::Zx0Backwards: return section.packed;
    }
    return section.bytes;
}

ByteLocation locatePixel(const ExportPlan& plan, int x, int y, int frame, bool mask) {
    ByteLocation at;
    if (x < 0 || y < 0 || frame < 0) return at;
    const ByteKind kind = mask ? ByteKind::Mask : ByteKind::Graphic;
    const int column = x >> 3, cellRow = y >> 3;
    // The first match wins, and the search stops once both positions are known. Pre-shifted copies
    // are passed over by the shift test, so the bit number needs no correction.
    for (size_t i = 0; i < plan.bytes.size() && (at.byte < 0 || at.attribute < 0); ++i) {
        const PlannedByte& b = plan.bytes[i];
        if (b.frame != frame || b.column != column) continue;
        if (at.byte < 0 && b.kind == kind && b.shift == 0 && b.row == y) {
            at.byte = static_cast<long>(i);
            // x = 10 lies in column 1, and its bit is 7 - 2 = 5.
            at.bit = 7 - (x & 7);
        } else if (at.attribute < 0 && b.kind == ByteKind::Attribute && b.row == cellRow) {
            at.attribute = static_cast<long>(i);
        }
    }
    return at;
}

std::string locationText(const ByteLocation& location) {
    std::string text = location.byte < 0 ? "not exported"
                                         : "byte " + std::to_string(location.byte) + " bit " +
                                               std::to_string(location.bit);
    if (location.attribute >= 0) text += " \xC2\xB7 attr " + std::to_string(location.attribute);
    return text;
}

std::string describePlannedByte(const ExportPlan& plan, size_t i) {
    if (i >= plan.bytes.size()) return "";
    const PlannedByte& b = plan.bytes[i];
    const std::string frame = ", frame " + std::to_string(b.frame + 1);
    switch (b.kind) {
        case ByteKind::Header: return "header";
        case ByteKind::Pad: return "pad";
        case ByteKind::MaskAttribute: return "attribute mask";
        case ByteKind::Attribute:
            return "attribute" + frame + ", cell (" + std::to_string(b.column) + ", " +
                   std::to_string(b.row) + ")";
        case ByteKind::Graphic:
        case ByteKind::Mask: break;
    }
    // A shifted byte starts that many pixels further left in the frame: column 1 with shift 2
    // covers pixels 6-13. Column 0 would start at -2, so the text clamps the start and says 0-5.
    const int x = b.column * 8 - b.shift;
    std::string text = std::string(b.kind == ByteKind::Mask ? "mask" : "graphic") + frame +
                       ", row " + std::to_string(b.row) + ", pixels " +
                       std::to_string(std::max(x, 0)) + "-" + std::to_string(x + 7);
    if (b.shift) text += ", shifted " + std::to_string(b.shift);
    if (b.inverted) text += ", inverted";
    return text;
}
