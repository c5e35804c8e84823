// Loading and saving through files: the checked-in sample, extensions in
// any case, round trips, names, and saves that fail without harming the file
// already there. Which files each reader accepts is in ReadersTest.cpp.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <random>

#include "FileTestSupport.h"
#include "files/GraphicFiles.h"
#include "support/Pictures.h"
#include "support/ScratchDir.h"

namespace {

using filetest::expectSameGraphic;
using filetest::makePatterned;
using filetest::readFile;
using filetest::writeFile;

bool startsWith(const std::string& text, const std::string& head) {
    // A text shorter than head compares unequal, so it gives false without a length check.
    return text.compare(0, head.size(), head) == 0;
}

TEST(LoadGraphic, ReadsTheShipFixture) {
    // The same pictures make_ship.py wrote: '#' ink; the mask is the ink
    // grown by one pixel in the four directions.
    const std::vector<std::string> frames[2] = {
        {"................", ".......##.......", "......####......", "......#..#......",
         ".....######.....", ".....##..##.....", "....########....", "...##########...",
         "..############..", ".##.########.##.", "##...######...##", "#.....####.....#",
         "......#..#......", ".....##..##.....", "....#......#....", "................"},
        {"................", "................", ".......##.......", "......####......",
         "......#..#......", ".....######.....", ".....##..##.....", "....########....",
         "...##########...", "..############..", ".##.########.##.", "##...######...##",
         "#.....####.....#", "......#..#......", ".....##..##.....", "....#.#..#.#...."},
    };
    // One attribute per 8x8 cell, row by row: index 2 is column 0 of row 1, as cell % 2 and cell /
    // 2 work out below.
    const uint8_t attributes[2][4] = {{0x3A, 0x3A, 0x4E, 0x8E}, {0x31, 0x31, 0x4D, 0xCD}};

    const std::string path = filetest::shipFixturePath();
    LoadResult r = loadGraphic(path);
    ASSERT_TRUE(r.document) << r.error;
    const Document& doc = *r.document;
    EXPECT_EQ(doc.name, "ship");
    EXPECT_EQ(doc.path, path);
    EXPECT_EQ(doc.layerCount, 2);
    EXPECT_EQ(doc.frameCount, 2);
    EXPECT_EQ(doc.modified, 0);

    const Layer* frame = doc.firstFrame.get();
    // The frames form a linked list owned through next. The pointer is checked before use in each
    // round, and after two rounds it must be null, which the last check of the test confirms.
    for (int f = 0; f < 2; ++f, frame = frame->next.get()) {
        ASSERT_TRUE(frame && frame->mask);
        ASSERT_EQ(frame->width, 16);
        ASSERT_EQ(frame->height, 16);
        EXPECT_EQ(rowsOf(*frame), frames[f]) << "frame " << f + 1;
        std::vector<std::string> grown = frames[f];
        // Positions outside the 16x16 picture count as no ink, so growing the mask at an edge
        // reads no neighbour beyond the strings.
        auto ink = [&](int x, int y) {
            return x >= 0 && y >= 0 && x < 16 && y < 16 && frames[f][y][x] == '#';
        };
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) {
                const bool masked =
                    ink(x, y) || ink(x - 1, y) || ink(x + 1, y) || ink(x, y - 1) || ink(x, y + 1);
                grown[y][x] = masked ? '#' : '.';
            }
        EXPECT_EQ(rowsOf(*frame->mask), grown) << "mask " << f + 1;
        for (int cell = 0; cell < 4; ++cell) {
            EXPECT_EQ(frame->cellAttribute(cell % 2, cell / 2), attributes[f][cell]);
            EXPECT_EQ(frame->mask->cellAttribute(cell % 2, cell / 2), kBlankAttribute);
        }
    }
    EXPECT_FALSE(frame);
}

TEST(LoadGraphic, RecognisesExtensionsInAnyCase) {
    ScratchDir tmp;
    auto doc = makePatterned(16, 8, 2, false);
    auto screen = makePatterned(256, 192, 1, false);
    // The base names differ as well as the case, so the files stay apart even on a file system
    // that ignores case.
    for (const char* name : {"a.tlm", "b.TLM", "c.Tlm"}) {
        ASSERT_EQ(saveGraphic(*doc, tmp.path(name)), "");
        LoadResult r = loadGraphic(tmp.path(name));
        ASSERT_TRUE(r.document) << name << ": " << r.error;
        EXPECT_EQ(r.document->frameCount, 2) << name;
    }
    for (const char* name : {"d.scr", "e.SCR", "f.sCr"}) {
        ASSERT_EQ(saveGraphic(*screen, tmp.path(name)), "");
        // 6144 bytes of pixels (256 * 192 / 8) and 768 attributes. A native file of this size
        // would have 14 + 768 * 9 = 6926 bytes, so the length proves that saving, too, recognised
        // the extension in any case.
        EXPECT_EQ(readFile(tmp.path(name)).size(), 6912u) << name;
        LoadResult r = loadGraphic(tmp.path(name));
        ASSERT_TRUE(r.document) << name << ": " << r.error;
        EXPECT_EQ(r.document->firstFrame->cells, screen->firstFrame->cells) << name;
    }
}

