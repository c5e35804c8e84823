// Every reader against every sample: the native reader, the snapshot reader,
// and the loader, which picks one of them by the file's extension, each
// accepts a sample or refuses it with the user's message. Followed by what
// the loader says of files it cannot open at all.
#include <gtest/gtest.h>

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
const char* const kAccepts = nullptr;
const char* const kInvalid = " is an invalid file!";
const char* const kInvalidVersion = " has an invalid version!";
const char* const kNotAScreen = " is an invalid screen file!\n\nPerhaps a Windows screensaver?";

struct Sample {
    std::string what;
    Bytes bytes;
    const char* native;  // readNative, and loadGraphic of a .tlm file
    const char* screen;  // readScreen, and loadGraphic of a .scr file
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
        {"ship.TLM less its last byte", firstBytes(ship, ship.size() - 1), kInvalid, kAccepts},
        {"ship.TLM, one frame of two", firstBytes(ship, 14 + 68), kInvalid, kAccepts},
        {"ship.TLM, header only", firstBytes(ship, 14), kInvalid, kAccepts},
        {"ship.TLM, 13 bytes", firstBytes(ship, 13), kInvalid, kAccepts},
        {"ship.TLM, 3 bytes", firstBytes(ship, 3), kInvalid, kAccepts},
        {"empty file", {}, kInvalid, kAccepts},

        // Snapshots: whole, partial, and files longer than a screen.
        {"screen", screen, kInvalid, kAccepts},
        {"first third of a screen", firstBytes(screen, 2048), kInvalid, kAccepts},
        {"6913 zeros", Bytes(6913, 0), kInvalid, kNotAScreen},
        {"20000 zeros", Bytes(20000, 0), kInvalid, kNotAScreen},
        {"40000 zeros", Bytes(40000, 0), kInvalid, kNotAScreen},

        // The native reader looks at no more than 45000 bytes: six full
        // frames fit, seven (48398 bytes) do not.
        {"six full-screen frames", writeNative(*makePatterned(256, 192, 6, false)), kAccepts,
         kNotAScreen},
        {"seven full-screen frames", writeNative(*makePatterned(256, 192, 7, false)), kInvalid,
         kNotAScreen},

        // Native headers: signature, version and ranges.
        {"version 8", paddedHeader(0, 8, 1, 0, 8, 8), kAccepts, kNotAScreen},
        {"version 6", paddedHeader(0, 6, 2, 3, 16, 8), kAccepts, kNotAScreen},
        {"version 0", paddedHeader(0, 0, 1, 0, 16, 8), kAccepts, kNotAScreen},
        {"full size", paddedHeader(0, 8, 2, 2, 256, 192), kAccepts, kNotAScreen},
        {"version 1 8", paddedHeader(1, 8, 1, 0, 8, 8), kInvalidVersion, kNotAScreen},
        {"version 0 7", paddedHeader(0, 7, 1, 0, 8, 8), kInvalidVersion, kNotAScreen},
        {"version 0 with mask", paddedHeader(0, 0, 2, 0, 8, 8), kInvalid, kNotAScreen},
        {"version 0 with frames", paddedHeader(0, 0, 1, 1, 8, 8), kInvalid, kNotAScreen},
        {"width 257", paddedHeader(0, 8, 1, 0, 257, 8), kInvalid, kNotAScreen},
        {"height 193", paddedHeader(0, 8, 1, 0, 8, 193), kInvalid, kNotAScreen},
        {"layer count 3", paddedHeader(0, 8, 3, 0, 8, 8), kInvalid, kNotAScreen},
        {"33 frames", paddedHeader(0, 8, 1, 32, 8, 8), kInvalid, kNotAScreen},
        {"width 0", paddedHeader(0, 8, 1, 0, 0, 8), kInvalid, kNotAScreen},
        {"height 0", paddedHeader(0, 8, 1, 0, 8, 0), kInvalid, kNotAScreen},
        {"bad signature", badSignature, kInvalid, kNotAScreen},
        {"byte 3 not 0", badByte3, kInvalid, kNotAScreen},
        {"layer count 0", paddedHeader(0, 8, 0, 0, 8, 8), kInvalid, kNotAScreen},
    };
}

void expectOutcome(const LoadResult& r, const std::string& path, const char* refusal,
                   const char* reader) {
    if (refusal == kAccepts) {
        EXPECT_TRUE(r.document) << reader << ": " << r.error;
        return;
    }
    EXPECT_FALSE(r.document) << reader;
    EXPECT_EQ(r.error, *refusal ? path + refusal : std::string()) << reader;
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
        {tmp.path("notes.txt"), " is an invalid file!"},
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
