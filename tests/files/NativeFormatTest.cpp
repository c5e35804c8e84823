// The native graphic file: exact byte layouts, and what the reader accepts.
#include <gtest/gtest.h>

#include "FileTestSupport.h"
#include "files/GraphicFiles.h"

namespace {

using filetest::expectSameGraphic;
using filetest::makePatterned;

std::vector<uint8_t> header(uint8_t versionHigh, uint8_t version, int layers, int lastFrame, int w, int h) {
    return {'T', 'l', 'm', 0, versionHigh, version,
            uint8_t(layers), uint8_t(layers >> 8), uint8_t(lastFrame), uint8_t(lastFrame >> 8),
            uint8_t(w), uint8_t(w >> 8), uint8_t(h), uint8_t(h >> 8)};
}

// Blank cells: eight 0 bytes and attribute 56 each.
std::vector<uint8_t> blankCells(int count) {
    std::vector<uint8_t> out;
    for (int i = 0; i < count; ++i) {
        out.insert(out.end(), 8, 0);
        out.push_back(56);
    }
    return out;
}

TEST(NativeWriter, SingleFrameWithoutMaskIs50Bytes) {
    Document doc(16, 16, false, 1);
    doc.firstFrame->setPixel(0, 0, 1);   // cell 0, row 0, bit 7
    doc.firstFrame->setPixel(9, 3, 1);   // cell 1, row 3, bit 6
    doc.firstFrame->setPixel(15, 15, 1); // cell 3, row 7, bit 0
    doc.firstFrame->cellAttribute(1, 1) = 0xC5;

    std::vector<uint8_t> want = {'T', 'l', 'm', 0, 0, 8, 1, 0, 0, 0, 16, 0, 16, 0};
    const std::vector<uint8_t> cells = blankCells(4);
    want.insert(want.end(), cells.begin(), cells.end());
    want[14 + 0] = 0x80;
    want[14 + 9 + 3] = 0x40;
    want[14 + 27 + 7] = 0x01;
    want[14 + 27 + 8] = 0xC5;

    EXPECT_EQ(writeNative(doc), want);
}

TEST(NativeWriter, ThreeMaskedFramesAre218BytesOfCellsThenMaskRows) {
    auto doc = makePatterned(16, 16, 3, true);
    // Mask attributes are not part of the file.
    for (Layer* f = doc->firstFrame.get(); f; f = f->next.get()) f->mask->cellAttribute(0, 0) = 0xAA;

    const std::vector<uint8_t> bytes = writeNative(*doc);
    ASSERT_EQ(bytes.size(), 218u);
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.begin() + 14), header(0, 8, 2, 2, 16, 16));

    const Layer* frame = doc->firstFrame.get();
    for (int f = 0; f < 3; ++f, frame = frame->next.get()) {
        const size_t block = 14 + f * 68;
        EXPECT_TRUE(std::equal(frame->cells.begin(), frame->cells.end(), bytes.begin() + block))
            << "cells of frame " << f + 1;
        for (int cell = 0; cell < 4; ++cell)
            for (int row = 0; row < 8; ++row)
                EXPECT_EQ(bytes[block + 36 + cell * 8 + row], frame->mask->cells[cell * 9 + row])
                    << "frame " << f + 1 << " mask cell " << cell << " row " << row;
    }
}

TEST(NativeWriter, KeepsBitsBeyondTheEdgeOfA20x10Graphic) {
    Document doc(20, 10, false, 1);
    ASSERT_EQ(doc.firstFrame->cellCount(), 6);
    doc.firstFrame->setPixel(23, 0, 1);  // column 23 lies beyond width 20, in cell 2
    doc.firstFrame->setPixel(0, 15, 1);  // line 15 lies beyond height 10, in cell 3

    const std::vector<uint8_t> bytes = writeNative(doc);
    std::vector<uint8_t> want = header(0, 8, 1, 0, 20, 10);
    const std::vector<uint8_t> cells = blankCells(6);
    want.insert(want.end(), cells.begin(), cells.end());
    want[14 + 2 * 9 + 0] = 0x01;
    want[14 + 3 * 9 + 7] = 0x80;
    EXPECT_EQ(bytes, want);

    LoadResult back = readNative("/x/edge.tlm", bytes);
    ASSERT_TRUE(back.document) << back.error;
    EXPECT_EQ(back.document->firstFrame->pixel(23, 0), 1);
    EXPECT_EQ(back.document->firstFrame->pixel(0, 15), 1);
}

