#include "export/ExportLayout.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "files/Utf8.h"

const std::array<const char*, 5> kSortKeyLabels{"X char", "Char line", "Y char", "Mask",
                                                "Frame number"};

namespace {

const char* const kDataLabels[4] = {"Gfx+Attr", "Attr+Gfx", "Gfx", "Attr"};

const char* interleaveLabel(int key) {
    switch (key) {
        case 1: return "Character";
        case 2: return "Column";
        case 4: return "Frames";
        case 5: return "Sprite";
        default: return "Line";
    }
}

int maskFirst(const OutputOptions& options) { return options.MaskFirst ? 1 : 0; }

// Runs visit(values) for every combination of the five keys, the key at
// level 4 advancing slowest and the one at level 0 fastest; values[k] is the
// current value of key k.
template <typename Visit>
void enumerateKeys(const std::array<int, 5>& sizes, const std::array<int, 5>& priorities,
                   Visit visit) {
    for (int size : sizes)
        if (size <= 0) return;
    std::array<int, 5> values{};
    for (;;) {
        visit(values);
        int level = 0;
        while (level < 5) {
            const int key = priorities[level];
            if (++values[key] < sizes[key]) break;
            values[key] = 0;
            ++level;
        }
        if (level == 5) return;
    }
}

}  // namespace

uint8_t attributeMaskByte(const OutputOptions& o) {
    return static_cast<uint8_t>((o.AttrMaskInk ? 7 : 0) + (o.AttrMaskPaper ? 56 : 0) +
                                (o.AttrMaskBright ? 64 : 0) + (o.AttrMaskFlash ? 128 : 0));
}

std::array<int, 5> exportPriorities(const OutputOptions& options) {
    return isPriorityOrder(options.Priorities) ? options.Priorities
                                               : std::array<int, 5>{0, 1, 2, 3, 4};
}

std::vector<const Layer*> exportFrames(const Document& document) {
    std::vector<const Layer*> frames;
    const int wanted = std::max(document.frameCount, 1);
    for (const Layer* l = document.firstFrame.get(); l && static_cast<int>(frames.size()) < wanted;
         l = l->next.get())
        frames.push_back(l);
    return frames;
}

std::array<int, 5> pixelKeySizes(const Document& document) {
    const Layer* first = document.firstFrame.get();
    if (!first) return {0, 8, 0, 0, 0};
    return {first->widthChars, 8, first->heightChars, document.layerCount == 2 ? 2 : 1,
            static_cast<int>(exportFrames(document).size())};
}

bool zigzagApplies(const OutputOptions& options) {
    if (options.ZigZag != 1) return false;
    const auto priorities = exportPriorities(options);
    const auto level = [&](int key) {
        return static_cast<int>(std::find(priorities.begin(), priorities.end(), key) -
                                priorities.begin());
    };
    return level(KeyXChar) < level(KeyCharLine);
}

