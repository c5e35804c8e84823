// tilmora-export with the engine presets, run as a process: the example
// sprite's bytes from --preset and from Export_preset of a settings file, the
// writer chosen by --format, the numbers of --info and the byte map of
// --locate.
#include <sys/wait.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "../export/EngineExample.h"
#include "../files/FileTestSupport.h"
#include "files/GraphicFiles.h"
#include "support/ScratchDir.h"

namespace {

using filetest::readFile;

// status stays -1 when the program did not exit normally, a value that no exit status can take,
// since those run from 0 to 255.
struct ProgramRun {
    int status = -1;
    std::string out, err;
};

// Gives a file's bytes as a string, for comparison with printed or generated text.
std::string textOf(const std::string& path) {
    const auto bytes = readFile(path);
    return std::string(bytes.begin(), bytes.end());
}

// Runs the built program through the shell. The display variables are removed, so it has to work
// without a display. Arguments are put in single quotes, so none may contain one. The output files
// in dir are overwritten by the next run, which is why their text is copied into the result.
ProgramRun run(const ScratchDir& dir, const std::vector<std::string>& args) {
    std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY '" TILMORA_EXPORT_PROGRAM "'";
    for (const std::string& a : args) command += " '" + a + "'";
    command += " >'" + dir.path(".out") + "' 2>'" + dir.path(".err") + "'";
    ProgramRun r;
    const int raw = std::system(command.c_str());
    // system() returns a wait status, not the exit code, so the code has to be taken out of it.
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    r.out = textOf(dir.path(".out"));
    r.err = textOf(dir.path(".err"));
    return r;
}

// The example sprite saved as a graphic file.
std::string saveExample(const ScratchDir& dir, bool withMask) {
    auto doc = enginetest::exampleSprite(withMask);
    // Two names let both versions stand in one directory. The name matters: the exports below call
    // the array sprite and begin their constants with SPRITE_.
    const std::string path = dir.path(withMask ? "sprite.tlm" : "plain.tlm");
    EXPECT_EQ(saveGraphic(*doc, path), "");
    return path;
}

TEST(PresetCommandLine, EveryPresetGivesTheExampleBytesFromFlagAndSettings) {
    ScratchDir dir;
    const std::string masked = saveExample(dir, true), plain = saveExample(dir, false);
    // Each preset runs on the version its golden bytes were made for, with or without a mask.
    for (const enginetest::Golden& g : enginetest::kGolden) {
        SCOPED_TRACE(g.preset);
        const std::string input = g.withMask ? masked : plain;
        const auto want = enginetest::hexBytes(g.bytes);
        ProgramRun r = run(dir, {"--preset", g.preset, input, dir.path("flag.bin")});
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(readFile(dir.path("flag.bin")), want);

        // The preset stands among other lines of the settings file: a comment before it and
        // another key after it.
        std::ofstream(dir.path("Tilmora.ini"))
            << "; presets\nExport_preset=" << g.preset << ";\nSaveAttrOption=2;\n";
        // No --preset is given, so the same bytes have to come from the settings file's choice.
        r = run(dir, {"--settings", dir.path("Tilmora.ini"), input, dir.path("ini.bin")});
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(readFile(dir.path("ini.bin")), want);
    }
}

TEST(PresetCommandLine, FormatChoosesTheWriterWhateverTheName) {
    ScratchDir dir;
    const std::string input = saveExample(dir, true);
    ASSERT_EQ(run(dir, {"--preset", "splib2", "--format", "c", input, dir.path("a.txt")}).status,
              0);
    const std::string c = textOf(dir.path("a.txt"));
    // The output is called a.txt, so it is --format that makes it C source.
    EXPECT_NE(c.find("const unsigned char sprite[304] = {"), std::string::npos);
    EXPECT_NE(c.find("#define SPRITE_FRAME_STEP 144\n"), std::string::npos);
    // .s is assembler source without --format.
    ASSERT_EQ(run(dir, {"--preset", "splib2", input, dir.path("a.s")}).status, 0);
    EXPECT_NE(textOf(dir.path("a.s")).find("SPRITE_FRAME_STEP\tEQU\t144\n"), std::string::npos);
    ASSERT_EQ(run(dir, {"--preset", "splib2", "--format", "bin", input, dir.path("a.asm")}).status,
              0);
    // The name ends .asm, yet the file holds the raw bytes, 304 of them, as many as the C array
    // above.
    EXPECT_EQ(readFile(dir.path("a.asm")).size(), 304u);
    EXPECT_EQ(run(dir, {"--format", "z80", input, dir.path("b.bin")}).status, 2);
}

TEST(PresetCommandLine, InfoPrintsTheNumbers) {
    ScratchDir dir;
    const std::string input = saveExample(dir, true);
    const ProgramRun r = run(dir, {"--info", "--preset", "sp1-masked-columns", input});
    ASSERT_EQ(r.status, 0) << r.err;
    // The numbers fit together: two frames of 48 bytes make the column step of 96, and 16 + 2 x 96
    // is the full 208.
    EXPECT_EQ(r.out, "file: " + input +
                         "\nsize: 16 x 16 pixels, 2 x 2 cells\nframes: 2\nmask: yes\n"
                         "preset: sp1-masked-columns\nexport bytes: 208\n"
                         "SPRITE_SIZE 208\nSPRITE_FRAMES 2\nSPRITE_FIRST_COLUMN 16\n"
                         "SPRITE_COLUMN_STEP 96\nSPRITE_FRAME_STEP 48\nSPRITE_HEIGHT_CHARS 3\n"
                         "SPRITE_COLUMNS 3\n");
}

TEST(PresetCommandLine, RefusalWritesNothing) {
    ScratchDir dir;
    const std::string input = saveExample(dir, false);
    const ProgramRun r = run(dir, {"--preset", "masked-sprites", input, dir.path("x.bin")});
    // A graphic that the preset can't take gives 1, while the wrong arguments tested in this file
    // give 2. The sprite has the right size, so the lack of a mask is what refuses it.
    EXPECT_EQ(r.status, 1);
    // The message begins with the path of the graphic refused.
    EXPECT_EQ(r.err, input +
                         ": masked-sprites needs 16 x 16 frames with a mask; the graphic is 16 x "
                         "16 pixels (2 x 2 cells) without a mask. Nothing was written.\n");
    EXPECT_FALSE(std::filesystem::exists(dir.path("x.bin")));
}

TEST(PresetCommandLine, LocateNamesByteBitAndAttribute) {
    ScratchDir dir;
    const std::string input = saveExample(dir, true);
    struct Case {
        std::vector<std::string> args;
        const char* out;
    };
    // Bit 7 is the leftmost pixel, so x = 1 and x = 9 both give bit 6. With sp1-masked the mask
    // byte, 18, comes just before the graphic's, 19. A putchars frame is 32 bytes of pixels and 4
    // attributes, so frame 2 starts at 36: pixel 9,9 is at 36 + 3 x 8 + 1 = 61 and its attribute
    // at 36 + 32 + 3 = 71.
    const Case cases[] = {
        {{"--preset", "sp1-masked", "--locate", "1,1"}, "byte 19 bit 6\n"},
        {{"--preset", "sp1-masked", "--locate", "1,1", "--mask"}, "byte 18 bit 6\n"},
        {{"--preset", "putchars", "--locate", "9,9", "--frame", "2"},
         "byte 61 bit 6 \xC2\xB7 attr 71\n"},
        {{"--locate", "0,0"}, "byte 0 bit 7 \xC2\xB7 attr 16\n"},  // Custom: 16 lines, 2 attributes
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = c.args;
        args.push_back(input);
        const ProgramRun r = run(dir, args);
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.out, c.out) << c.args[1];
    }
    // Columns run from 0 to 15, so 16 is the first one outside.
    EXPECT_EQ(run(dir, {"--locate", "16,0", input}).status, 2);
    // Frames are counted from 1 and the sprite has two, so 3 is one too many.
    EXPECT_EQ(run(dir, {"--locate", "0,0", "--frame", "3", input}).status, 2);
    // Asking for a mask byte is refused when the graphic has no mask.
    EXPECT_EQ(run(dir, {"--locate", "0,0", "--mask", saveExample(dir, false)}).status, 2);
}

}  // namespace
