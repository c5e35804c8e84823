// The sizes picture headers declare, read without decoding, for each import
// format; and nothing for what is no picture or is cut short.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "files/PictureHeader.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Taking ints lets character literals and values above 127 stand in one list without narrowing
// errors.
Bytes bytes(std::initializer_list<int> values) {
    Bytes out;
    for (int v : values) out.push_back(static_cast<uint8_t>(v));
    return out;
}

// A literal passed here ends at its first zero byte, so zeros in a header have to come from
// bytes() or zeros().
Bytes text(const std::string& s) { return Bytes(s.begin(), s.end()); }

// The left side is taken by value and extended, so a chain of parts builds up one file from left
// to right.
Bytes operator+(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

Bytes zeros(std::size_t n) { return Bytes(n, 0); }

TEST(PictureHeader, ReadsTheDeclaredSizeOfEachFormat) {
    struct Case {
        const char* what;
        Bytes file;
        long long width, height;
    };
    // Each file stops soon after its size fields, so a right answer also shows that no pixel data
    // is needed. The formats differ in byte order: 320 is 0x40, 0x01 in the GIF but 0x01, 0x40 in
    // the IFF. PCX stores inclusive corners, so its width is 265 - 10 + 1 = 256. The odd-length
    // ANNO chunk is followed by a pad byte that has to be skipped to reach BMHD.
    const Case cases[] = {
        {"png",
         bytes({0x89, 'P', 'N', 'G', 13, 10, 26, 10, 0, 0, 0, 13}) + text("IHDR") +
             bytes({0, 0, 0x01, 0x00, 0, 0x01, 0x86, 0xA0, 8, 2, 0, 0, 0}),
         256, 100000},
        {"gif", text("GIF89a") + bytes({0x40, 0x01, 0xC8, 0x00, 0, 0, 0}), 320, 200},
        {"bmp",
         text("BM") + zeros(12) + bytes({40, 0, 0, 0, 0x00, 0x05, 0, 0, 0x38, 0xFF, 0xFF, 0xFF}),
         1280, 200},  // a negative height: rows top down
        {"bmp core header", text("BM") + zeros(12) + bytes({12, 0, 0, 0, 0x20, 0, 0x10, 0}), 32,
         16},
        {"jpeg after an APP0 segment",
         bytes({0xFF, 0xD8, 0xFF, 0xE0, 0, 4, 0, 0, 0xFF, 0xC2, 0, 11, 8, 0x4E, 0x20, 0x00, 0x10}),
         16, 20000},
        {"pcx", bytes({0x0A, 5, 1, 8, 10, 0, 20, 0, 9, 1, 19, 1}), 256, 256},
        {"tiff little-endian",
         text("II*") +
             bytes({0,    8, 0, 0,    0,    2, 0, 0x00, 0x01, 3, 0, 1,    0,    0,    0,   0x00,
                    0x02, 0, 0, 0x01, 0x01, 4, 0, 1,    0,    0, 0, 0x00, 0x00, 0x01, 0x00}),
         512, 65536},
        {"tiff big-endian", text("MM") + bytes({0, 42, 0, 0, 0, 8,    0,    2,    0x01, 0x00, 0,
                                                3, 0,  0, 0, 1, 0x00, 0x30, 0,    0,    0x01, 0x01,
                                                0, 3,  0, 0, 0, 1,    0x00, 0x20, 0,    0}),
         48, 32},
        {"iff",
         text("FORM") + bytes({0, 0, 0, 40}) + text("ILBM") + text("ANNO") +
             bytes({0, 0, 0, 3, 'a', 'b', 'c', 0}) + text("BMHD") +
             bytes({0, 0, 0, 20, 0x01, 0x40, 0x00, 0xC8}),
         320, 200},
        {"xpm", text("/* XPM */\nstatic const char *x[] = {\n\"24 16 2 1\",\n"), 24, 16},
    };
    for (const Case& c : cases) {
        const auto size = declaredPictureSize(c.file.data(), c.file.size());
        // An assertion rather than an expectation, because the lines below dereference the result.
        ASSERT_TRUE(size) << c.what;
        EXPECT_EQ(size->width, c.width) << c.what;
        EXPECT_EQ(size->height, c.height) << c.what;
        // Cut before the size: nothing is claimed.
        for (std::size_t cut : {std::size_t{0}, std::size_t{3}, std::size_t{9}})
            if (cut < c.file.size() && c.file.size() > 20) {
                // Only the length shrinks; the bytes behind the cut are still there, so a reader
                // that ignored the length could still find a size. The GIF, JPEG and PCX samples,
                // 13, 17 and 12 bytes long, are passed over by the condition above.
                EXPECT_FALSE(declaredPictureSize(c.file.data(), cut)) << c.what << " cut " << cut;
            }
    }
}

TEST(PictureHeader, NothingForOtherFiles) {
    for (const Bytes& file :
         {text("hello, world"), Bytes{}, zeros(64), bytes({0xFF, 0xD8, 0xFF, 0xDA, 0, 2})}) {
        // The empty file may come with a null pointer and a length of 0. The last one starts like
        // a JPEG but reaches its scan marker before any frame header, so it has no size to give.
        EXPECT_FALSE(declaredPictureSize(file.data(), file.size()));
    }
}

// Whether a file that failed to decode was cut short: each format's own end.
TEST(PictureHeader, TellsAFileCutShort) {
    // A chunk is a 4-byte length, a type, the data and a 4-byte checksum. "CRC!" merely fills the
    // checksum's place, so a whole PNG must be recognised without verifying it.
    const Bytes png = text("\x89PNG\r\n\x1a\n") + Bytes{0, 0, 0, 2} + text("IDATxyCRC!") +
                      Bytes{0, 0, 0, 0} + text("IENDCRC!");
    // The end mark is the single byte 0x3B.
    const Bytes gif = text("GIF89a") + zeros(10) + Bytes{0x3B};
    // The end mark takes two bytes, so dropping one leaves a lone 0xFF that must not count as an
    // end.
    const Bytes jpeg = Bytes{0xFF, 0xD8} + zeros(10) + Bytes{0xFF, 0xD9};
    Bytes bmp = text("BM") + zeros(30);
    // This is the low byte of the size field and matches the 2 + 30 bytes built above; with one
    // byte removed, 31 fall short of 32.
    bmp[2] = 32;  // the file's size
    // Still inside the shortened file, so it is the declared size that gives the cut away.
    bmp[10] = 26;  // where its pixels start
    struct Case {
        const char* what;
        Bytes file;
        bool early;
    };
    // The PNG's end chunk is 4 + 8 = 12 bytes, the amount taken off in the second case. Its first
    // chunk spans bytes 8 to 21, so a cut at 20 falls within its checksum. Plain text has no
    // format whose end could be missing and so doesn't count as cut short.
    const Case cases[] = {
        {"a whole PNG", png, false},
        {"a PNG without its end chunk", Bytes(png.begin(), png.end() - 12), true},
        {"a PNG cut inside a chunk", Bytes(png.begin(), png.begin() + 20), true},
        {"a PNG of its signature only", Bytes(png.begin(), png.begin() + 8), true},
        {"a whole GIF", gif, false},
        {"a GIF without its trailer", Bytes(gif.begin(), gif.end() - 1), true},
        {"a whole JPEG", jpeg, false},
        {"a JPEG without its end", Bytes(jpeg.begin(), jpeg.end() - 1), true},
        {"a whole BMP", bmp, false},
        {"a BMP shorter than it says", Bytes(bmp.begin(), bmp.end() - 1), true},
        {"text", text("hello, world"), false},
    };
    for (const Case& c : cases) EXPECT_EQ(pictureEndsEarly(c.file.data(), c.file.size()), c.early) << c.what;
}

}  // namespace
