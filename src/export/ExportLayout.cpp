#include "export/ExportLayout.h"

#include <algorithm>
#include <cstdio>

const std::array<const char*, 5> kSortKeyLabels{"X char", "Char line", "Y char", "Mask",
                                                "Frame number"};

namespace {

const char* const kDataLabels[4] = {"Gfx+Attr", "Attr+Gfx", "Gfx", "Attr"};

// Interleave values outside 0, 1, 2, 4, 5 count as "Line".
int interleaveKey(const OutputOptions& options) {
    const int k = options.Interleave;
    return (k >= 0 && k <= 5 && k != 3) ? k : KeyXChar;
}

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
    std::array<bool, 5> seen{};
    for (int key : options.Priorities) {
        if (key < 0 || key > 4 || seen[key]) return {0, 1, 2, 3, 4};
        seen[key] = true;
    }
    return options.Priorities;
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

std::vector<uint8_t> buildExportBytes(const Document& document, const OutputOptions& options,
                                      uint8_t attributeMask) {
    const std::vector<const Layer*> frames = exportFrames(document);
    if (frames.empty()) return {};
    const std::array<int, 5> priorities = exportPriorities(options);
    std::array<int, 5> level{};
    for (int i = 0; i < 5; ++i) level[priorities[i]] = i;

    const std::array<int, 5> sizes = pixelKeySizes(document);
    const int widthChars = sizes[KeyXChar];
    const int planes = sizes[KeyMask];
    const int first = maskFirst(options);
    const bool zigzag = zigzagApplies(options);
    const bool attrMask = planes == 2 && options.AttrMask == 1;

    // Plane p of a frame: the frame itself when p is MaskFirst (or there is
    // no mask), its mask otherwise.
    const auto plane = [&](const Layer* frame, int p) -> const Layer* {
        return (planes == 1 || p == first) ? frame : frame->mask.get();
    };

    std::vector<uint8_t> pixels;
    std::vector<uint8_t> attributes;
    if (options.SaveAttrOption != 3) {
        pixels.reserve(static_cast<size_t>(sizes[0]) * 8 * sizes[2] * sizes[3] * sizes[4]);
        enumerateKeys(sizes, priorities, [&](const std::array<int, 5>& v) {
            int column = v[KeyXChar];
            if (zigzag && (v[KeyCharLine] & 1)) column = widthChars - 1 - column;
            pixels.push_back(cellByte(plane(frames[v[KeyFrame]], v[KeyMask]), column,
                                      v[KeyYChar], v[KeyCharLine]));
        });
    }
    if (options.SaveAttrOption != 2) {
        std::array<int, 5> attributeSizes = sizes;
        attributeSizes[KeyCharLine] = 1;
        enumerateKeys(attributeSizes, priorities, [&](const std::array<int, 5>& v) {
            if (planes == 1 || v[KeyMask] == first)
                attributes.push_back(cellByte(frames[v[KeyFrame]], v[KeyXChar], v[KeyYChar], 8));
            else if (attrMask)
                attributes.push_back(attributeMask);
        });
    }
    if (options.SaveAttrOption == 2) return pixels;
    if (options.SaveAttrOption == 3) return attributes;

    // Blocks end where the loop of the interleave key completes; a block
    // always holds whole cells, so a key inside the line key gives way to it.
    int key = interleaveKey(options);
    if (key != kInterleaveSprite && level[key] < level[KeyCharLine]) key = KeyCharLine;
    const int blockLevel = key == kInterleaveSprite ? 5 : level[key];
    size_t blockSize = 1;
    for (int i = 0; i <= std::min(blockLevel, 4); ++i) blockSize *= sizes[priorities[i]];
    size_t run = blockSize / 8;

    // Without attribute-mask bytes only graphic planes have attributes.
    size_t planeStride = 0;  // blocks per plane value when the plane key is outside the block
    if (planes == 2 && !attrMask) {
        if (level[KeyMask] < blockLevel) {
            run = blockSize / 16;
        } else {
            planeStride = 1;
            for (int i = blockLevel + 1; i < level[KeyMask]; ++i) planeStride *= sizes[priorities[i]];
        }
    }

    const bool attributesFirst = options.SaveAttrOption == 1;
    std::vector<uint8_t> out;
    out.reserve(pixels.size() + attributes.size());
    size_t pixelAt = 0, attributeAt = 0;
    for (size_t block = 0; pixelAt < pixels.size(); ++block) {
        const size_t take = std::min(blockSize, pixels.size() - pixelAt);
        size_t runHere = run;
        if (planeStride && static_cast<int>((block / planeStride) % 2) != first) runHere = 0;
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

    const int data = options.SaveAttrOption >= 0 && options.SaveAttrOption <= 3
                         ? options.SaveAttrOption : 0;
    lines.push_back(std::string("Data Outputted:  ") + kDataLabels[data]);
    lines.push_back(std::string("Interleave:      ") + interleaveLabel(interleaveKey(options)));

    std::string mask = "No";
    if (sizes[KeyMask] == 2) {
        if (options.AttrMask == 1)
            mask = maskFirst(options) ? "Yes, including attributes and before graphic"
                                      : "Yes, including attributes";
        else
            mask = maskFirst(options) ? "Yes, before graphic" : "Yes";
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