namespace {

// ---- The steps of the Custom plan ----

// What both streams are enumerated from.
struct KeyPlan {
    int frameCount = 0;               // real frames; the frame key also counts shifted copies
    int copies = 1;                   // pre-shifted copies of each frame
    std::array<int, 5> priorities{};  // the key at each level, innermost first
    std::array<int, 5> level{};       // the level of each key
    std::array<int, 5> sizes{};       // the number of values of each key
    int planes = 1;                   // 2 when the graphic uses its masks
    int graphicPlane = 0;             // the plane value of the graphic itself (MaskFirst)
    bool zigzag = false;
    bool attributeMaskBytes = false;  // mask planes have the attribute-mask byte
};

KeyPlan planKeys(const Document& document, const OutputOptions& options, int frameCount,
                 int copies) {
    KeyPlan plan;
    plan.frameCount = frameCount;
    plan.copies = copies;
    plan.priorities = exportPriorities(options);
    for (int i = 0; i < 5; ++i) plan.level[plan.priorities[i]] = i;
    plan.sizes = pixelKeySizes(document);
    if (copies > 1) {
        plan.sizes[KeyXChar] += 1;  // a shifted copy spills into one more column
        plan.sizes[KeyFrame] *= copies;
    }
    plan.planes = plan.sizes[KeyMask];
    plan.graphicPlane = maskFirst(options);
    plan.zigzag = zigzagApplies(options);
    plan.attributeMaskBytes = plan.planes == 2 && options.AttrMask == 1;
    return plan;
}

bool isGraphicPlane(const KeyPlan& plan, int p) {
    return plan.planes == 1 || p == plan.graphicPlane;
}

// One byte for every value of the five keys; with zigzag, odd lines run from
// the last column to the first. Copy c of a frame is shifted right by
// c x 8 / copies pixels.
std::vector<PlannedByte> pixelStream(const KeyPlan& plan) {
    const std::array<int, 5>& sizes = plan.sizes;
    const int shiftStep = 8 / plan.copies;
    std::vector<PlannedByte> pixels;
    pixels.reserve(static_cast<size_t>(sizes[0]) * 8 * sizes[2] * sizes[3] * sizes[4]);
    enumerateKeys(sizes, plan.priorities, [&](const std::array<int, 5>& v) {
        int column = v[KeyXChar];
        if (plan.zigzag && (v[KeyCharLine] & 1)) column = sizes[KeyXChar] - 1 - column;
        PlannedByte b =
            PlannedByte::pixels(!isGraphicPlane(plan, v[KeyMask]), v[KeyFrame] / plan.copies,
                                column, v[KeyYChar] * 8 + v[KeyCharLine]);
        b.shift = static_cast<uint8_t>((v[KeyFrame] % plan.copies) * shiftStep);
        pixels.push_back(b);
    });
    return pixels;
}

// One byte per cell, in the same order with the line key left out: the
// frame's attribute for the graphic plane, the attribute-mask byte for the
// mask plane when it has one.
std::vector<PlannedByte> attributeStream(const KeyPlan& plan, uint8_t attributeMask) {
    std::array<int, 5> sizes = plan.sizes;
    sizes[KeyCharLine] = 1;
    std::vector<PlannedByte> attributes;
    enumerateKeys(sizes, plan.priorities, [&](const std::array<int, 5>& v) {
        if (isGraphicPlane(plan, v[KeyMask]))
            attributes.push_back(
                PlannedByte::attribute(v[KeyFrame] / plan.copies, v[KeyXChar], v[KeyYChar]));
        else if (plan.attributeMaskBytes)
            attributes.push_back(PlannedByte::fixed(ByteKind::MaskAttribute, attributeMask));
    });
    return attributes;
}

// How the streams are cut into blocks: pixel bytes per block, attribute
// bytes after (or before) each, and, when the plane key lies outside the
// block and only graphic planes have attributes, the number of blocks per
// plane value (0 otherwise).
struct BlockShape {
    size_t pixels = 1;
    size_t attributes = 0;
    size_t planeStride = 0;
};

// Blocks end where the loop of the interleave key completes; a block always
// holds whole cells, so a key inside the line key gives way to it.
BlockShape blockShape(const KeyPlan& plan, const OutputOptions& options) {
    int key = interleaveKey(options.Interleave);
    if (key != kInterleaveSprite && plan.level[key] < plan.level[KeyCharLine]) key = KeyCharLine;
    const int blockLevel = key == kInterleaveSprite ? 5 : plan.level[key];
    BlockShape shape;
    for (int i = 0; i <= std::min(blockLevel, 4); ++i)
        shape.pixels *= plan.sizes[plan.priorities[i]];
    shape.attributes = shape.pixels / 8;

    // Without attribute-mask bytes only graphic planes have attributes.
    if (plan.planes == 2 && !plan.attributeMaskBytes) {
        if (plan.level[KeyMask] < blockLevel) {
            shape.attributes = shape.pixels / 16;
        } else {
            shape.planeStride = 1;
            for (int i = blockLevel + 1; i < plan.level[KeyMask]; ++i)
                shape.planeStride *= plan.sizes[plan.priorities[i]];
        }
    }
    return shape;
}

// Each block of pixels with its run of attributes, the attributes first when
// asked; blocks of a mask plane without attributes get none.
std::vector<PlannedByte> interleaveStreams(const std::vector<PlannedByte>& pixels,
                                           const std::vector<PlannedByte>& attributes,
                                           const BlockShape& shape, int graphicPlane,
                                           bool attributesFirst) {
    std::vector<PlannedByte> out;
    out.reserve(pixels.size() + attributes.size());
    size_t pixelAt = 0, attributeAt = 0;
    for (size_t block = 0; pixelAt < pixels.size(); ++block) {
        const size_t take = std::min(shape.pixels, pixels.size() - pixelAt);
        size_t runHere = shape.attributes;
        if (shape.planeStride && static_cast<int>((block / shape.planeStride) % 2) != graphicPlane)
            runHere = 0;
        runHere = std::min(runHere, attributes.size() - attributeAt);
        const auto pixelsBegin = pixels.begin() + static_cast<std::ptrdiff_t>(pixelAt);
        const auto attributesBegin = attributes.begin() + static_cast<std::ptrdiff_t>(attributeAt);
        if (attributesFirst) out.insert(out.end(), attributesBegin, attributesBegin + runHere);
        out.insert(out.end(), pixelsBegin, pixelsBegin + take);
        if (!attributesFirst) out.insert(out.end(), attributesBegin, attributesBegin + runHere);
        pixelAt += take;
        attributeAt += runHere;
    }
    // Never lose a byte, should the streams ever disagree with the blocks.
    out.insert(out.end(), attributes.begin() + static_cast<std::ptrdiff_t>(attributeAt),
               attributes.end());
    return out;
}

std::vector<PlannedByte> customBytes(const KeyPlan& plan, const OutputOptions& options,
                                     uint8_t attributeMask) {
    std::vector<PlannedByte> pixels;
    std::vector<PlannedByte> attributes;
    if (options.SaveAttrOption != 3) pixels = pixelStream(plan);
    if (options.SaveAttrOption != 2) attributes = attributeStream(plan, attributeMask);
    if (options.SaveAttrOption == 2) return pixels;
    if (options.SaveAttrOption == 3) return attributes;
    return interleaveStreams(pixels, attributes, blockShape(plan, options), plan.graphicPlane,
                             options.SaveAttrOption == 1);
}

}  // namespace