TEST(SaveAndLoad, NativeRoundTripKeepsEverything) {
    struct Case {
        int w, h, frames;
        bool mask;
    };
    // 20x10 and 1x1 do not fill their last cells: 20x10 needs 3 x 2 cells, of which the right
    // column and the bottom row are only partly used.
    const Case cases[] = {
        {16, 16, 1, false}, {16, 16, 32, false}, {16, 16, 32, true},
        {20, 10, 3, true},  {1, 1, 1, false},    {256, 192, 3, true},
    };
    ScratchDir tmp;
    for (const Case& c : cases) {
        auto doc = makePatterned(c.w, c.h, c.frames, c.mask);
        doc->modified = 1;
        // The same path serves every case, so from the second case on each save also has to
        // replace a file, sometimes a longer one: the third case leaves 32 masked frames where the
        // fourth writes 3.
        const std::string path = tmp.path("round.tlm");
        ASSERT_EQ(saveGraphic(*doc, path), "");
        EXPECT_EQ(doc->name, "round");
        EXPECT_EQ(doc->modified, 0);
        EXPECT_EQ(doc->firstFrame->planes, c.mask ? 2 : 1);
        // lastFrame counts from 0, so 32 frames give 31.
        EXPECT_EQ(doc->firstFrame->lastFrame, c.frames - 1);

        LoadResult r = loadGraphic(path);
        ASSERT_TRUE(r.document) << c.w << "x" << c.h << " " << c.frames << ": " << r.error;
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << ", " << c.frames << " frames");
        expectSameGraphic(*doc, *r.document);
        EXPECT_EQ(r.document->name, "round");
        EXPECT_EQ(r.document->modified, 0);
    }
}

TEST(SaveAndLoad, ScreenRoundTripIsByteIdentical) {
    ScratchDir tmp;
    std::vector<uint8_t> bytes(6912);
    // The fixed seed gives the same bytes in every run, so a failure can be repeated. Random bytes
    // also cover attribute values that a drawn pattern might not contain.
    std::mt19937 random(7);
    for (uint8_t& b : bytes) b = static_cast<uint8_t>(random());
    writeFile(tmp.path("in.scr"), bytes);

    LoadResult r = loadGraphic(tmp.path("in.scr"));
    ASSERT_TRUE(r.document) << r.error;
    EXPECT_EQ(r.document->name, "in");
    ASSERT_EQ(saveGraphic(*r.document, tmp.path("out.SCR")), "");
    EXPECT_EQ(readFile(tmp.path("out.SCR")), bytes);
}

TEST(LoadGraphic, LoadsNoPictures) {
    // Only the editor draws frames, and only those it shows: a converter
    // pays nothing for pictures.
    ScratchDir tmp;
    writeFile(tmp.path("in.scr"), std::vector<uint8_t>(6912, 0x55));
    // The ship has masks and the screen is a single plain picture, so both kinds of file and the
    // mask branch below are covered.
    for (const std::string& path : {filetest::shipFixturePath(), tmp.path("in.scr")}) {
        SCOPED_TRACE(path);
        LoadResult loaded = loadGraphic(path);
        ASSERT_TRUE(loaded.document);
        for (Layer* f = loaded.document->firstFrame.get(); f; f = f->next.get()) {
            for (const auto& p : f->previews) EXPECT_FALSE(p);
            if (f->mask) {
                for (const auto& p : f->mask->previews) EXPECT_FALSE(p);
            }
        }
    }
}

TEST(SaveGraphic, ScreenKeepsTheNameNativeTakesTheFilesName) {
    ScratchDir tmp;
    auto doc = makePatterned(256, 192, 1, false);
    doc->name = "NEW01";
    doc->modified = 1;
    ASSERT_EQ(saveGraphic(*doc, tmp.path("snap.scr")), "");
    EXPECT_EQ(doc->name, "NEW01");
    EXPECT_EQ(doc->modified, 0);

    doc->modified = 1;
    // An extension other than .scr gets the native format, and the name is used as given, with no
    // .tlm added. The size is a header of 14 bytes plus 9 for each of the 32 * 24 cells: 8 pixel
    // lines and an attribute.
    ASSERT_EQ(saveGraphic(*doc, tmp.path("out.bin")), "");
    EXPECT_EQ(doc->name, "out");
    EXPECT_EQ(doc->modified, 0);
    EXPECT_EQ(readFile(tmp.path("out.bin")).size(), 14u + 768 * 9);
}

