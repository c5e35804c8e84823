// Screen snapshots: screen order, partial screens and the writer. What the
// reader refuses is in ReadersTest.cpp.
#include <gtest/gtest.h>

#include <string>

#include "FileTestSupport.h"
#include "files/ScreenFormat.h"

namespace {

// Where screen line y of byte column c lies in a snapshot.
size_t lineOffset(int y, int c) { return 2048 * (y / 64) + 256 * (y % 8) + 32 * ((y / 8) % 8) + c; }

TEST(ScreenReader, PlacesBytesInScreenOrder) {
    struct Case {
        size_t offset;
        int x;
        int y;
    };
    const Case cases[] = {
        {0, 0, 0},
        {31, 248, 0},
        {32, 0, 8},     // row 0 of the cell in cell row 1
        {256, 0, 1},    // row 1 of the cell in cell row 0
        {2048, 0, 64},  // second third
        {4096 + 7 * 256 + 7 * 32 + 31, 248, 191},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> bytes(6912, 0);
        bytes[c.offset] = 0x80;
        LoadResult r = readScreen("s.scr", bytes);
        ASSERT_TRUE(r.document) << r.error;
        const Layer& frame = *r.document->firstFrame;
        int set = 0;
        for (int y = 0; y < 192; ++y)
            for (int x = 0; x < 256; ++x) set += frame.pixel(x, y);
        EXPECT_EQ(set, 1) << "offset " << c.offset;
        EXPECT_EQ(frame.pixel(c.x, c.y), 1) << "offset " << c.offset;
    }
}

TEST(ScreenReader, ReadsAttributesRowMajorAfterThePixels) {
    std::vector<uint8_t> bytes(6912, 0);
    bytes[6144] = 0x01;
    bytes[6144 + 33] = 0x02;
    bytes[6911] = 0xC7;
    LoadResult r = readScreen("s.scr", bytes);
    ASSERT_TRUE(r.document);
    EXPECT_EQ(r.document->firstFrame->cellAttribute(0, 0), 0x01);
    EXPECT_EQ(r.document->firstFrame->cellAttribute(1, 1), 0x02);
    EXPECT_EQ(r.document->firstFrame->cellAttribute(31, 23), 0xC7);
}

TEST(ScreenReader, ReadsPartialScreensAsFarAsTheyGo) {
    struct Case {
        size_t size;
        int thirds;
        int attributes;
    };
    const Case cases[] = {
        {2048, 1, 0},
        {2304, 1, 256},
        {4096, 2, 0},
        {4608, 2, 512},
        {6144, 3, 0},
        {6912, 3, 768},
        // Sizes outside the table are whole screens cut short: the rest stays
        // blank. (An empty file holds nothing of a screen: it is refused.)
        {1000, 3, 768},
        {3000, 3, 768},
        {6500, 3, 768},
        {6911, 3, 768},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> bytes(c.size);
        for (size_t i = 0; i < c.size; ++i) bytes[i] = i < 2048u * c.thirds ? 0xA5 : 0x47;
        LoadResult r = readScreen("p.scr", bytes);
        ASSERT_TRUE(r.document) << c.size;
        const Layer& frame = *r.document->firstFrame;
        ASSERT_EQ(frame.width, 256);
        ASSERT_EQ(frame.height, 192);
        int wrong = 0;
        for (int y = 0; y < 192; ++y)
            for (int c32 = 0; c32 < 32; ++c32) {
                const bool read = y < 64 * c.thirds && lineOffset(y, c32) < c.size;
                const uint8_t got = frame.cell(c32, y / 8)[y % 8];
                wrong += got != (read ? 0xA5 : 0);
            }
        const size_t attributesAt = 2048 * c.thirds;
        for (int i = 0; i < 768; ++i) {
            const bool read = i < c.attributes && attributesAt + i < c.size;
            wrong += frame.cellAttribute(i % 32, i / 32) != (read ? 0x47 : 56);
        }
        EXPECT_EQ(wrong, 0) << c.size << " bytes";
        EXPECT_EQ(r.document->layerCount, 1);
        EXPECT_EQ(r.document->frameCount, 1);
        // Only a size outside the table tells the user the screen was cut short.
        const bool cutShort = c.attributes == 768 && c.size != 6912;
        EXPECT_EQ(r.notice, cutShort ? "p.scr holds " + std::to_string(c.size) +
                                           " bytes, not the 6912 of a screen: the rest of the "
                                           "screen is left blank."
                                     : "")
            << c.size;
    }
}

TEST(ScreenWriter, WritesFrameOneOnlyInScreenOrder) {
    auto doc = filetest::makePatterned(256, 192, 3, true);
    const std::vector<uint8_t> bytes = writeScreen(*doc);
    ASSERT_EQ(bytes.size(), 6912u);
    const Layer& frame = *doc->firstFrame;
    int wrong = 0;
    for (int y = 0; y < 192; ++y)
        for (int c = 0; c < 32; ++c)
            wrong += bytes[lineOffset(y, c)] != frame.cell(c, y / 8)[y % 8];
    for (int i = 0; i < 768; ++i) wrong += bytes[6144 + i] != frame.cellAttribute(i % 32, i / 32);
    EXPECT_EQ(wrong, 0);
}

}  // namespace
