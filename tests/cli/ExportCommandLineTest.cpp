// tilmora-export run as a process, as a build script runs it: every output
// kind gives the bytes the editor's own writers give, options are read and
// refused as documented, and a failed run leaves nothing behind.
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>

#include "../files/FileTestSupport.h"
#include "anim/SpriteSheet.h"
#include "canvas/Render.h"
#include "cli/ExportCommand.h"
#include "export/ExportData.h"
#include "export/ExportLayout.h"
#include "files/GraphicFiles.h"
#include "files/HelperSandbox.h"
#include "files/ProcessImageCodec.h"
#include "support/CustomPlan.h"
#include "support/ScratchDir.h"

namespace {

using filetest::readFile;
using filetest::writeFile;

// The status stays -1 unless the run ends with an ordinary exit. The tests read 0 as success, 1 as
// a run that failed and 2 as arguments that were refused, so -1 matches none of them.
struct ProgramRun {
    int status = -1;
    std::string out, err;
};

// Wraps a string so the shell takes it as one word. A quote inside closes the string, adds an
// escaped quote and opens it again: it's becomes 'it'\''s'. An empty string becomes '', which
// still reaches the program as an argument; the cases that pass an empty --name or --attr-mask
// rely on that.
std::string quoted(const std::string& s) {
    std::string q = "'";
    for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

std::string textOf(const std::string& path) {
    const auto bytes = readFile(path);
    return std::string(bytes.begin(), bytes.end());
}

// Runs tilmora-export with args, without a display.
ProgramRun run(const ScratchDir& dir, const std::vector<std::string>& args) {
    // The program path and the arguments are quoted one by one, so a value with a space such as
    // "hero sprite" arrives as a single argument.
    std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY " + quoted(TILMORA_EXPORT_PROGRAM);
    for (const std::string& a : args) command += " " + quoted(a);
    command += " >" + quoted(dir.path(".out")) + " 2>" + quoted(dir.path(".err"));
    ProgramRun r;
    const int raw = std::system(command.c_str());
    // std::system returns a wait status, not an exit code, so the code has to be taken out of it.
    // A shell ended by a signal has none and gives -1.
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    r.out = textOf(dir.path(".out"));
    r.err = textOf(dir.path(".err"));
    // The two captures sit in the caller's own folder and must go before returning: tests that
    // count the folder's entries expect to see nothing but what they or the program made.
    std::filesystem::remove(dir.path(".out"));
    std::filesystem::remove(dir.path(".err"));
    return r;
}

// Loads a new copy on each call, so a caller may change its document, as editorExport does with
// the name, without touching another's. EXPECT is used because ASSERT can't return from a function
// that gives a value; a failed load is therefore reported and a null pointer comes back.
std::unique_ptr<Document> ship() {
    LoadResult r = loadGraphic(filetest::shipFixturePath());
    EXPECT_TRUE(r.document) << r.error;
    return std::move(r.document);
}

// What the editor's Export Data writes to path for the ship.
std::vector<uint8_t> editorExport(const ScratchDir& dir, const std::string& name,
                                  const OutputOptions& options, const std::string& graphicName) {
    // The extension of the name given chooses the format, through exportFormatFor. The "editor-"
    // prefix keeps this file apart from the program's own output of the same name in the same
    // folder, and the file is removed once read so that it can't be counted as something the
    // program left.
    auto document = ship();
    document->name = graphicName;
    const std::string path = dir.path("editor-" + name);
    EXPECT_EQ(writeExport(customPlanOf(*document, options), path, exportFormatFor(path)), "");
    auto bytes = readFile(path);
    std::filesystem::remove(path);
    return bytes;
}

// Each case pairs command line flags with the OutputOptions they should amount to. The program
// runs with the flags, the library writes with the options, and the two files must be equal byte
// for byte. A new flag value needs its counterpart set in the options here, or the comparison
// means nothing.
TEST(ExportCommandLine, GivesTheEditorsBytesForEveryDataKindAndOption) {
    ScratchDir dir;
    // Pairs with the "every option" flags below: attr+gfx is SaveAttrOption 1, the digits 43210
    // become the list 4, 3, 2, 1, 0, character is Interleave 1 and tasm-hex is AsmType 6.
    OutputOptions everything;
    everything.SaveAttrOption = 1;
    everything.Priorities = {4, 3, 2, 1, 0};
    everything.Interleave = 1;
    everything.MaskFirst = 1;
    everything.ZigZag = 1;
    everything.Z88dksize = 1;
    everything.NoLabel = 1;
    everything.AsmType = 6;
    // Pairs with the second set of flags: gfx is SaveAttrOption 2, sprite is Interleave 5 and
    // tniasm is AsmType 3. The list "ink,bright" sets the general AttrMask switch as well as one
    // field for each word in it.
    OutputOptions masked;
    masked.SaveAttrOption = 2;
    masked.AttrMask = masked.AttrMaskInk = masked.AttrMaskBright = 1;
    masked.Interleave = 5;
    masked.AsmType = 3;
    struct Case {
        const char* what;
        std::vector<std::string> flags;
        OutputOptions options;
        std::string name;
    };
    // The values are given both as a separate argument and after an equals sign, so both ways of
    // writing an option are run.
    const Case cases[] = {
        {"defaults", {}, OutputOptions{}, "ship"},
        {"every option",
         {"--data", "attr+gfx", "--priorities", "43210", "--interleave", "character",
          "--mask-first", "--zigzag", "--z88dk", "--no-label", "--asm", "tasm-hex"},
         everything,
         "ship"},
        {"attribute mask, sprite interleave, a name",
         {"--data=gfx", "--attr-mask", "ink,bright", "--interleave=sprite", "--asm", "tniasm",
          "--name", "hero sprite"},
         masked,
         "hero sprite"},
    };
    for (const Case& c : cases) {
        // The upper-case name checks that the extension is recognised in either case. It goes to
        // editorExport unchanged, so both sides choose a format from the same spelling.
        for (const char* out : {"ship.asm", "ship.bin", "ship.c", "ship.h", "SHIP.ASM"}) {
            SCOPED_TRACE(std::string(c.what) + " -> " + out);
            std::vector<std::string> args = c.flags;
            args.push_back(filetest::shipFixturePath());
            args.push_back(dir.path(out));
            const ProgramRun r = run(dir, args);
            ASSERT_EQ(r.status, 0) << r.err;
            EXPECT_EQ(r.err, "");
            EXPECT_EQ(readFile(dir.path(out)), editorExport(dir, out, c.options, c.name));
            // Removing the output makes the next run create its own file; a leftover from an
            // earlier case could otherwise pass for a new result.
            std::filesystem::remove(dir.path(out));
        }
    }
}

TEST(ExportCommandLine, WritesGraphicsAndSnapshotsAsSaveDoes) {
    ScratchDir dir;
    // A screen of 256 x 192 takes 6144 bytes of pixels, 256 * 192 / 8, and 768 of attributes, one
    // for each of its 32 x 24 cells: 6912 in all. Random bytes make a moved or lost byte show up,
    // and the fixed seed gives the same screen on each run.
    std::vector<uint8_t> screen(6912);
    std::mt19937 random(5);
    for (uint8_t& b : screen) b = static_cast<uint8_t>(random());
    writeFile(dir.path("in.scr"), screen);

    ProgramRun r = run(dir, {dir.path("in.scr"), dir.path("copy.scr")});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(readFile(dir.path("copy.scr")), screen);

    r = run(dir, {filetest::shipFixturePath(), dir.path("ship.tlm")});
    ASSERT_EQ(r.status, 0) << r.err;
    // The expected bytes come from writeNative on a freshly loaded ship, so loading and saving
    // through the program must add nothing of its own to the file.
    EXPECT_EQ(readFile(dir.path("ship.tlm")), writeNative(*ship()));

    // A snapshot is 256 x 192: the ship is not, and nothing is written.
    r = run(dir, {filetest::shipFixturePath(), dir.path("ship.scr")});
    EXPECT_EQ(r.status, 1);
    // Calling rfind with position 0 tries a match at the very start and nowhere else, so a result
    // of 0 means "begins with". The same test is used for messages throughout these tests.
    EXPECT_EQ(r.err.rfind(dir.path("ship.scr"), 0), 0u) << r.err;
    EXPECT_FALSE(std::filesystem::exists(dir.path("ship.scr")));
}

TEST(ExportCommandLine, RefusesBadArgumentsWithUsage) {
    ScratchDir dir;
    const std::string in = filetest::shipFixturePath();
    const std::string out = dir.path("out.asm");
    // The priorities must be the digits 0 to 4, once each: 01233 repeats one, 0123 is too short
    // and 01235 goes out of range. In the case of --sheet followed directly by the two paths, the
    // option takes the input path as its value. With --data last, no value is left for it to take.
    const std::vector<std::vector<std::string>> cases = {
        {in},
        {in, out, dir.path("third.asm")},
        {"--bogus", in, out},
        {"--data", "pixels", in, out},
        {"--priorities", "01233", in, out},
        {"--priorities", "0123", in, out},
        {"--priorities", "01235", in, out},
        {"--interleave", "diagonal", in, out},
        {"--attr-mask", "ink,,paper", in, out},
        {"--attr-mask", "", in, out},
        {"--attr-mask", "ink,colour", in, out},
        {"--asm", "masm", in, out},
        {"--frame", "0", in, out},
        {"--frame", "x", in, out},
        {"--name", "", in, out},
        {"--zigzag=1", in, out},
        {in, out, "--data"},
        {"--info", in, out},
        {"--zoom", "5", in, out},
        {"--zoom", "0", in, out},
        {"--ticks", "0", in, out},
        {"--ticks", "251", in, out},
        {"--delay", "-20", in, out},
        {"--sheet", "x", in, out},
        {"--sheet", in, out},
        {"--gif", "--sheet", "2", in, out},
        {"--transparent=1", in, out},
        // Options that cannot apply to the output asked for.
        {"--sheet", "2", in, out},
        {"--transparent", in, out},
        {"--transparent", in, dir.path("out.tlm")},
        {"--transparent", "--frame", "2", in, dir.path("out.bmp")},
    };
    for (const auto& args : cases) {
        std::string line;
        for (const auto& a : args) line += a + " ";
        SCOPED_TRACE(line);
        const ProgramRun r = run(dir, args);
        // Status 2 sets a refused command line apart from a run that started and failed, which
        // gives 1.
        EXPECT_EQ(r.status, 2);
        EXPECT_NE(r.err.find("usage: tilmora-export"), std::string::npos) << r.err;
        EXPECT_FALSE(std::filesystem::exists(out));
    }
    // Looking at the whole folder also covers the cases whose output isn't out.asm, such as
    // third.asm, out.tlm and out.bmp, which the check inside the loop doesn't see.
    EXPECT_TRUE(dir.entries().empty());
    // The usage text alone would not tell why the options were refused, so one of the cases is run
    // again to check that the message opens with the reason.
    const ProgramRun sheet = run(dir, {"--sheet", "2", in, out});
    EXPECT_EQ(sheet.err.rfind("tilmora-export: --sheet writes a picture", 0), 0u) << sheet.err;
}

TEST(ExportCommandLine, FailuresSayWhatAndLeaveNothing) {
    ScratchDir dir;
    // These three entries are the ones counted at the end of the test. Adding another here means
    // changing that count too.
    writeFile(dir.path("junk.tlm"), {1, 2, 3});
    writeFile(dir.path("empty.scr"), {});
    std::filesystem::create_directories(dir.path("folder.asm"));
    // errStart is compared with the beginning of the error output. Some cases give just the path
    // there, which leaves the wording after it free.
    struct Case {
        const char* what;
        std::vector<std::string> args;
        std::string errStart;
    };
    const Case cases[] = {
        {"missing input",
         {dir.path("none.tlm"), dir.path("a.asm")},
         dir.path("none.tlm") + " doesn't exist!"},
        {"damaged input",
         {dir.path("junk.tlm"), dir.path("a.asm")},
         dir.path("junk.tlm") + " is an invalid file: not a Tilmora graphic"},
        {"empty screen", {dir.path("empty.scr"), dir.path("a.asm")},
         dir.path("empty.scr") + " is an invalid file: it is empty"},
        {"missing folder",
         {filetest::shipFixturePath(), dir.path("no/such/a.asm")},
         dir.path("no/such/a.asm")},
        {"output is a folder",
         {filetest::shipFixturePath(), dir.path("folder.asm")},
         dir.path("folder.asm")},
        {"appending into a missing folder",
         {"--append", filetest::shipFixturePath(), dir.path("no/such/a.c")},
         dir.path("no/such/a.c")},
        {"missing settings",
         {"--settings", dir.path("none.ini"), filetest::shipFixturePath(), dir.path("a.asm")},
         dir.path("none.ini")},
        {"a picture of a frame the graphic lacks",
         {"--frame", "9", filetest::shipFixturePath(), dir.path("a.png")},
         filetest::shipFixturePath() + " has 2 frames, not 9."},
        {"a picture into a missing folder",
         {filetest::shipFixturePath(), dir.path("no/such/a.png")},
         dir.path("no/such/a.png") + " can't be written"},
        {"an animation into a missing folder",
         {filetest::shipFixturePath(), dir.path("no/such/a.gif")},
         dir.path("no/such/a.gif") + " can't be written"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ProgramRun r = run(dir, c.args);
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.err.rfind(c.errStart, 0), 0u) << r.err;
        // Cases that fail on their input or settings name a.asm as output, so this shows they
        // stopped without creating it. Other output names are covered by the count after the loop.
        EXPECT_FALSE(std::filesystem::exists(dir.path("a.asm")));
    }
    // Only the three files made above are there: no temporary file was left.
    EXPECT_EQ(dir.entries().size(), 3u);
}

// The first run appends to a file that doesn't exist yet and must create it; the second must add
// to it and leave the first export as it was. The different names make the two halves differ, so
// their order is checked too.
TEST(ExportCommandLine, AppendAddsOneExportAfterAnother) {
    ScratchDir dir;
    const std::string out = dir.path("all.asm");
    ASSERT_EQ(run(dir, {"--append", filetest::shipFixturePath(), out}).status, 0);
    ASSERT_EQ(run(dir, {"--append", "--name", "second", filetest::shipFixturePath(), out}).status,
              0);
    // editorExport writes to a new file each time, so even with Append set it yields a single
    // export. Joining two of them gives what the program should have built up in one file.
    OutputOptions appending;
    appending.Append = 1;
    auto want = editorExport(dir, "a.asm", appending, "ship");
    const auto second = editorExport(dir, "b.asm", appending, "second");
    want.insert(want.end(), second.begin(), second.end());
    EXPECT_EQ(readFile(out), want);
}

TEST(ExportCommandLine, SettingsGiveDefaultsAndFlagsWin) {
    ScratchDir dir;
    // The first line of a settings file is never read; each value ends with ";".
    std::ofstream(dir.path("Tilmora.ini"))
        << "; build settings\nSaveAttrOption=2;\nAsmType=4;\nZigZag=1;\n";
    // The settings file says AsmType 4 and the flag says ez80, which is 2, so the expected options
    // hold 2. SaveAttrOption and ZigZag have no flag here and must come from the file.
    const ProgramRun r = run(dir, {"--settings", dir.path("Tilmora.ini"), "--asm", "ez80",
                                   filetest::shipFixturePath(), dir.path("out.asm")});
    ASSERT_EQ(r.status, 0) << r.err;
    OutputOptions want;
    want.SaveAttrOption = 2;
    want.ZigZag = 1;
    want.AsmType = 2;
    EXPECT_EQ(readFile(dir.path("out.asm")), editorExport(dir, "out.asm", want, "ship"));
}

// With --info no output is named and the report goes to standard output. The byte count must match
// a real binary export made with the same options, so --z88dk has to be counted in the size
// reported.
TEST(ExportCommandLine, InfoHelpAndVersion) {
    ScratchDir dir;
    ProgramRun r = run(dir, {"--info", "--z88dk", filetest::shipFixturePath()});
    ASSERT_EQ(r.status, 0) << r.err;
    OutputOptions z88dk;
    z88dk.Z88dksize = 1;
    const auto bytes = editorExport(dir, "x.bin", z88dk, "ship");
    EXPECT_EQ(r.out, "file: " + filetest::shipFixturePath() +
                         "\nsize: 16 x 16 pixels, 2 x 2 cells\nframes: 2\nmask: yes\n"
                         "export bytes: " +
                         std::to_string(bytes.size()) + "\n");
    r = run(dir, {"--help"});
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.out.find("--interleave line|character|column|frames|sprite"), std::string::npos);
    // --mask-first moves the whole mask plane's part, not a byte.
    EXPECT_NE(r.out.find("--mask-first          the mask plane before the graphic plane"),
              std::string::npos);
    r = run(dir, {"--version"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out.rfind("tilmora-export ", 0), 0u);
    EXPECT_NE(r.out.find(kHelperSandboxText), std::string::npos);
}

// Pictures need tilmora-image, which is built with the window.
TEST(ExportCommandLine, PicturesGoThroughTheImageHelper) {
    const std::string helper =
        std::filesystem::path(TILMORA_EXPORT_PROGRAM).parent_path() / "tilmora-image";
    if (!std::filesystem::exists(helper)) GTEST_SKIP() << "no tilmora-image in this build";
    ScratchDir dir;
    ProgramRun r = run(dir, {"--frame", "2", filetest::shipFixturePath(), dir.path("ship.png")});
    ASSERT_EQ(r.status, 0) << r.err;
    // Back through Import: a picture of two colours per cell fits back exactly.
    r = run(dir, {dir.path("ship.png"), dir.path("back.tlm")});
    ASSERT_EQ(r.status, 0) << r.err;
    LoadResult back = loadGraphic(dir.path("back.tlm"));
    ASSERT_TRUE(back.document);
    EXPECT_EQ(back.document->firstFrame->width, 16);
    EXPECT_EQ(back.document->firstFrame->height, 16);

    // The ship has two frames and they are numbered from 1, so 3 is the first number past the end.
    r = run(dir, {"--frame", "3", filetest::shipFixturePath(), dir.path("three.png")});
    EXPECT_EQ(r.status, 1);
    EXPECT_FALSE(std::filesystem::exists(dir.path("three.png")));

    // --info on a picture names the picture, not a graphic file.
    r = run(dir, {"--info", dir.path("ship.png")});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out.rfind("file: " + dir.path("ship.png") + "\n", 0), 0u) << r.out;

    // --transparent on a picture: the mask's background is see-through,
    // which only a PNG with an alpha channel or a transparent colour holds.
    auto holdsTransparency = [](const std::vector<uint8_t>& png) {
        const std::string bytes(png.begin(), png.end());
        // A PNG starts with an 8-byte signature, then the header chunk's length and type (8
        // bytes), width and height (8 bytes) and bit depth (1 byte), which puts the colour type at
        // offset 25. Types 4 and 6 carry alpha; other types state transparency in a tRNS chunk,
        // looked for by name. The size is checked first so that a short file isn't read past its
        // end.
        const bool alpha = png.size() > 25 && (png[25] == 4 || png[25] == 6);  // IHDR colour type
        return alpha || bytes.find("tRNS") != std::string::npos;
    };
    // The plain export must hold no transparency; without this check, a writer that put an alpha
    // channel in every picture would pass the test below.
    EXPECT_FALSE(holdsTransparency(readFile(dir.path("ship.png"))));
    r = run(dir, {"--transparent", filetest::shipFixturePath(), dir.path("keyed.png")});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(holdsTransparency(readFile(dir.path("keyed.png"))));
}

// A picture the helper cannot decode is refused with its reason, after the
// path as every invalid file is.
TEST(ExportCommandLine, APictureThatCannotBeDecodedSaysWhy) {
    const std::string helper =
        std::filesystem::path(TILMORA_EXPORT_PROGRAM).parent_path() / "tilmora-image";
    if (!std::filesystem::exists(helper)) GTEST_SKIP() << "no tilmora-image in this build";
    ScratchDir dir;
    const std::string pictures = std::string(TILMORA_FIXTURES) + "/pictures/";
    // Each reason is the beginning of the expected text, after the path and "is an invalid file".
    // What follows it may vary with the decoder.
    const std::pair<const char*, std::string> cases[] = {
        {"truncated.png", "truncated"},
        {"not-a-picture.png", "not a picture this program reads"},
        {"oversize.png", "30000 \u00d7 30000 pixels is beyond the 16384-pixel limit"},
        {"damaged-pixels.png", "the decoder stopped"},
    };
    for (const auto& [name, reason] : cases) {
        SCOPED_TRACE(name);
        const std::string path = pictures + name;
        const ProgramRun r = run(dir, {path, dir.path("out.asm")});
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.err.rfind(path + " is an invalid file: " + reason, 0), 0u) << r.err;
        // One line, nothing after the reason but what the decoder said.
        EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << r.err;
        EXPECT_FALSE(std::filesystem::exists(dir.path("out.asm")));
    }
}

