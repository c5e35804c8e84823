// tilmora-export's maps: --make-tiles turns a screen into a Tiled map, its
// tile set, the set's picture and its graphic, and the map draws the screen
// again; a map input exports its parts in the order and width asked.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "cli/ExportCommand.h"
#include "cli/MapCommand.h"
#include "files/GraphicFiles.h"
#include "map/MakeTiles.h"
#include "map/MapExport.h"
#include "map/TiledRead.h"
#include "map/TiledWrite.h"
#include "support/MemoryCodec.h"
#include "support/ScratchDir.h"

namespace {

// Holds the exit status and both streams of one command, so that a test can show err when the
// status is not the one it wants.
struct CommandRun {
    int status;
    std::string out, err;
};

// Calls runExportCommand in this process and collects what it prints. The codec is passed through
// as it is, null included.
CommandRun run(const std::vector<std::string>& args, const ImageCodec* codec) {
    std::ostringstream out, err;
    const int status = runExportCommand(args, out, err, codec);
    return {status, out.str(), err.str()};
}

TEST(MakeTilesCommand, WritesTheMapAndItsTileSetBesideIt) {
    ScratchDir dir;
    Document screen(256, 192, false, 1);
    Layer& f = *screen.firstFrame;
    for (int r = 0; r < f.heightChars; ++r)
        for (int c = 0; c < f.widthChars; ++c) {
            // Tiles of 2 x 2 cells start at even columns and rows, so c % 4 is 0 or 2 there and (c
            // + r) % 8 is 0, 2, 4 or 6. That makes 8 different blocks among the screen's 16 x 12,
            // and the map has repeats to deal with.
            f.cell(c, r)[(c + r) % 8] = static_cast<uint8_t>(c % 4 == 0 ? 0xFF : 0x18);
            // The ninth byte changes with the row, 0x38 on even rows and 0x39 on odd ones, so the
            // round trip has to keep it as well as the eight before it.
            f.cell(c, r)[8] = static_cast<uint8_t>(0x38 | (r % 2));
        }
    ASSERT_EQ(saveGraphic(screen, dir.path("level.scr")), "");
    const MemoryCodec codec;
    const CommandRun r = run({"--make-tiles", "16x16", dir.path("level.scr"), dir.path("out.tmx")}, &codec);
    ASSERT_EQ(r.status, kExitDone) << r.err;
    // Makes the tiles a second time without the command, to learn the message it should print. 16
    // x 16 pixels are {2, 2} cells.
    const MadeTiles made = makeTiles(f, false, {2, 2});
    EXPECT_EQ(r.out, made.message + "\nwrote " + dir.path("out.tmx") + ", " + dir.path("out.tsx") +
                         ", " + dir.path("out.png") + ", " + dir.path("out.tlm") + "\n");
    for (const char* name : {"out.tmx", "out.tsx", "out.tlm"})
        EXPECT_TRUE(std::filesystem::exists(dir.path(name))) << name;
    // MemoryCodec keeps saved pictures by path, so out.png is counted here and left out of the
    // disk check above.
    EXPECT_EQ(codec.saved.count(dir.path("out.png")), 1u);

    // Loads the written map from the disk and draws it, so the comparison at the end covers
    // writing, reading and drawing together, byte for byte.
    const LoadedMap back = loadTiledMap(dir.path("out.tmx"), diskMapAccess(nullptr));
    ASSERT_EQ(back.error, "");
    const std::unique_ptr<Layer> drawn = drawMapFrame(back.map, TileSetView(*back.graphic, {2, 2}));
    ASSERT_TRUE(drawn);
    EXPECT_EQ(drawn->cells, f.cells);
}

TEST(MakeTilesCommand, RefusesWhatItCannotDo) {
    ScratchDir dir;
    const MemoryCodec codec;
    struct Case {
        std::vector<std::string> args;
        int status;
        const char* says;
    };
    // Four cases break a rule of the arguments and give kExitUsage. The fifth has valid arguments
    // and a missing input, which gives kExitFailed and a message that names the file.
    const std::vector<Case> cases = {
        {{"--make-tiles", "12x12", "a.scr", "b.tmx"}, kExitUsage, "not 12x12"},
        {{"--make-tiles", "8x8", "a.scr"}, kExitUsage, "an INPUT and a MAP.tmx"},
        {{"--make-tiles", "8x8", "a.scr", "b.asm"}, kExitUsage, "MAP must end .tmx"},
        {{"--make-tiles", "8x8", "--preset", "sp1", "a.scr", "b.tmx"}, kExitUsage,
         "--preset does not go with --make-tiles"},
        {{"--make-tiles", "8x8", dir.path("none.scr"), dir.path("b.tmx")}, kExitFailed,
         "none.scr"},
    };
    for (const Case& c : cases) {
        const CommandRun r = run(c.args, &codec);
        EXPECT_EQ(r.status, c.status) << c.args[1];
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
    }
    EXPECT_FALSE(std::filesystem::exists(dir.path("b.tmx")));
}

TEST(MakeTilesCommand, HelpNamesIt) {
    const CommandRun r = run({"--help"}, nullptr);
    EXPECT_NE(r.out.find("--make-tiles WxH [--frame N] INPUT MAP.tmx"), std::string::npos);
    EXPECT_NE(r.out.find("MAP.tsx"), std::string::npos);
}

// Reads in binary mode so that no byte is changed on the way. A file that can't be opened gives an
// empty string, which then fails the caller's comparison.
std::string fileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// A 5 x 3 map of 15 distinct 8x8 tiles numbered in reading order, saved as
// m.tmx in dir; tile 2 is of type 3.
void saveNumberedMap(const ScratchDir& dir) {
    // 40 x 24 pixels are 5 x 3 cells, one for each 8x8 tile.
    Document graphic(40, 24, false, 1);
    // The value n + 1 in the first byte makes the cells differ from each other and leaves none
    // with a zero there. Cell n = 7 lies at column 2, row 1 and gets 8.
    for (int n = 0; n < 15; ++n) graphic.firstFrame->cell(n % 5, n / 5)[0] = static_cast<uint8_t>(n + 1);
    const MadeTiles made = makeTiles(*graphic.firstFrame, false, {1, 1});
    TileTypes types;
    types.setType(2, 3);
    const MemoryCodec codec;
    // ASSERT_EQ needs a function that returns void, and a failure leaves this helper, not the test
    // that called it.
    ASSERT_EQ(saveTiledMap(dir.path("m.tmx"), made.map, *made.graphic, {1, 1}, types, codec), "");
}

TEST(MapExportCommand, WritesEachPartInTheOrderAsked) {
    ScratchDir dir;
    saveNumberedMap(dir);
    const MemoryCodec codec;
    CommandRun r = run({"--map-order", "screens", "--screen", "2x2", dir.path("m.tmx"),
                        dir.path("map.bin")},
                       &codec);
    ASSERT_EQ(r.status, kExitDone) << r.err;
    // Screens of 2x2 are taken in reading order, and the tiles of each in reading order too. The
    // first holds 0, 1, 5, 6. The third has just column 4 left, so it gives 4, 9, and the bottom
    // row gives 10, 11, then 12, 13, then 14, with no padding. The bytes are a list because a
    // string literal would end at the zero byte.
    EXPECT_EQ(fileText(dir.path("map.bin")),
              std::string({0, 1, 5, 6, 2, 3, 7, 8, 4, 9, 10, 11, 12, 13, 14}));
    r = run({"--map-bits=4", dir.path("m.tmx"), dir.path("four.bin")}, &codec);
    ASSERT_EQ(r.status, kExitDone) << r.err;
    // Two tiles share a byte, the first in the high half: tiles 2 and 3 give 0x23. Fifteen tiles
    // leave the last byte half used, so tile 14 gives 0xE0.
    EXPECT_EQ(fileText(dir.path("four.bin")), "\x01\x23\x45\x67\x89\xAB\xCD\xE0");
    r = run({"--map-part", "types", dir.path("m.tmx"), dir.path("types.bin")}, &codec);
    ASSERT_EQ(r.status, kExitDone) << r.err;
    // Tile 2 was given type 3, so the third byte is 3 and the others keep type 0.
    EXPECT_EQ(fileText(dir.path("types.bin")), std::string({0, 0, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));

    r = run({"--map-part", "all", dir.path("m.tmx"), dir.path("all.asm")}, &codec);
    ASSERT_EQ(r.status, kExitDone) << r.err;
    const std::string text = fileText(dir.path("all.asm"));
    // The labels take their m from the map's name, m.tmx, and not from all.asm. No --screen is
    // given here, so the whole map counts as one screen.
    for (const char* part : {"\nm_map:\n", "\nm_types:\n", "\nm_tiles:\n", "M_MAP_WIDTH\tEQU\t5\n",
                             "M_SCREENS\tEQU\t1\n", "M_TILES\tEQU\t15\n", "M_TILE_BYTES\tEQU\t9\n"})
        EXPECT_NE(text.find(part), std::string::npos) << part;

    r = run({"--locate", "4,2", "--map-order", "screens", "--screen", "2x2", dir.path("m.tmx")},
            &codec);
    ASSERT_EQ(r.status, kExitDone) << r.err;
    // Five columns make three screens across, the last one narrow, so tile 4,2 is in screen 1 x 3
    // + 2 = 5. The screens before it hold 4 + 4 + 2 + 2 + 2 = 14 tiles, so its byte is 14. Its
    // tile number is 2 x 5 + 4 = 14.
    EXPECT_EQ(r.out, "tile 4,2: screen 5, tile 14, type 0, byte 14\n");
    r = run({"--info", dir.path("m.tmx")}, &codec);
    ASSERT_EQ(r.status, kExitDone) << r.err;
    EXPECT_NE(r.out.find("map: 5 x 3 tiles of 8 x 8 pixels\n"), std::string::npos) << r.out;
    // The tiles take 15 x 9 = 135 bytes, in line with M_TILE_BYTES above.
    EXPECT_NE(r.out.find("map bytes: 15\ntypes bytes: 15\ntiles bytes: 135\n"), std::string::npos)
        << r.out;
}

// Only a map INPUT makes a map command: a graphic written to a file that
// ends .json is still the graphic's export.
TEST(MapExportCommand, OnlyTheInputDecides) {
    // The x is the value of --name and must be skipped to find the input.
    EXPECT_TRUE(isMapCommand({"--name", "x", "level.tmx", "out.asm"}));
    EXPECT_TRUE(isMapCommand({"--", "level.json", "out.asm"}));
    // A map option is enough by itself: neither operand here has a map's ending.
    EXPECT_TRUE(isMapCommand({"--screen=2x2", "a", "b"}));
    EXPECT_FALSE(isMapCommand({"ship.tlm", "out.json"}));
    // a.json is the value of --settings, so the input is ship.tlm. In the next line the .tmx is
    // part of the option itself.
    EXPECT_FALSE(isMapCommand({"--settings", "a.json", "ship.tlm", "out.c"}));
    EXPECT_FALSE(isMapCommand({"--name=level.tmx", "ship.tlm", "out.c"}));
}

TEST(MapExportCommand, RefusesWhatItCannotWrite) {
    ScratchDir dir;
    saveNumberedMap(dir);
    const MemoryCodec codec;
    struct Case {
        std::vector<std::string> args;
        int status;
        const char* says;
    };
    // The map is 5 tiles wide, with columns 0 to 4, so 5,0 is the first position past its right
    // edge. The last case names a map that does not exist and so fails with kExitFailed, not as a
    // usage error.
    const std::vector<Case> cases = {
        {{"--map-part", "all", dir.path("m.tmx"), dir.path("o.bin")}, kExitUsage,
         "OUTPUT must be assembler or C"},
        {{"--map-part", "rows", dir.path("m.tmx"), dir.path("o.bin")}, kExitUsage,
         "--map-part takes map, types, tiles or all"},
        {{"--screen", "0x2", dir.path("m.tmx"), dir.path("o.bin")}, kExitUsage, "--screen takes WxH"},
        {{"--map-bits", "8", "--locate", "5,0", dir.path("m.tmx")}, kExitUsage,
         "lies outside the map's 5 x 3 tiles"},
        {{dir.path("none.tmx"), dir.path("o.bin")}, kExitFailed, "none.tmx can't be opened"},
    };
    for (const Case& c : cases) {
        const CommandRun r = run(c.args, &codec);
        EXPECT_EQ(r.status, c.status) << c.args[0];
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
    }
    // The four cases that name an output share o.bin, so one check after the loop covers them.
    EXPECT_FALSE(std::filesystem::exists(dir.path("o.bin")));
}

// A map's parts written to a C header are guarded and static const as a
// graphic's data are: the header is included twice in one file and once in
// another of the same program, and the compiler and the linker take it.
TEST(MapExportCommand, ACHeaderIsSafeToIncludeTwice) {
    // The test needs a C compiler on the path, and is skipped where there is none.
    if (std::system("command -v cc >/dev/null 2>&1") != 0) GTEST_SKIP() << "no C compiler";
    ScratchDir dir;
    saveNumberedMap(dir);
    const MemoryCodec codec;
    struct Case {
        const char* part;
        // The same expression goes into both C files, so it must be valid C and use names that
        // this part's header defines.
        const char* used;  // what the C files read from the header
    } cases[] = {
        {"map", "m_map[14]"},
        {"types", "m_types[2]"},
        {"tiles", "m_tiles[0]"},
        {"all", "m_map[14] + m_types[2] + m_tiles[0] + M_TILES"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.part);
        const CommandRun r =
            run({"--map-part", c.part, dir.path("m.tmx"), dir.path("level.h")}, &codec);
        ASSERT_EQ(r.status, kExitDone) << r.err;
        const std::string header = fileText(dir.path("level.h"));
        // rfind with position 0 tests the start of the text. The guard is M_H, after the map
        // m.tmx, although the header is called level.h.
        EXPECT_EQ(header.rfind("#ifndef M_H\n#define M_H\n", 0), 0u) << header;
        // The search starts at 1 to step over the guard itself, so a second #ifndef would be
        // found.
        EXPECT_EQ(header.find("#ifndef", 1), std::string::npos) << header;
        EXPECT_NE(header.find("static const unsigned char m_"), std::string::npos) << header;
        // The temporary stream closes at the end of the statement, so the file is complete before
        // the compiler reads it.
        std::ofstream(dir.path("a.c")) << "#include \"level.h\"\n#include \"level.h\"\n"
                                       << "int first(void) { return " << c.used << "; }\n";
        // Each C file has its own static copy of the data. main compares its value with the one
        // first() returns and exits with 0 when they agree.
        std::ofstream(dir.path("b.c")) << "#include \"level.h\"\nint first(void);\n"
                                       << "int main(void) { return first() == " << c.used
                                       << " ? 0 : 1; }\n";
        // A file need not read every array of the header, so the two unused-variable warnings are
        // turned off; -Werror would make them errors. The cd lets the compiler and the run use
        // plain file names.
        const std::string compile = "cd '" + dir.dir +
                                    "' && cc -std=c99 -Wall -Werror -Wno-unused-variable "
                                    "-Wno-unused-const-variable -o prog a.c b.c && ./prog";
        EXPECT_EQ(std::system(compile.c_str()), 0) << header;
    }
    // A .c file is as before: plain arrays, no guard.
    const CommandRun r =
        run({"--map-part", "all", dir.path("m.tmx"), dir.path("level.c")}, &codec);
    ASSERT_EQ(r.status, kExitDone) << r.err;
    const std::string source = fileText(dir.path("level.c"));
    EXPECT_EQ(source.find("#ifndef"), std::string::npos);
    EXPECT_EQ(source.find("static"), std::string::npos);
}

}  // namespace