int preShiftedCopies(int copies) {
    return (copies == 2 || copies == 4 || copies == 8) ? copies : 1;
}

ExportPlan customPlan(const Document& document, const OutputOptions& options, uint8_t attributeMask,
                      int copies) {
    ExportPlan plan;
    const std::vector<const Layer*> frames = exportFrames(document);
    if (frames.empty()) {
        finishPlan(plan, frames, document.name);
        return plan;
    }
    copies = preShiftedCopies(copies);
    int headerLine = 0;
    if (options.Z88dksize == 1) {
        for (uint8_t size : z88dkSizeBytes(document))
            plan.bytes.push_back(PlannedByte::fixed(ByteKind::Header, size));
        headerLine = 2;
    }
    const KeyPlan keys = planKeys(document, options, static_cast<int>(frames.size()), copies);
    const std::vector<PlannedByte> data = customBytes(keys, options, attributeMask);
    plan.bytes.insert(plan.bytes.end(), data.begin(), data.end());
    plan.info = exportInfoLines(document, options, attributeMask);
    if (copies > 1)
        plan.info.push_back("Pre-shifted:     " + std::to_string(copies) +
                            " copies of each frame, " + std::to_string(8 / copies) +
                            " pixels apart");
    finishPlan(plan, frames, document.name, headerLine);
    return plan;
}

std::vector<uint8_t> buildExportBytes(const Document& document, const OutputOptions& options,
                                      uint8_t attributeMask) {
    const ExportPlan plan = customPlan(document, options, attributeMask);
    std::vector<uint8_t> bytes = renderPlan(plan);
    bytes.erase(bytes.begin(),
                bytes.begin() + (plan.sections.empty() ? 0 : plan.sections[0].headerLine));
    return bytes;
}

std::vector<std::string> exportInfoLines(const Document& document, const OutputOptions& options,
                                         uint8_t attributeMask) {
    const Layer* first = document.firstFrame.get();
    const int width = first ? first->width : 0;
    const int height = first ? first->height : 0;
    const std::array<int, 5> sizes = pixelKeySizes(document);
    char buffer[64];
    std::vector<std::string> lines{"GRAPHIC DATA:"};

    std::snprintf(buffer, sizeof buffer, "Pixel Size:      (%3d, %3d)", width, height);
    lines.emplace_back(buffer);
    std::snprintf(buffer, sizeof buffer, "Char Size:       (%3d, %3d)", sizes[KeyXChar],
                  sizes[KeyYChar]);
    lines.emplace_back(buffer);
    if (sizes[KeyFrame] > 1) {
        std::snprintf(buffer, sizeof buffer, "Frames:           %3d", sizes[KeyFrame]);
        lines.emplace_back(buffer);
    }

    std::string order = "Sort Priorities: ";
    bool any = false;
    for (int key : exportPriorities(options)) {
        if (sizes[key] == 1) continue;
        if (any) order += ", ";
        order += kSortKeyLabels[key];
        any = true;
    }
    lines.push_back(order);

    const int data =
        options.SaveAttrOption >= 0 && options.SaveAttrOption <= 3 ? options.SaveAttrOption : 0;
    lines.push_back(std::string("Data Outputted:  ") + kDataLabels[data]);
    lines.push_back(std::string("Interleave:      ") +
                    interleaveLabel(interleaveKey(options.Interleave)));

    std::string mask = "No";
    if (sizes[KeyMask] == 2) {
        if (options.AttrMask == 1)
            mask = maskFirst(options) ? "Yes, including attributes and before graphic"
                                      : "Yes, including attributes";
        else mask = maskFirst(options) ? "Yes, before graphic" : "Yes";
    }
    lines.push_back("Mask:            " + mask);
    if (options.AttrMask == 1) {
        std::snprintf(buffer, sizeof buffer, "Attribute Mask:  %3d", attributeMask);
        lines.emplace_back(buffer);
    }
    if (zigzagApplies(options)) lines.emplace_back("Zigzag:          Horizontal");
    if (options.Z88dksize == 1)
        lines.emplace_back("First two bytes are y and x pixel size, for z88dk libraries");
    return lines;
}

std::array<uint8_t, 2> z88dkSizeBytes(const Document& document) {
    const Layer* first = document.firstFrame.get();
    if (!first) return {0, 0};
    return {static_cast<uint8_t>(first->height & 0xFF), static_cast<uint8_t>(first->width & 0xFF)};
}

std::string exportIdentifier(std::string_view name) {
    std::string id;
    forEachCharacter(name, [&](std::string_view c) {
        const auto byte = static_cast<unsigned char>(c[0]);
        const bool kept = c.size() == 1 && byte < 0x80 && (std::isalnum(byte) || byte == '_');
        id += kept ? static_cast<char>(byte) : '_';
    });
    if (id.empty() || std::isdigit(static_cast<unsigned char>(id[0]))) id.insert(0, "_");
    return id;
}