// Sprite sheets and animations, read back through the same helper: every
// frame in its place at its zoom, the mask's background in the key colour.
// (The GIF's frames and delays are read with the toolkit's decoder in the
// window tests.)
TEST(ExportCommandLine, SheetsAndAnimationsGoThroughTheImageHelper) {
    const std::string helper =
        std::filesystem::path(TILMORA_EXPORT_PROGRAM).parent_path() / "tilmora-image";
    if (!std::filesystem::exists(helper)) GTEST_SKIP() << "no tilmora-image in this build";
    const ProcessImageCodec codec(helper);
    ScratchDir dir;
    const auto document = ship();  // 16 x 16, 2 frames, with a mask
    // columns, zoom and transparent repeat what the options say, in the form renderSheet takes
    // them. They must be changed together.
    struct Case {
        std::vector<std::string> options;
        int columns, zoom;
        bool transparent;
    } cases[] = {
        {{"--sheet", "0"}, 0, 1, false},
        {{"--sheet", "1", "--zoom", "2"}, 1, 2, false},
        {{"--sheet=3", "--transparent", "--zoom=3"}, 3, 3, true},
    };
    for (const Case& c : cases) {
        // Reads two options without a check, so a case needs at least two entries.
        SCOPED_TRACE(c.options[0] + c.options[1]);
        auto args = c.options;
        args.push_back(filetest::shipFixturePath());
        args.push_back(dir.path("sheet.png"));
        const ProgramRun r = run(dir, args);
        ASSERT_EQ(r.status, 0) << r.err;
        RgbImage got;
        ASSERT_TRUE(codec.load(dir.path("sheet.png"), got));
        // The expected picture is drawn in this process by renderSheet, so the comparison covers
        // the program's options and the trip through the PNG file, not the drawing itself.
        const Pixmap want =
            renderSheet(*document, c.columns, c.zoom,
                        c.transparent ? std::optional<Rgb>(kTransparentKey) : std::nullopt);
        // The sizes are asserted before the pixels because std::equal is given no end for the
        // second range: with a smaller expected picture it would read beyond its data.
        ASSERT_EQ(got.width, want.width());
        ASSERT_EQ(got.height, want.height());
        EXPECT_TRUE(std::equal(got.rgb.begin(), got.rgb.end(), want.data()));
    }
    // Two frames in one column make two rows of 16 pixels, and at zoom 2 that is 2 * 16 * 2 = 64.
    EXPECT_EQ(sheetLayout(2, 16, 16, 1, 2).height(), 64);  // the second case's shape

    ProgramRun r = run(
        dir, {"--ticks", "3", "--ping-pong", filetest::shipFixturePath(), dir.path("ship.gif")});
    ASSERT_EQ(r.status, 0) << r.err;
    const auto gif = readFile(dir.path("ship.gif"));
    // The length has to be known before the six bytes of the signature are taken from the front.
    ASSERT_GT(gif.size(), 6u);
    EXPECT_EQ(std::string(gif.begin(), gif.begin() + 6), "GIF89a");
    // --gif makes an animation whatever the name.
    r = run(dir, {"--gif", filetest::shipFixturePath(), dir.path("anim.bin")});
    ASSERT_EQ(r.status, 0) << r.err;
    // The first letter of the GIF signature is enough to show that --gif won over the .bin
    // extension.
    EXPECT_EQ(readFile(dir.path("anim.bin"))[0], 'G');
}

