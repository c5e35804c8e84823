// Packed files: a name ending ".zx0" is saved packed and opened unpacked, a
// damaged packed file ends in a message naming the fault and opens nothing,
// and a data export to such a name is packed and says what it saved.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "export/ExportData.h"
#include "files/GraphicFiles.h"
#include "pack/Zx0.h"
#include "support/EditorFixture.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Stream buffer iterators take the bytes raw, skipping no whitespace; a file that can't be opened
// gives an empty result, not an error.
Bytes fileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The stream is a temporary, so the file is closed and complete when the statement ends. Opening
// it truncates, which lets a test write one path again and again.
void writeBytes(const std::string& path, const Bytes& bytes) {
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
}

class PackedFiles : public EditorFixture {
protected:
    // gtest builds a new fixture object for each test, so no test shares this member with another.
    ScratchDir dir;

    // A screen with scattered pixels (packed, well over a thousand bytes).
    void drawScreen() {
        newGraphic(256, 192);
        unsigned seed = 12345;
        for (int i = 0; i < 3000; ++i) {
            // Unsigned overflow wraps, so the fixed seed gives the same picture on every run, and
            // with it the same packed size.
            seed = seed * 1103515245u + 12345u;
            // Both coordinates come from the higher bits, since the low bits of such a generator
            // repeat after short periods.
            plane().setPixel(static_cast<int>((seed >> 8) % 256),
                             static_cast<int>((seed >> 20) % 192), 1);
        }
        // One attribute differs from the rest, so a round trip that lost the colours would show.
        plane().cellAttribute(4, 5) = 0x45;
    }
};

TEST_F(PackedFiles, AScreenSavedPackedOpensAsItWas) {
    drawScreen();
    const Bytes screen = writeScreen(document());
    const std::string path = dir.path("title.scr.zx0");
    // The answer is queued before the command, which takes its path from there.
    ui.pathAnswers.push_back(path);
    e().command(cmd::Save);
    // The streamed text is evaluated only when the check fails, and then there is a message at
    // index 0.
    ASSERT_TRUE(ui.messages.empty()) << ui.messages[0].text;
    const Bytes packed = fileBytes(path);
    EXPECT_LT(packed.size(), screen.size());
    // Unpacking by hand proves that the file holds the plain screen bytes, without relying on the
    // loader tested below.
    EXPECT_EQ(zx0Unpack(packed, false).bytes, screen);

    const LoadResult opened = loadGraphic(path);
    ASSERT_TRUE(opened.document) << opened.error;
    // Both endings are dropped from the name, not just the last one.
    EXPECT_EQ(opened.document->name, "title");
    EXPECT_EQ(writeScreen(*opened.document), screen);

    // Packed backwards by another program, it opens too.
    const std::string back = dir.path("back.SCR.ZX0");
    // The loader isn't told the direction and has to find it out; the capital letters in the name
    // must not matter either.
    writeBytes(back, zx0Pack(screen, true).bytes);
    const LoadResult backOpened = loadGraphic(back);
    ASSERT_TRUE(backOpened.document) << backOpened.error;
    EXPECT_EQ(writeScreen(*backOpened.document), screen);
}

TEST_F(PackedFiles, AGraphicSavedPackedKeepsItsFramesAndTakesItsName) {
    newGraphic(16, 16);
    e().command(cmd::InsertNextFrame);
    // After the insert the current plane is the new frame, so this pixel belongs to frame 2, as
    // the last check confirms.
    plane().setPixel(3, 3, 1);
    const std::string path = dir.path("hero.tlm.zx0");
    ui.pathAnswers.push_back(path);
    e().command(cmd::Save);
    ASSERT_TRUE(ui.messages.empty()) << ui.messages[0].text;
    EXPECT_EQ(document().name, "hero");
    const LoadResult opened = loadGraphic(path);
    ASSERT_TRUE(opened.document) << opened.error;
    EXPECT_EQ(opened.document->frameCount, 2);
    EXPECT_EQ(opened.document->name, "hero");
    EXPECT_EQ(opened.document->frame(2)->pixel(3, 3), 1);
}

