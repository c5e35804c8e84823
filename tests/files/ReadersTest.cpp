// Every reader against every sample: the native reader, the snapshot reader,
// and the loader, which picks one of them by the file's extension, each
// accepts a sample or refuses it with the user's message. Followed by what
// the loader says of files it cannot open at all.
#include <gtest/gtest.h>

#include <optional>

#include <filesystem>

#include "FileTestSupport.h"
#include "files/GraphicFiles.h"
#include "support/ScratchDir.h"

namespace {

using filetest::makePatterned;
using filetest::nativeHeader;
using filetest::readFile;
using filetest::writeFile;
using Bytes = std::vector<uint8_t>;

// What a reader makes of a sample: kAccepts, or the message that follows the
// path (every refusal says why).
const std::optional<std::string> kAccepts;
const std::string kInvalidVersion = " has an invalid version!";
const std::string kNotAScreen = " is an invalid screen file!\n\nPerhaps a Windows screensaver?";
const std::string kEmpty = " is an invalid file: it is empty";
const std::string kNotTlm = " is an invalid file: not a Tilmora graphic";
std::string invalidBecause(const std::string& reason) { return " is an invalid file: " + reason; }
std::string truncatedAt(size_t byte) {
    return invalidBecause("truncated at byte " + std::to_string(byte));
}

struct Sample {
    std::string what;
    Bytes bytes;
    std::optional<std::string> native;  // readNative, and loadGraphic of a .tlm file
    std::optional<std::string> screen;  // readScreen, and loadGraphic of a .scr file
};

Bytes concat(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

Bytes firstBytes(const Bytes& bytes, size_t n) { return Bytes(bytes.begin(), bytes.begin() + n); }

// A native header followed by enough zeros for whatever it announces.
Bytes paddedHeader(uint8_t versionHigh, uint8_t version, int layers, int lastFrame, int w, int h) {
    return concat(nativeHeader(versionHigh, version, layers, lastFrame, w, h), Bytes(40000, 0));
}

std::vector<Sample> samples() {
    const Bytes ship = readFile(filetest::shipFixturePath());
    EXPECT_EQ(ship.size(), 14u + 2 * 4 * 17);  // 16 x 16, two masked frames
    const Bytes screen = writeScreen(*makePatterned(256, 192, 1, false));
    Bytes badSignature = paddedHeader(0, 8, 1, 0, 8, 8);
    badSignature[2] = 'M';
    Bytes badByte3 = paddedHeader(0, 8, 1, 0, 8, 8);
    badByte3[3] = 1;

    return {
        // The checked-in native file, whole, cut short and lengthened. Up to
        // a whole screen, the snapshot reader takes any file as a screen cut
        // short.
        {"ship.TLM", ship, kAccepts, kAccepts},
        {"ship.TLM and one byte more", concat(ship, {0x55}), kAccepts, kAccepts},
        {"ship.TLM less its last byte", firstBytes(ship, ship.size() - 1), truncatedAt(149), kAccepts},
        {"ship.TLM, one frame of two", firstBytes(ship, 14 + 68), truncatedAt(82), kAccepts},
        {"ship.TLM, header only", firstBytes(ship, 14), truncatedAt(14), kAccepts},
        {"ship.TLM, 13 bytes", firstBytes(ship, 13), truncatedAt(13), kAccepts},
        {"ship.TLM, 3 bytes", firstBytes(ship, 3), truncatedAt(3), kAccepts},
        {"empty file", {}, kEmpty, kEmpty},

        // Snapshots: whole, partial, and files longer than a screen.
        {"screen", screen, kNotTlm, kAccepts},
        {"first third of a screen", firstBytes(screen, 2048), kNotTlm, kAccepts},
        {"6913 zeros", Bytes(6913, 0), kNotTlm, kNotAScreen},
        {"20000 zeros", Bytes(20000, 0), kNotTlm, kNotAScreen},
        {"40000 zeros", Bytes(40000, 0), kNotTlm, kNotAScreen},

        // The native reader looks at no more than 45000 bytes: six full
        // frames fit, seven (48398 bytes) do not.
        {"six full-screen frames", writeNative(*makePatterned(256, 192, 6, false)), kAccepts,
         kNotAScreen},
        {"seven full-screen frames", writeNative(*makePatterned(256, 192, 7, false)),
         invalidBecause("48398 bytes is beyond the 45000-byte limit"),
         kNotAScreen},

        // Native headers: signature, version and ranges.
        {"version 8", paddedHeader(0, 8, 1, 0, 8, 8), kAccepts, kNotAScreen},
        {"version 6", paddedHeader(0, 6, 2, 3, 16, 8), kAccepts, kNotAScreen},
        {"version 0", paddedHeader(0, 0, 1, 0, 16, 8), kAccepts, kNotAScreen},
        {"full size", paddedHeader(0, 8, 2, 2, 256, 192), kAccepts, kNotAScreen},
        {"version 1 8", paddedHeader(1, 8, 1, 0, 8, 8), kInvalidVersion, kNotAScreen},
        {"version 0 7", paddedHeader(0, 7, 1, 0, 8, 8), kInvalidVersion, kNotAScreen},
        {"version 0 with mask", paddedHeader(0, 0, 2, 0, 8, 8),
         invalidBecause("a first-version file with a mask or frames"), kNotAScreen},
        {"version 0 with frames", paddedHeader(0, 0, 1, 1, 8, 8),
         invalidBecause("a first-version file with a mask or frames"), kNotAScreen},
        {"width 257", paddedHeader(0, 8, 1, 0, 257, 8),
         invalidBecause("257 \u00d7 8 pixels is beyond the 256 \u00d7 192 limit"), kNotAScreen},
        {"height 193", paddedHeader(0, 8, 1, 0, 8, 193),
         invalidBecause("8 \u00d7 193 pixels is beyond the 256 \u00d7 192 limit"), kNotAScreen},
        {"layer count 3", paddedHeader(0, 8, 3, 0, 8, 8),
         invalidBecause("3 layers (a graphic has 1, or 2 with a mask)"), kNotAScreen},
        {"33 frames", paddedHeader(0, 8, 1, 32, 8, 8),
         invalidBecause("33 frames is beyond the 32-frame limit"), kNotAScreen},
        {"width 0", paddedHeader(0, 8, 1, 0, 0, 8),
         invalidBecause("0 \u00d7 8 pixels is no graphic"), kNotAScreen},
        {"height 0", paddedHeader(0, 8, 1, 0, 8, 0),
         invalidBecause("8 \u00d7 0 pixels is no graphic"), kNotAScreen},
        {"bad signature", badSignature, kNotTlm, kNotAScreen},
        {"byte 3 not 0", badByte3, kNotTlm, kNotAScreen},
        {"layer count 0", paddedHeader(0, 8, 0, 0, 8, 8),
         invalidBecause("0 layers (a graphic has 1, or 2 with a mask)"), kNotAScreen},
    };
}

void expectOutcome(const LoadResult& r, const std::string& path,
                   const std::optional<std::string>& refusal, const char* reader) {
    if (!refusal) {
        EXPECT_TRUE(r.document) << reader << ": " << r.error;
        return;
    }
    EXPECT_FALSE(r.document) << reader;
    EXPECT_EQ(r.error, path + *refusal) << reader;
}

// The loader gives what the reader gives, named after the file.
void expectLoadedAsRead(const LoadResult& loaded, const LoadResult& read, const std::string& path,
                        const std::string& name) {
    if (!loaded.document || !read.document) return;
    filetest::expectSameGraphic(*read.document, *loaded.document);
    EXPECT_EQ(loaded.document->name, name);
    EXPECT_EQ(loaded.document->path, path);
    EXPECT_EQ(loaded.document->modified, 0);
}

TEST(FileReaders, EachAcceptsOrRefusesEverySample) {
    ScratchDir dir;
    const char* const nativeSpellings[] = {"tlm", "TLM", "Tlm"};
    const char* const screenSpellings[] = {"scr", "SCR", "sCr"};
    int index = 0;
    for (const Sample& s : samples()) {
        SCOPED_TRACE(s.what + " (" + std::to_string(s.bytes.size()) + " bytes)");
        const std::string name = "s" + std::to_string(index);
        const std::string native = dir.path(name + "." + nativeSpellings[index % 3]);
        const std::string screen = dir.path(name + "." + screenSpellings[index % 3]);
        writeFile(native, s.bytes);
        writeFile(screen, s.bytes);
        ++index;

        const LoadResult readAsNative = readNative(native, s.bytes);
        expectOutcome(readAsNative, native, s.native, "readNative");
        const LoadResult loadedAsNative = loadGraphic(native);
        expectOutcome(loadedAsNative, native, s.native, "loadGraphic");
        expectLoadedAsRead(loadedAsNative, readAsNative, native, name);

        const LoadResult readAsScreen = readScreen(screen, s.bytes);
        expectOutcome(readAsScreen, screen, s.screen, "readScreen");
        const LoadResult loadedAsScreen = loadGraphic(screen);
        expectOutcome(loadedAsScreen, screen, s.screen, "loadGraphic");
        expectLoadedAsRead(loadedAsScreen, readAsScreen, screen, name);
    }
}

TEST(LoadGraphic, ReportsWhatCannotBeOpened) {
    ScratchDir tmp;
    writeFile(tmp.path("notes.txt"), {1, 2, 3});
    writeFile(tmp.path("picture.png"), {1, 2, 3});
    std::filesystem::create_directory(tmp.path("folder.tlm"));
    struct Case {
        std::string path;
        std::string suffix;
    };
    const Case cases[] = {
        {tmp.path("missing.tlm"), " doesn't exist!"},
        {tmp.path("missing.xyz"), " doesn't exist!"},
        {tmp.path("folder.tlm"), " doesn't exist!"},
        {tmp.path("notes.txt"), " is an invalid file: not a Tilmora graphic"},
        {tmp.path("picture.png"), " is an invalid file!"},
    };
    for (const Case& c : cases) {
        LoadResult r = loadGraphic(c.path);
        EXPECT_FALSE(r.document) << c.path;
        EXPECT_EQ(r.error, c.path + c.suffix);
    }
    EXPECT_STREQ(kFileWarningCaption, "Warning!");
}

}  // namespace