// A sprite sheet written by --sheet comes back, cut by --sheet-cell, as the
// frames it was made of: flat art imports exactly, whatever the method.
TEST(ExportCommandLine, ASheetComesBackAsItsFrames) {
    const std::string helper =
        std::filesystem::path(TILMORA_EXPORT_PROGRAM).parent_path() / "tilmora-image";
    if (!std::filesystem::exists(helper)) GTEST_SKIP() << "no tilmora-image in this build";
    ScratchDir dir;
    const auto document = ship();
    ProgramRun r = run(dir, {"--sheet", "0", filetest::shipFixturePath(), dir.path("sheet.png")});
    ASSERT_EQ(r.status, 0) << r.err;
    for (const char* method : {"spectrum", "none", "ordered8", "atkinson"}) {
        SCOPED_TRACE(method);
        r = run(dir, {"--method", method, "--sheet-cell", "16x16", dir.path("sheet.png"),
                      dir.path("frames.tlm")});
        ASSERT_EQ(r.status, 0) << r.err;
        LoadResult back = loadGraphic(dir.path("frames.tlm"));
        ASSERT_TRUE(back.document) << back.error;
        // Asserted before the loop, which asks the imported document for as many frames as the
        // ship has.
        ASSERT_EQ(back.document->frameCount, document->frameCount);
        for (int n = 1; n <= document->frameCount; ++n) {
            // Both frames are drawn and their colours compared, not their stored bytes. A cell
            // whose ink and paper were exchanged, with its pixels inverted to match, looks the
            // same and counts as equal.
            const Pixmap want = renderPreview(*document->frame(n), false, ZoneHighlight{}, 1);
            const Pixmap got = renderPreview(*back.document->frame(n), false, ZoneHighlight{}, 1);
            // 16 x 16 pixels of three bytes each, 768 bytes in all, at zoom 1.
            EXPECT_TRUE(std::equal(want.data(), want.data() + 16 * 16 * 3, got.data())) << n;
        }
    }
    // A cut the picture cannot give names its value, and writes nothing.
    r = run(dir, {"--sheet-cell", "64x64", dir.path("sheet.png"), dir.path("none.tlm")});
    // The value is well formed and fails only against this picture, whose two 16 x 16 frames can't
    // hold a 64 x 64 cell. That makes it a failed run with status 1, not a refused command line.
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("holds no whole cell of 64x64"), std::string::npos) << r.err;
    EXPECT_FALSE(std::filesystem::exists(dir.path("none.tlm")));
}

