// The native graphic file: exact byte layouts, and reading back what was
// written. What the reader accepts and refuses is in ReadersTest.cpp.
#include <gtest/gtest.h>

#include "FileTestSupport.h"
#include "files/NativeFormat.h"

namespace {

using filetest::expectSameGraphic;
using filetest::makePatterned;
using filetest::nativeHeader;

// Blank cells: eight 0 bytes and attribute 56 each.
std::vector<uint8_t> blankCells(int count) {
    std::vector<uint8_t> out;
    for (int i = 0; i < count; ++i) {
        out.insert(out.end(), 8, 0);
        out.push_back(56);
    }
    return out;
}

// The 50 bytes are a 14-byte header plus four 8x8 cells of 9 bytes each, 8 pixel rows and then the
// attribute: 14 + 4 * 9.
TEST(NativeWriter, SingleFrameWithoutMaskIs50Bytes) {
    Document doc(16, 16, false, 1);
    doc.firstFrame->setPixel(0, 0, 1);    // cell 0, row 0, bit 7
    doc.firstFrame->setPixel(9, 3, 1);    // cell 1, row 3, bit 6
    doc.firstFrame->setPixel(15, 15, 1);  // cell 3, row 7, bit 0
    doc.firstFrame->cellAttribute(1, 1) = 0xC5;

    // Byte 6 holds the layer count and byte 8 the frame count minus one; width and height follow
    // from bytes 10 and 12, low byte first.
    std::vector<uint8_t> want = {'T', 'l', 'm', 0, 0, 8, 1, 0, 0, 0, 16, 0, 16, 0};
    const std::vector<uint8_t> cells = blankCells(4);
    want.insert(want.end(), cells.begin(), cells.end());
    want[14 + 0] = 0x80;
    // A pixel lands at 14 + cell * 9 + row, leftmost column in bit 7: (9, 3) is column 1 of cell
    // 1, so bit 6 of byte 26.
    want[14 + 9 + 3] = 0x40;
    want[14 + 27 + 7] = 0x01;
    want[14 + 27 + 8] = 0xC5;

    EXPECT_EQ(writeNative(doc), want);
}

// Each frame takes 4 * 9 bytes of cells and 4 * 8 of mask rows, 68 together, and 14 + 3 * 68 =
// 218.
TEST(NativeWriter, ThreeMaskedFramesAre218BytesOfCellsThenMaskRows) {
    auto doc = makePatterned(16, 16, 3, true);
    // Mask attributes are not part of the file.
    for (Layer* f = doc->firstFrame.get(); f; f = f->next.get())
        f->mask->cellAttribute(0, 0) = 0xAA;

    const std::vector<uint8_t> bytes = writeNative(*doc);
    ASSERT_EQ(bytes.size(), 218u);
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.begin() + 14),
              nativeHeader(0, 8, 2, 2, 16, 16));

    const Layer* frame = doc->firstFrame.get();
    for (int f = 0; f < 3; ++f, frame = frame->next.get()) {
        const size_t block = 14 + f * 68;
        EXPECT_TRUE(std::equal(frame->cells.begin(), frame->cells.end(), bytes.begin() + block))
            << "cells of frame " << f + 1;
        // In memory a mask cell also takes 9 bytes, in the file only 8, hence the two strides. The
        // 0xAA set above would shift or spoil these rows if it were written.
        for (int cell = 0; cell < 4; ++cell)
            for (int row = 0; row < 8; ++row)
                EXPECT_EQ(bytes[block + 36 + cell * 8 + row], frame->mask->cells[cell * 9 + row])
                    << "frame " << f + 1 << " mask cell " << cell << " row " << row;
    }
}

TEST(NativeWriter, KeepsBitsBeyondTheEdgeOfA20x10Graphic) {
    Document doc(20, 10, false, 1);
    // Sizes round up to whole cells: 20x10 needs 3 columns and 2 lines of them, so pixels up to
    // (23, 15) have storage.
    ASSERT_EQ(doc.firstFrame->cellCount(), 6);
    doc.firstFrame->setPixel(23, 0, 1);  // column 23 lies beyond width 20, in cell 2
    doc.firstFrame->setPixel(0, 15, 1);  // line 15 lies beyond height 10, in cell 3

    const std::vector<uint8_t> bytes = writeNative(doc);
    std::vector<uint8_t> want = nativeHeader(0, 8, 1, 0, 20, 10);
    const std::vector<uint8_t> cells = blankCells(6);
    want.insert(want.end(), cells.begin(), cells.end());
    want[14 + 2 * 9 + 0] = 0x01;
    want[14 + 3 * 9 + 7] = 0x80;
    EXPECT_EQ(bytes, want);

    // The way back matters too: a reader that trimmed to 20x10 would lose both pixels.
    LoadResult back = readNative("/x/edge.tlm", bytes);
    ASSERT_TRUE(back.document) << back.error;
    EXPECT_EQ(back.document->firstFrame->pixel(23, 0), 1);
    EXPECT_EQ(back.document->firstFrame->pixel(0, 15), 1);
}

TEST(NativeWriter, LeavesOutMasksOfAnUnmaskedGraphic) {
    auto doc = makePatterned(16, 16, 2, true);
    doc->layerCount = 1;  // mask switched off: the planes stay on the frames
    const std::vector<uint8_t> bytes = writeNative(*doc);
    // The layer count decides, not the mask pointers: two frames of four 9-byte cells and no mask
    // rows.
    EXPECT_EQ(bytes.size(), 14u + 2 * 4 * 9);
    EXPECT_EQ(bytes[6], 1);
}

TEST(NativeWriter, WritesOnlyTheFramesTheChainHas) {
    auto doc = makePatterned(8, 8, 2, false);
    // The count now claims more frames than are linked. The writer has to follow the chain, or the
    // header would promise blocks the file lacks.
    doc->frameCount = 5;
    const std::vector<uint8_t> bytes = writeNative(*doc);
    EXPECT_EQ(bytes.size(), 14u + 2 * 9);
    EXPECT_EQ(bytes[8], 1);  // frame count minus one, as written
    LoadResult back = readNative("/x/a.tlm", bytes);
    ASSERT_TRUE(back.document) << back.error;
    EXPECT_EQ(back.document->frameCount, 2);
}

TEST(NativeReader, ReadsWhatTheWriterWrote) {
    for (bool mask : {false, true}) {
        auto doc = makePatterned(24, 16, 4, mask);
        LoadResult back = readNative("/x/a.tlm", writeNative(*doc));
        ASSERT_TRUE(back.document) << back.error;
        expectSameGraphic(*doc, *back.document);
        EXPECT_EQ(back.document->firstFrame->planes, mask ? 2 : 1);
        // The last frame is numbered from 0 here, so four frames give 3.
        EXPECT_EQ(back.document->firstFrame->lastFrame, 3);
        if (mask) {
            // The file carries no mask attributes, so the reader fills them in with the blank one.
            EXPECT_EQ(back.document->firstFrame->mask->cellAttribute(0, 0), kBlankAttribute);
        }
    }
}

}  // namespace
