// The export byte layout: small graphics byte by byte, stream lengths,
// and the fast nested enumeration against a slow, obviously correct one.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <numeric>
#include <random>

#include "ExportTestSupport.h"
#include "export/ExportLayout.h"

namespace {

using exporttest::at;
using exporttest::kMaskOwnAttribute;
using exporttest::makeTagged;
using exporttest::px;
using Bytes = std::vector<uint8_t>;

OutputOptions opts(std::array<int, 5> priorities, int saveAttr, int interleave) {
    OutputOptions o;
    o.Priorities = priorities;
    o.SaveAttrOption = saveAttr;
    o.Interleave = interleave;
    return o;
}

// The eight lines of cell (row, col) of one plane of frame f.
Bytes cellLines(int f, int plane, int row, int col) {
    Bytes out;
    for (int line = 0; line < 8; ++line) out.push_back(px(f, plane, row, col, line));
    return out;
}

Bytes operator+(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// 16x8, two frames, lines of both columns, then the two attributes, frame by
// frame; zigzag takes odd lines right to left.
TEST(ExportLayout, LineInterleaveOverTwoFrames) {
    auto doc = makeTagged(16, 8, 2, false);
    for (int zigzag : {0, 1}) {
        OutputOptions o = opts({0, 1, 2, 3, 4}, 0, 0);
        o.ZigZag = zigzag;
        Bytes want;
        for (int f = 0; f < 2; ++f) {
            for (int line = 0; line < 8; ++line) {
                const bool reversed = zigzag && (line & 1);
                want.push_back(px(f, 0, 0, reversed ? 1 : 0, line));
                want.push_back(px(f, 0, 0, reversed ? 0 : 1, line));
            }
            want.push_back(at(f, 0, 0));
            want.push_back(at(f, 0, 1));
        }
        EXPECT_EQ(buildExportBytes(*doc, o, 0), want) << "zigzag " << zigzag;
        EXPECT_EQ(want.size(), 36u);
    }
}

// One masked cell; without attribute-mask bytes only the graphic plane has
// its attribute, with them the mask gets the mask byte.
TEST(ExportLayout, MaskedCellWithAndWithoutAttributeMask) {
    auto doc = makeTagged(8, 8, 1, true);
    struct Case {
        int maskFirst, attrMask;
        Bytes want;
    };
    const Bytes graphic = cellLines(0, 0, 0, 0), mask = cellLines(0, 1, 0, 0);
    const Bytes attribute{at(0, 0, 0)};
    const Case cases[] = {
        {0, 0, graphic + attribute + mask},
        {1, 0, mask + graphic + attribute},
        {0, 1, graphic + attribute + mask + Bytes{63}},
        {1, 1, mask + Bytes{63} + graphic + attribute},
    };
    for (const Case& c : cases) {
        OutputOptions o = opts({0, 1, 2, 3, 4}, 0, 0);
        o.MaskFirst = c.maskFirst;
        o.AttrMask = c.attrMask;
        EXPECT_EQ(buildExportBytes(*doc, o, 63), c.want)
            << "MaskFirst " << c.maskFirst << " AttrMask " << c.attrMask;
    }
}

// Lines innermost, blocks of one cell; the mask cells come after both graphic
// cells and carry no attributes.
TEST(ExportLayout, CharacterBlocksWithMaskOutside) {
    auto doc = makeTagged(16, 8, 1, true);
    const Bytes want = cellLines(0, 0, 0, 0) + Bytes{at(0, 0, 0)} + cellLines(0, 0, 0, 1) +
                       Bytes{at(0, 0, 1)} + cellLines(0, 1, 0, 0) + cellLines(0, 1, 0, 1);
    EXPECT_EQ(buildExportBytes(*doc, opts({1, 0, 2, 3, 4}, 0, 1), 0), want);
}

// The plane key innermost lies inside the block.
TEST(ExportLayout, CharacterBlocksWithMaskInside) {
    auto doc = makeTagged(16, 8, 1, true);
    Bytes want;
    for (int col = 0; col < 2; ++col) {
        for (int line = 0; line < 8; ++line) {
            want.push_back(px(0, 0, 0, col, line));
            want.push_back(px(0, 1, 0, col, line));
        }
        want.push_back(at(0, 0, col));
    }
    EXPECT_EQ(buildExportBytes(*doc, opts({3, 1, 0, 2, 4}, 0, 1), 0), want);
}

// Column blocks of a 2x2-cell graphic.
TEST(ExportLayout, ColumnBlocks) {
    auto doc = makeTagged(16, 16, 1, false);
    const Bytes want = cellLines(0, 0, 0, 0) + cellLines(0, 0, 1, 0) +
                       Bytes{at(0, 0, 0), at(0, 1, 0)} + cellLines(0, 0, 0, 1) +
                       cellLines(0, 0, 1, 1) + Bytes{at(0, 0, 1), at(0, 1, 1)};
    EXPECT_EQ(buildExportBytes(*doc, opts({1, 2, 0, 3, 4}, 0, 2), 0), want);
}

TEST(ExportLayout, SpriteInterleaveAndFramesBlocks) {
    auto doc = makeTagged(16, 8, 2, false);
    // Sprite with attributes first: every attribute, then every pixel byte.
    const Bytes pixels = buildExportBytes(*doc, opts({0, 1, 2, 3, 4}, 2, 0), 0);
    const Bytes attributes = buildExportBytes(*doc, opts({0, 1, 2, 3, 4}, 3, 0), 0);
    EXPECT_EQ(buildExportBytes(*doc, opts({0, 1, 2, 3, 4}, 1, 5), 0), attributes + pixels);
    // Frames with the frame key outermost is also one block.
    EXPECT_EQ(buildExportBytes(*doc, opts({0, 1, 2, 3, 4}, 0, 4), 0), pixels + attributes);
    // Frames nested right outside the lines: each cell in frame 1 then frame
    // 2, followed by that cell's attribute in frame 1 and frame 2.
    Bytes want;
    for (int col = 0; col < 2; ++col)
        want = want + cellLines(0, 0, 0, col) + cellLines(1, 0, 0, col) +
               Bytes{at(0, 0, col), at(1, 0, col)};
    EXPECT_EQ(buildExportBytes(*doc, opts({1, 4, 0, 2, 3}, 0, 4), 0), want);
}

TEST(ExportLayout, PlainBitmapOrderAndZigzagLimits) {
    auto doc = makeTagged(16, 16, 1, false);
    // Pixels only, default order: the screen line by line.
    Bytes want;
    for (int row = 0; row < 2; ++row)
        for (int line = 0; line < 8; ++line)
            for (int col = 0; col < 2; ++col) want.push_back(px(0, 0, row, col, line));
    EXPECT_EQ(buildExportBytes(*doc, opts({0, 1, 2, 3, 4}, 2, 0), 0), want);

    // Zigzag does nothing when the lines nest inside the columns, nor to attributes.
    for (auto priorities : {std::array<int, 5>{1, 0, 2, 3, 4}, std::array<int, 5>{0, 1, 2, 3, 4}}) {
        OutputOptions plain = opts(priorities, 3, 0), zig = plain;
        zig.ZigZag = 1;
        EXPECT_EQ(buildExportBytes(*doc, zig, 0), buildExportBytes(*doc, plain, 0));
    }
    OutputOptions plain = opts({1, 0, 2, 3, 4}, 0, 1), zig = plain;
    zig.ZigZag = 1;
    EXPECT_EQ(buildExportBytes(*doc, zig, 0), buildExportBytes(*doc, plain, 0));
}

// Stream lengths: pixels 8 x N x F x planes; attributes N x F, doubled only
// by attribute-mask bytes on a masked graphic. Mask options mean nothing
// while the graphic does not use its (kept) masks.
TEST(ExportLayout, StreamLengths) {
    struct Case {
        int layerCount, attrMask;
        size_t pixels, attributes;
    };
    // 24x16: N = 6 cells, F = 2 frames.
    const Case cases[] = {
        {1, 0, 96, 12},
        {1, 1, 96, 12},
        {2, 0, 192, 12},
        {2, 1, 192, 24},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("layerCount " + std::to_string(c.layerCount) + " AttrMask " +
                     std::to_string(c.attrMask));
        Document sized(24, 16, true, 1);
        sized.firstFrame->next = makeLayer(24, 16);
        sized.firstFrame->next->mask = makeLayer(24, 16);
        sized.frameCount = 2;
        sized.layerCount = c.layerCount;
        for (int maskFirst : {0, 1}) {
            OutputOptions o = opts({0, 1, 2, 3, 4}, 2, 0);
            o.AttrMask = c.attrMask;
            o.MaskFirst = maskFirst;
            EXPECT_EQ(buildExportBytes(sized, o, 7).size(), c.pixels);
            o.SaveAttrOption = 3;
            EXPECT_EQ(buildExportBytes(sized, o, 7).size(), c.attributes);
            for (int interleave : {0, 1, 2, 4, 5}) {
                o.SaveAttrOption = 0;
                o.Interleave = interleave;
                EXPECT_EQ(buildExportBytes(sized, o, 7).size(), c.pixels + c.attributes);
            }
        }
    }
    // Without a mask in use, MaskFirst and AttrMask change nothing.
    auto doc = makeTagged(16, 8, 2, true);
    doc->layerCount = 1;
    OutputOptions plain = opts({0, 1, 2, 3, 4}, 0, 0), masked = plain;
    masked.MaskFirst = 1;
    masked.AttrMask = 1;
    EXPECT_EQ(buildExportBytes(*doc, masked, 99), buildExportBytes(*doc, plain, 99));
    EXPECT_EQ(buildExportBytes(*doc, plain, 99).size(), 36u);
}

// A frame count larger than the chain exports only the frames that exist; a
// damaged sort order falls back to the default one.
TEST(ExportLayout, NeverWalksPastTheChain) {
    auto doc = makeTagged(16, 8, 2, false);
    doc->frameCount = 5;
    EXPECT_EQ(buildExportBytes(*doc, opts({0, 1, 2, 3, 4}, 0, 0), 0).size(), 36u);
    EXPECT_EQ(buildExportBytes(*doc, opts({0, 0, 2, 9, 4}, 0, 0), 0),
              buildExportBytes(*doc, opts({0, 1, 2, 3, 4}, 0, 0), 0));
}

// ---- The slow reference ----

// Every (x, l, y, p, f) tuple, sorted by its key values from the outermost
// level to the innermost; pixel bytes and attribute entries then come from
// the tuples, and blocks are the groups of tuples that agree on every key
// above the block's level.
Bytes referenceExport(const Document& doc, const OutputOptions& o, uint8_t maskByte) {
    std::vector<const Layer*> frames;
    for (const Layer* l = doc.firstFrame.get(); l; l = l->next.get()) frames.push_back(l);
    const int sizes[5] = {doc.firstFrame->widthChars, 8, doc.firstFrame->heightChars,
                          doc.layerCount, doc.frameCount};
    int level[5];
    for (int i = 0; i < 5; ++i) level[o.Priorities[i]] = i;
    using Tuple = std::array<int, 5>;
    auto outerFirst = [&](const Tuple& t) {
        Tuple k;
        for (int i = 0; i < 5; ++i) k[i] = t[o.Priorities[4 - i]];
        return k;
    };
    std::vector<Tuple> tuples;
    for (int x = 0; x < sizes[0]; ++x)
        for (int l = 0; l < 8; ++l)
            for (int y = 0; y < sizes[2]; ++y)
                for (int p = 0; p < sizes[3]; ++p)
                    for (int f = 0; f < sizes[4]; ++f) tuples.push_back({x, l, y, p, f});
    std::sort(tuples.begin(), tuples.end(),
              [&](const Tuple& a, const Tuple& b) { return outerFirst(a) < outerFirst(b); });

    int key = o.Interleave;
    if (key != 5 && level[key] < level[1]) key = 1;
    const int blockLevel = key == 5 ? 5 : level[key];
    auto blockOf = [&](const Tuple& t) {
        std::vector<int> id;
        for (int i = 4; i > blockLevel; --i) id.push_back(t[o.Priorities[i]]);
        return id;
    };
    const bool zigzag = o.ZigZag == 1 && level[0] < level[1];
    std::map<std::vector<int>, std::pair<Bytes, Bytes>> blocks;  // ordered like the enumeration
    Bytes pixels, attributes;
    for (const Tuple& t : tuples) {
        const auto [x, l, y, p, f] = t;
        const bool graphicPlane = doc.layerCount == 1 || p == o.MaskFirst;
        const Layer* plane = graphicPlane ? frames[f] : frames[f]->mask.get();
        const int column = zigzag && (l % 2 == 1) ? sizes[0] - 1 - x : x;
        const uint8_t pixel = plane->cell(column, y)[l];
        pixels.push_back(pixel);
        blocks[blockOf(t)].first.push_back(pixel);
        if (l != 0) continue;
        if (graphicPlane || o.AttrMask == 1) {
            const uint8_t attribute = graphicPlane ? frames[f]->cellAttribute(x, y) : maskByte;
            attributes.push_back(attribute);
            blocks[blockOf(t)].second.push_back(attribute);
        }
    }
    if (o.SaveAttrOption == 2) return pixels;
    if (o.SaveAttrOption == 3) return attributes;
    Bytes out;
    for (const auto& [id, block] : blocks)
        out = o.SaveAttrOption == 0 ? out + block.first + block.second
                                    : out + block.second + block.first;
    return out;
}

TEST(ExportLayout, MatchesSlowReferenceForRandomGraphicsAndOptions) {
    std::mt19937 random(20240611);
    auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    const int interleaves[] = {0, 1, 2, 4, 5};
    for (int round = 0; round < 1500; ++round) {
        const int w = 8 * (1 + pick(3)), h = 8 * (1 + pick(3)), frames = 1 + pick(3);
        const bool mask = pick(2);
        auto doc = makeBlankDocument(w, h, frames, mask);
        for (Layer* frame = doc->firstFrame.get(); frame; frame = frame->next.get()) {
            for (auto& b : frame->cells) b = static_cast<uint8_t>(random());
            if (mask)
                for (auto& b : frame->mask->cells) b = static_cast<uint8_t>(random());
        }
        OutputOptions o;
        std::iota(o.Priorities.begin(), o.Priorities.end(), 0);
        std::shuffle(o.Priorities.begin(), o.Priorities.end(), random);
        o.SaveAttrOption = pick(4);
        o.Interleave = interleaves[pick(5)];
        o.MaskFirst = pick(2);
        o.AttrMask = pick(2);
        o.ZigZag = pick(2);
        const uint8_t maskByte = static_cast<uint8_t>(random());

        const Bytes got = buildExportBytes(*doc, o, maskByte);
        const Bytes want = referenceExport(*doc, o, maskByte);
        ASSERT_EQ(got, want) << "round " << round << ": " << w << "x" << h << " frames " << frames
                             << " mask " << mask << " priorities " << o.Priorities[0]
                             << o.Priorities[1] << o.Priorities[2] << o.Priorities[3]
                             << o.Priorities[4] << " data " << o.SaveAttrOption << " interleave "
                             << o.Interleave << " MaskFirst " << o.MaskFirst << " AttrMask "
                             << o.AttrMask << " ZigZag " << o.ZigZag;
    }
}

TEST(ExportLayout, AttributeMaskByteAddsTheChosenFields) {
    OutputOptions o;
    EXPECT_EQ(attributeMaskByte(o), 0);
    o.AttrMaskInk = o.AttrMaskBright = 1;
    EXPECT_EQ(attributeMaskByte(o), 71);
    o.AttrMaskPaper = o.AttrMaskFlash = 1;
    EXPECT_EQ(attributeMaskByte(o), 255);
}

}  // namespace