TEST(ExportCommandLine, ImpossibleImportValuesAreNamed) {
    ScratchDir dir;
    const std::string in = filetest::shipFixturePath(), out = dir.path("out.tlm");
    // The values sit close to what is accepted: 264 is a multiple of 8 but wider than 256, FF00F
    // is one digit short, and FF00FG has the right length with a letter that isn't hexadecimal.
    const struct {
        std::vector<std::string> args;
        const char* message;
    } cases[] = {
        {{"--sheet-cell", "12x16"}, "The cell size 12x16 is not a multiple of 8"},
        {{"--sheet-cell", "264x8"}, "The cell size 264x8 is larger than 256x192"},
        {{"--sheet-cell", "16"}, "bad value for --sheet-cell: 16"},
        {{"--sheet-grid", "0x2"}, "The grid 0x2 has no cells"},
        {{"--key-colour", "FF00F"}, "The key colour FF00F is not six hex digits"},
        {{"--key-colour", "FF00FG"}, "The key colour FF00FG is not six hex digits"},
        {{"--method", "dither"}, "bad value for --method: dither"},
        {{"--brightness", "201"}, "bad value for --brightness: 201"},
        {{"--saturation", "-1"}, "bad value for --saturation: -1"},
        {{"--margin", "x"}, "bad value for --margin: x"},
    };
    for (const auto& c : cases) {
        auto args = c.args;
        args.push_back(in);
        args.push_back(out);
        const ProgramRun r = run(dir, args);
        // These values are refused as arguments, with status 2, even though the input is a graphic
        // and not a picture to import.
        EXPECT_EQ(r.status, 2) << c.message;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        EXPECT_FALSE(std::filesystem::exists(out));
    }
}

}  // namespace