TEST_F(PackedFiles, DamagedPackedFilesEndInTheirMessageAndOpenNothing) {
    drawScreen();
    const Bytes good = zx0Pack(writeScreen(document()), false).bytes;
    // The truncated case copies the first 812 bytes, which would run past the end of a shorter
    // vector.
    ASSERT_GT(good.size(), 812u);
    // Taken before any load, so that each refused file can be shown to leave the number of open
    // graphics alone.
    const int graphics = st().documentCount;
    struct Damage {
        const char* what;
        Bytes bytes;
        std::string reason;
    };
    // A whole, valid stream plus one byte: the extra byte has index good.size(), the position the
    // message must name.
    Bytes trailing = good;
    trailing.push_back(0);
    const Damage cases[] = {
        {"truncated", Bytes(good.begin(), good.begin() + 812),
         "the packed data ends early at byte 812"},
        {"offset before the start",
         {0xF5, 0x41, 0xFD, 0x55, 0x58},
         "the copy at byte 2 reaches back 2 bytes, before the start of the output"},
        {"endless codes", Bytes(40, 0), "the length code at byte 4 is too long"},
        {"trailing bytes", trailing,
         "1 byte follows the end marker, from byte " + std::to_string(good.size())},
    };
    for (const Damage& d : cases) {
        SCOPED_TRACE(d.what);
        const std::string path = dir.path("title.scr.zx0");
        writeBytes(path, d.bytes);
        // Without this the messages of earlier cases would add up, and the count of exactly one
        // would fail from the second case on.
        ui.messages.clear();
        ui.pathAnswers.push_back(path);
        e().command(cmd::Load);
        ASSERT_EQ(ui.messages.size(), 1u);
        EXPECT_EQ(ui.messages[0].text, path + " is damaged: " + d.reason);
        EXPECT_EQ(st().documentCount, graphics);
    }
    // Well packed, but larger than a screen: the snapshot reader's own message.
    const std::string large = dir.path("large.scr.zx0");
    // A screen file has 6912 bytes, so 7000 unpack without fault but are 88 too many.
    writeBytes(large, zx0Pack(Bytes(7000, 7), false).bytes);
    const LoadResult notScreen = loadGraphic(large);
    EXPECT_FALSE(notScreen.document);
    // Searching backwards from position 0 can match only at the start, so this is a prefix test
    // and leaves the rest of the message open.
    EXPECT_EQ(notScreen.error.rfind(large + " is an invalid screen file!", 0), 0u)
        << notScreen.error;
}

TEST_F(PackedFiles, ExportToAPackedNameSaysWhatItSaved) {
    newGraphic(16, 16);
    plane().setPixel(1, 1, 1);
    const std::string path = dir.path("hero.bin.zx0");
    ui.pathAnswers.push_back(path);
    e().command(cmd::ExportData);
    ASSERT_TRUE(ui.messages.empty()) << ui.messages[0].text;
    // The expected bytes are planned from the same document and output settings the command used,
    // so the test holds whatever the default format is.
    const ExportPlan raw = planExport(document(), st().settings.output);
    const Bytes values = renderPlan(raw);
    const Bytes packed = fileBytes(path);
    EXPECT_EQ(zx0Unpack(packed, false).bytes, values);
    char ratio[16];
    // The ratio is packed size over raw size, so smaller is better: 20 bytes from 32 would read
    // 62.5.
    std::snprintf(ratio, sizeof ratio, "%.1f",
                  100.0 * static_cast<double>(packed.size()) / static_cast<double>(values.size()));
    // The three escaped bytes are a right arrow in UTF-8. The space after them also ends the last
    // escape, which would otherwise swallow a following hex digit.
    EXPECT_EQ(ui.status[0], "hero.bin.zx0: " + std::to_string(values.size()) + " \xE2\x86\x92 " +
                                std::to_string(packed.size()) + " bytes (" + ratio + " %)");
}

}  // namespace