TEST(SaveGraphic, RefusesScreenSnapshotsOfOtherSizes) {
    ScratchDir tmp;
    // 256x191 and 255x192 still round up to 32 x 24 cells, as many as a full screen. They are
    // refused only if the size is compared in pixels, not in cells.
    for (auto size : {std::pair<int, int>{16, 16}, {256, 191}, {255, 192}}) {
        auto doc = makePatterned(size.first, size.second, 1, false);
        doc->modified = 1;
        const std::string path = tmp.path("small.scr");
        const std::string message = saveGraphic(*doc, path);
        EXPECT_TRUE(startsWith(message, path + " ")) << message;
        EXPECT_NE(message.find("256x192"), std::string::npos) << message;
        EXPECT_FALSE(std::filesystem::exists(path));
        EXPECT_EQ(doc->modified, 1);
        EXPECT_EQ(doc->name, "NEW01");
    }
    // Looks at the whole folder, so a leftover under another name would show up too.
    EXPECT_TRUE(tmp.entries().empty());
}

TEST(SaveGraphic, FailureChangesNothing) {
    ScratchDir tmp;
    std::filesystem::create_directory(tmp.path("folder.tlm"));
    writeFile(tmp.path("plain"), {1});
    const std::string cases[] = {
        tmp.path("folder.tlm"),  // the target is a folder
        tmp.path("folder.tlm/"),
        tmp.path("nowhere/ship.tlm"),  // its folder does not exist
        tmp.path("plain/ship.tlm"),    // its "folder" is a file
        tmp.path("plain/ship.scr"),
    };
    for (const std::string& path : cases) {
        // The full screen size lets the .scr case get past the size check and fail at the file
        // itself, like the others.
        auto doc = makePatterned(256, 192, 2, true);
        doc->modified = 1;
        // Wrong on purpose for a graphic with a mask, which has 2 planes after a successful save.
        // If a failing save filled in this field before writing, the 1 would be gone.
        doc->firstFrame->planes = 1;
        const std::string message = saveGraphic(*doc, path);
        EXPECT_TRUE(startsWith(message, path + " can't be saved: ")) << message;
        // The fixed words " can't be saved: " take 17 characters, so more than 20 means that a
        // reason of at least 4 characters follows.
        EXPECT_GT(message.size(), path.size() + 20) << "no reason given: " << message;
        EXPECT_EQ(doc->name, "NEW01") << path;
        EXPECT_EQ(doc->modified, 1) << path;
        EXPECT_EQ(doc->firstFrame->planes, 1) << path;
    }
    EXPECT_TRUE(std::filesystem::is_directory(tmp.path("folder.tlm")));
    EXPECT_TRUE(std::filesystem::is_empty(tmp.path("folder.tlm")));
    EXPECT_EQ(readFile(tmp.path("plain")), std::vector<uint8_t>{1});
    auto names = tmp.entries();
    // Sorted so that the comparison does not depend on the order in which entries() lists the
    // folder.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"folder.tlm", "plain"}));
}

TEST(SaveGraphic, AFailedWriteLeavesTheOldFileIntact) {
    ScratchDir tmp;
    const std::string path = tmp.path("ship.tlm");
    auto small = makePatterned(16, 16, 1, false);
    ASSERT_EQ(saveGraphic(*small, path), "");
    const std::vector<uint8_t> before = readFile(path);

    // One frame alone needs 768 * 9 = 6912 bytes, more than the 4096 allowed below, so the write
    // has to break off. The small graphic's 4 cells take only 14 + 4 * 9 = 50.
    auto big = makePatterned(256, 192, 3, true);
    big->modified = 1;
    std::string message;
    {
        // The limit lasts only for this block; the checks after it and the second save run without
        // it. If it could not be set, the save would succeed and the test would prove nothing,
        // hence the check of ok.
        filetest::FileSizeLimit limit(4096);
        ASSERT_TRUE(limit.ok);
        message = saveGraphic(*big, path);
    }
    EXPECT_TRUE(startsWith(message, path + " can't be saved: ")) << message;
    EXPECT_NE(message.find(std::strerror(EFBIG)), std::string::npos) << message;
    EXPECT_EQ(big->modified, 1);
    EXPECT_EQ(big->name, "NEW01");
    EXPECT_EQ(readFile(path), before);
    // A partly written temporary file left beside the target would appear here as a second entry.
    EXPECT_EQ(tmp.entries(), std::vector<std::string>{"ship.tlm"});

    // Once the limit is gone the same save succeeds and replaces the file.
    ASSERT_EQ(saveGraphic(*big, path), "");
    // Comparing every byte with writeNative also shows that nothing of the old, shorter file
    // remains.
    EXPECT_EQ(readFile(path), writeNative(*big));
}

}  // namespace