namespace {

// A C header export can be included twice in a file and by several files of
// one program: the compiler and the linker take it.
TEST(ExportCommandLine, ACHeaderIsSafeToIncludeTwice) {
    if (std::system("command -v cc >/dev/null 2>&1") != 0) GTEST_SKIP() << "no C compiler";
    ScratchDir dir;
    // The loop runs once with no options and once with a preset, since both kinds of header must
    // compile.
    for (const std::vector<std::string>& options :
         {std::vector<std::string>{}, {"--preset", "sp1-masked"}}) {
        std::vector<std::string> args = options;
        args.insert(args.end(), {filetest::shipFixturePath(), dir.path("ship.h")});
        const ProgramRun r = run(dir, args);
        ASSERT_EQ(r.status, 0) << r.err;
        const std::string header = textOf(dir.path("ship.h"));
        EXPECT_NE(header.find("#ifndef SHIP_H\n#define SHIP_H\n"), std::string::npos) << header;
        EXPECT_NE(header.find("static const unsigned char ship"), std::string::npos) << header;
        writeFile(dir.path("a.c"), {});
        // Including the header twice in a.c tests its guard, and including it in b.c as well tests
        // that two object files holding the array still link, which static allows by giving each
        // its own copy. The program returns 0 when both copies start with the same byte.
        std::ofstream(dir.path("a.c")) << "#include \"ship.h\"\n#include \"ship.h\"\n"
                                          "int first(void) { return ship[0]; }\n";
        std::ofstream(dir.path("b.c")) << "#include \"ship.h\"\nint first(void);\n"
                                          "int main(void) { return first() == ship[0] ? 0 : 1; }\n";
        // With -Werror a warning in the header fails the build. The two unused warnings are turned
        // off because a source that includes the header need not use all the arrays in it.
        const std::string compile = "cd '" + dir.dir + "'" +
                                    " && cc -std=c99 -Wall -Werror -Wno-unused-variable -Wno-unused-const-variable"
                                    " -o prog a.c b.c && ./prog";
        // The steps are joined with &&, so 0 means that the compiler, the linker and the finished
        // program all succeeded.
        EXPECT_EQ(std::system(compile.c_str()), 0) << header;
    }
    // A .c file is as before: plain arrays, no guard.
    const ProgramRun r = run(dir, {filetest::shipFixturePath(), dir.path("ship.c")});
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string source = textOf(dir.path("ship.c"));
    EXPECT_EQ(source.find("#ifndef"), std::string::npos);
    // The leading line break ties the declaration to the start of a line, so "static const
    // unsigned char" would not match.
    EXPECT_NE(source.find("\nunsigned char ship["), std::string::npos) << source;
}

}  // namespace
