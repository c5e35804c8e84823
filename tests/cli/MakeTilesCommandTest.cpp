// tilmora-export --make-tiles: a screen becomes a Tiled map, its tile set,
// the set's picture and its graphic, and the map draws the screen again.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "cli/ExportCommand.h"
#include "files/GraphicFiles.h"
#include "map/MakeTiles.h"
#include "map/TiledRead.h"
#include "support/MemoryCodec.h"
#include "support/ScratchDir.h"

namespace {

// What one call of the command left behind: its exit status and the text of both streams, kept
// apart so that a test can tell results from refusals.
struct CommandRun {
    int status;
    std::string out, err;
};

// Runs the command inside the test process, with string streams in place of the standard ones.
// codec may be null, as in the help test.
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
            // One of the first eight bytes of the cell is set, on a diagonal. Cell (5, 2) gets
            // 0x18 in byte 7, since 5 % 4 is not 0 and (5 + 2) % 8 is 7.
            f.cell(c, r)[(c + r) % 8] = static_cast<uint8_t>(c % 4 == 0 ? 0xFF : 0x18);
            f.cell(c, r)[8] = static_cast<uint8_t>(0x38 | (r % 2));
        }
    ASSERT_EQ(saveGraphic(screen, dir.path("level.scr")), "");
    const MemoryCodec codec;
    const CommandRun r = run({"--make-tiles", "16x16", dir.path("level.scr"), dir.path("out.tmx")}, &codec);
    ASSERT_EQ(r.status, kExitDone) << r.err;
    // The expected message comes from cutting the same frame directly. {2, 2} is the tile size in
    // character cells: 16 / 8 each way.
    const MadeTiles made = makeTiles(f, false, {2, 2});
    EXPECT_EQ(r.out, made.message + "\nwrote " + dir.path("out.tmx") + ", " + dir.path("out.tsx") +
                         ", " + dir.path("out.png") + ", " + dir.path("out.tlm") + "\n");
    for (const char* name : {"out.tmx", "out.tsx", "out.tlm"})
        EXPECT_TRUE(std::filesystem::exists(dir.path(name))) << name;
    // The picture is saved through the codec, which records it in memory, so it is looked up there
    // and not on the disk with the three names above.
    EXPECT_EQ(codec.saved.count(dir.path("out.png")), 1u);

    const LoadedMap back = loadTiledMap(dir.path("out.tmx"), diskMapAccess(nullptr));
    ASSERT_EQ(back.error, "");
    // The error is checked first because back.graphic is dereferenced here.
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
    // The first four are refused for their arguments. The last is well formed but its input does
    // not exist, so it ends with kExitFailed.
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
    // The last case is the one whose output path lies in dir, so this check covers that case.
    EXPECT_FALSE(std::filesystem::exists(dir.path("b.tmx")));
}

TEST(MakeTilesCommand, HelpNamesIt) {
    const CommandRun r = run({"--help"}, nullptr);
    EXPECT_NE(r.out.find("--make-tiles WxH [--frame N] INPUT MAP.tmx"), std::string::npos);
    EXPECT_NE(r.out.find("MAP.tsx"), std::string::npos);
}

}  // namespace
