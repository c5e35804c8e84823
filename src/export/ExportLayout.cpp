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

uint8_t cellByte(const Layer* layer, int column, int row, int index) {
    if (!layer || column >= layer->widthChars || row >= layer->heightChars) return 0;
    return layer->cell(column, row)[index];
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

// ---- The steps of buildExportBytes ----

// What both streams are enumerated from.
struct ExportPlan {
    std::vector<const Layer*> frames;
    std::array<int, 5> priorities{};  // the key at each level, innermost first
    std::array<int, 5> level{};       // the level of each key
    std::array<int, 5> sizes{};       // the number of values of each key
    int planes = 1;                   // 2 when the graphic uses its masks
    int graphicPlane = 0;             // the plane value of the graphic itself (MaskFirst)
    bool zigzag = false;
    bool attributeMaskBytes = false;  // mask planes have the attribute-mask byte
};

ExportPlan planExport(const Document& document, const OutputOptions& options) {
    ExportPlan plan;
    plan.frames = exportFrames(document);
    plan.priorities = exportPriorities(options);
    for (int i = 0; i < 5; ++i) plan.level[plan.priorities[i]] = i;
    plan.sizes = pixelKeySizes(document);
    plan.planes = plan.sizes[KeyMask];
    plan.graphicPlane = maskFirst(options);
    plan.zigzag = zigzagApplies(options);
    plan.attributeMaskBytes = plan.planes == 2 && options.AttrMask == 1;
    return plan;
}

bool isGraphicPlane(const ExportPlan& plan, int p) {
    return plan.planes == 1 || p == plan.graphicPlane;
}

// Plane p of a frame: the frame itself when p is MaskFirst (or there is no
// mask), its mask otherwise.
const Layer* planeOf(const ExportPlan& plan, const Layer* frame, int p) {
    return isGraphicPlane(plan, p) ? frame : frame->mask.get();
}

// One byte for every value of the five keys; with zigzag, odd lines run from
// the last column to the first.
std::vector<uint8_t> pixelStream(const ExportPlan& plan) {
    const std::array<int, 5>& sizes = plan.sizes;
    std::vector<uint8_t> pixels;
    pixels.reserve(static_cast<size_t>(sizes[0]) * 8 * sizes[2] * sizes[3] * sizes[4]);
    enumerateKeys(sizes, plan.priorities, [&](const std::array<int, 5>& v) {
        int column = v[KeyXChar];
        if (plan.zigzag && (v[KeyCharLine] & 1)) column = sizes[KeyXChar] - 1 - column;
        pixels.push_back(cellByte(planeOf(plan, plan.frames[v[KeyFrame]], v[KeyMask]), column,
                                  v[KeyYChar], v[KeyCharLine]));
    });
    return pixels;
}

// One byte per cell, in the same order with the line key left out: the
// frame's attribute for the graphic plane, the attribute-mask byte for the
// mask plane when it has one.
std::vector<uint8_t> attributeStream(const ExportPlan& plan, uint8_t attributeMask) {
    std::array<int, 5> sizes = plan.sizes;
    sizes[KeyCharLine] = 1;
    std::vector<uint8_t> attributes;
    enumerateKeys(sizes, plan.priorities, [&](const std::array<int, 5>& v) {
        if (isGraphicPlane(plan, v[KeyMask]))
            attributes.push_back(cellByte(plan.frames[v[KeyFrame]], v[KeyXChar], v[KeyYChar], 8));
        else if (plan.attributeMaskBytes) attributes.push_back(attributeMask);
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
BlockShape blockShape(const ExportPlan& plan, const OutputOptions& options) {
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
std::vector<uint8_t> interleaveStreams(const std::vector<uint8_t>& pixels,
                                       const std::vector<uint8_t>& attributes,
                                       const BlockShape& shape, int graphicPlane,
                                       bool attributesFirst) {
    std::vector<uint8_t> out;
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

}  // namespace

std::vector<uint8_t> buildExportBytes(const Document& document, const OutputOptions& options,
                                      uint8_t attributeMask) {
    const ExportPlan plan = planExport(document, options);
    if (plan.frames.empty()) return {};
    std::vector<uint8_t> pixels;
    std::vector<uint8_t> attributes;
    if (options.SaveAttrOption != 3) pixels = pixelStream(plan);
    if (options.SaveAttrOption != 2) attributes = attributeStream(plan, attributeMask);
    if (options.SaveAttrOption == 2) return pixels;
    if (options.SaveAttrOption == 3) return attributes;
    return interleaveStreams(pixels, attributes, blockShape(plan, options), plan.graphicPlane,
                             options.SaveAttrOption == 1);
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