TEST(NativeWriter, LeavesOutMasksOfAnUnmaskedGraphic) {
    auto doc = makePatterned(16, 16, 2, true);
    doc->layerCount = 1;  // mask switched off: the planes stay on the frames
    const std::vector<uint8_t> bytes = writeNative(*doc);
    EXPECT_EQ(bytes.size(), 14u + 2 * 4 * 9);
    EXPECT_EQ(bytes[6], 1);
}

TEST(NativeWriter, WritesOnlyTheFramesTheChainHas) {
    auto doc = makePatterned(8, 8, 2, false);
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
        EXPECT_EQ(back.document->firstFrame->lastFrame, 3);
        if (mask) {
            EXPECT_EQ(back.document->firstFrame->mask->cellAttribute(0, 0), kBlankAttribute);
        }
    }
}

struct HeaderCase {
    const char* what;
    std::vector<uint8_t> head;
    const char* suffix;  // nullptr: loads; "": fails without a message
};

TEST(NativeReader, ChecksSignatureVersionAndRanges) {
    const char* ok = nullptr;
    const char* invalid = " is an invalid file!";
    const char* version = " has an invalid version!";
    std::vector<uint8_t> badSignature = header(0, 8, 1, 0, 8, 8);
    badSignature[2] = 'M';
    std::vector<uint8_t> badByte3 = header(0, 8, 1, 0, 8, 8);
    badByte3[3] = 1;
    const HeaderCase cases[] = {
        {"version 8", header(0, 8, 1, 0, 8, 8), ok},
        {"version 6", header(0, 6, 2, 3, 16, 8), ok},
        {"version 0", header(0, 0, 1, 0, 16, 8), ok},
        {"full size", header(0, 8, 2, 2, 256, 192), ok},
        {"version 1 8", header(1, 8, 1, 0, 8, 8), version},
        {"version 0 7", header(0, 7, 1, 0, 8, 8), version},
        {"version 0 with mask", header(0, 0, 2, 0, 8, 8), invalid},
        {"version 0 with frames", header(0, 0, 1, 1, 8, 8), invalid},
        {"width 257", header(0, 8, 1, 0, 257, 8), invalid},
        {"height 193", header(0, 8, 1, 0, 8, 193), invalid},
        {"layer count 3", header(0, 8, 3, 0, 8, 8), invalid},
        {"33 frames", header(0, 8, 1, 32, 8, 8), invalid},
        {"width 0", header(0, 8, 1, 0, 0, 8), invalid},
        {"height 0", header(0, 8, 1, 0, 8, 0), invalid},
        {"bad signature", badSignature, invalid},
        {"byte 3 not 0", badByte3, invalid},
        {"layer count 0", header(0, 8, 0, 0, 8, 8), ""},
    };
    for (const HeaderCase& c : cases) {
        std::vector<uint8_t> bytes = c.head;
        // Enough data for whatever the header announces, within reason.
        bytes.resize(bytes.size() + 40000, 0);
        LoadResult r = readNative("/gfx/t.tlm", bytes);
        if (!c.suffix) {
            EXPECT_TRUE(r.document) << c.what << ": " << r.error;
        } else {
            EXPECT_FALSE(r.document) << c.what;
            EXPECT_EQ(r.error, std::string(*c.suffix ? "/gfx/t.tlm" : "") + c.suffix) << c.what;
        }
    }
}

TEST(NativeReader, RefusesFilesShorterThanTheirHeaderAnnounces) {
    const std::vector<uint8_t> full = writeNative(*makePatterned(16, 16, 2, true));
    ASSERT_EQ(full.size(), 14u + 2 * 4 * 17);
    for (size_t size : {size_t(0), size_t(3), size_t(13), size_t(14), size_t(14 + 68), full.size() - 1}) {
        LoadResult r = readNative("s.tlm", std::vector<uint8_t>(full.begin(), full.begin() + size));
        EXPECT_FALSE(r.document) << size << " bytes";
        EXPECT_EQ(r.error, "s.tlm is an invalid file!") << size << " bytes";
    }
    std::vector<uint8_t> longer = full;
    longer.push_back(0x55);  // bytes past the last frame are ignored
    EXPECT_TRUE(readNative("s.tlm", longer).document);
}

TEST(NativeReader, LooksAtNoMoreThan45000Bytes) {
    // 7 full-screen frames take 48398 bytes: more than the reader takes in.
    const std::vector<uint8_t> big = writeNative(*makePatterned(256, 192, 7, false));
    ASSERT_EQ(big.size(), 48398u);
    EXPECT_EQ(readNative("big.tlm", big).error, "big.tlm is an invalid file!");
    const std::vector<uint8_t> six = writeNative(*makePatterned(256, 192, 6, false));
    EXPECT_TRUE(readNative("six.tlm", six).document);
}

}  // namespace
