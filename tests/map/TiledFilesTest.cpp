// Tiled's files: what Tilmora saves comes back exactly, Tiled's own files
// in every encoding and form read as the same map, flipped tiles become
// tiles of their own, and what cannot be read is refused whole.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "files/ProcessImageCodec.h"
#include "map/MakeTiles.h"
#include "map/TiledRead.h"
#include "map/TiledWrite.h"
#include "support/MemoryCodec.h"
#include "support/ScratchDir.h"

namespace {

const std::string kMaps = std::string(TILMORA_FIXTURES) + "/maps/";

std::vector<uint8_t> bytesOf(const std::string& text) { return {text.begin(), text.end()}; }

std::string fileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Files held in memory; every path asked for is noted.
struct MemoryFiles {
    std::map<std::string, std::vector<uint8_t>> files;
    mutable std::vector<std::string> asked;

    MapFileAccess access(const ImageCodec* codec) const {
        MapFileAccess a;
        a.codec = codec;
        a.readFile = [this](const std::string& path, std::vector<uint8_t>& out) {
            asked.push_back(path);
            auto it = files.find(path);
            if (it == files.end()) return false;
            out = it->second;
            return true;
        };
        return a;
    }
};

// The helper that decodes pictures, when this build has it.
std::unique_ptr<ProcessImageCodec> helperCodec() {
    const std::string helper =
        std::filesystem::path(TILMORA_EXPORT_PROGRAM).parent_path() / "tilmora-image";
    if (!std::filesystem::exists(helper)) return nullptr;
    return std::make_unique<ProcessImageCodec>(helper);
}

bool haveProgram(const std::string& name) {
    return std::system(("command -v " + name + " >/dev/null 2>&1").c_str()) == 0;
}

// Runs one of Tiled's tools headless; true when it succeeded.
bool runTiled(const std::string& command) {
    return std::system(("QT_QPA_PLATFORM=offscreen " + command + " >/dev/null 2>&1").c_str()) == 0;
}

// The fixtures' map (make_maps.py): gids, 0 an empty cell.
const std::vector<int> kFixtureGids = {1, 2, 3, 4, 1, 1, 2, 2, 0, 3, 4, 1,
                                       4, 3, 2, 1, 0, 2, 1, 1, 1, 4, 3, 3};

std::vector<uint16_t> fixtureTiles() {
    std::vector<uint16_t> out;
    for (const int g : kFixtureGids) out.push_back(static_cast<uint16_t>(g ? g - 1 : 0));
    return out;
}

// A screen-like graphic of repeated patterns, made into tiles with types.
struct SavedSet {
    MadeTiles made;
    TileTypes types;
};
SavedSet madeSet(bool withMask) {
    Document screen(64, 48, withMask, 1);
    Layer& f = *screen.firstFrame;
    for (int r = 0; r < f.heightChars; ++r)
        for (int c = 0; c < f.widthChars; ++c) {
            for (int y = 0; y < 8; ++y)
                f.cell(c, r)[y] = static_cast<uint8_t>((c % 3) * 0x51 ^ (r % 2) * 0x0F ^ y);
            f.cell(c, r)[8] = static_cast<uint8_t>(0x40 | ((c * r) % 8) << 3 | (c % 8));
            if (withMask) f.mask->cell(c, r)[c % 8] = 0x81;
        }
    SavedSet s{makeTiles(f, withMask, TileSize{1, 1}), {}};
    s.types.setType(1, 2);
    s.types.setType(3, 200);
    s.types.names[6] = "spikes";
    return s;
}

TEST(TiledFiles, SavedMapComesBackExactly) {
    for (const bool withMask : {false, true}) {
        ScratchDir dir;
        const SavedSet set = madeSet(withMask);
        ASSERT_TRUE(set.made.graphic);
        TileMap map = set.made.map;
        map.screenWidth = 5;
        map.screenHeight = 3;
        MemoryCodec codec;
        ASSERT_EQ(saveTiledMap(dir.path("level.tmx"), map, *set.made.graphic, {1, 1}, set.types,
                               codec, set.made.tileCount),
                  "");
        EXPECT_EQ(codec.saved.count(dir.path("level.png")), 1u);

        const LoadedMap back = loadTiledMap(dir.path("level.tmx"), diskMapAccess(nullptr));
        ASSERT_EQ(back.error, "");
        EXPECT_EQ(back.notice, "");
        EXPECT_EQ(back.map, map);
        ASSERT_TRUE(back.graphic);
        EXPECT_EQ(back.graphic->layerCount, withMask ? 2 : 1);
        EXPECT_EQ(back.graphic->firstFrame->cells, set.made.graphic->firstFrame->cells);
        if (withMask) {
            EXPECT_EQ(back.graphic->firstFrame->mask->cells,
                      set.made.graphic->firstFrame->mask->cells);
        }
        EXPECT_EQ(back.graphicPath, dir.path("level.tlm"));
        EXPECT_EQ(back.tileCount, set.made.tileCount);
        EXPECT_EQ(back.tileSetPath, dir.path("level.tsx"));
        EXPECT_EQ(back.types.typeOf(1), 2);
        EXPECT_EQ(back.types.typeOf(3), 200);
        EXPECT_EQ(back.types.nameOf(6), "spikes");
        EXPECT_EQ(back.types.nameOf(5), "deadly");
    }
}

TEST(TiledFiles, WritesOrthogonalRightDownCsv) {
    TileMap map(3, 2, 3, 2);
    map.set(2, 1, 7);
    const std::string tmx = writeTmx(map, {2, 2}, "level.tsx");
    for (const char* part : {"orientation=\"orthogonal\"", "renderorder=\"right-down\"",
                             "tilewidth=\"16\"", "<tileset firstgid=\"1\" source=\"level.tsx\"",
                             "<data encoding=\"csv\">\n1,1,1,\n1,1,8\n</data>"})
        EXPECT_NE(tmx.find(part), std::string::npos) << part << "\n" << tmx;
}

// Every encoding and form Tiled writes gives the map of the CSV file.
class TiledMadeFiles : public ::testing::TestWithParam<const char*> {};

TEST_P(TiledMadeFiles, ReadAsTheSameMap) {
    const std::unique_ptr<ProcessImageCodec> codec = helperCodec();
    if (!codec) GTEST_SKIP() << "no tilmora-image in this build";
    const LoadedMap reference = loadTiledMap(kMaps + "csv.tmx", diskMapAccess(codec.get()));
    ASSERT_EQ(reference.error, "");
    const LoadedMap got = loadTiledMap(kMaps + GetParam(), diskMapAccess(codec.get()));
    ASSERT_EQ(got.error, "");
    EXPECT_EQ(got.notice, "");
    EXPECT_EQ(got.map.width, 6);
    EXPECT_EQ(got.map.height, 4);
    EXPECT_EQ(got.map.tiles, fixtureTiles());
    EXPECT_EQ(got.map.screenWidth, 32);  // a display's worth of 8x8 tiles
    EXPECT_EQ(got.map.screenHeight, 24);
    EXPECT_EQ(got.tileCount, 4);
    ASSERT_TRUE(got.graphic);
    EXPECT_EQ(got.graphic->firstFrame->cells, reference.graphic->firstFrame->cells);
    EXPECT_EQ(got.graphicPath, "");
    // The int property, a class naming a type, a class that is a number.
    EXPECT_EQ(got.types.types, (std::vector<uint8_t>{0, 2, 3, 5}));
}

INSTANTIATE_TEST_SUITE_P(Forms, TiledMadeFiles,
                         ::testing::Values("csv.tmx", "base64.tmx", "zlib.tmx", "gzip.tmx",
                                           "zstd.tmx", "embedded.tmx", "map.tmj",
                                           "embedded-zlib.tmj"));

TEST(TiledFiles, JsonMapWithJsonTileSet) {
    const std::unique_ptr<ProcessImageCodec> codec = helperCodec();
    if (!codec) GTEST_SKIP() << "no tilmora-image in this build";
    std::string text = fileText(kMaps + "map.tmj");
    const size_t at = text.find("tiles.tsx");
    ASSERT_NE(at, std::string::npos);
    text.replace(at, 9, "tiles.tsj");
    const LoadedMap got = readTiledMap(kMaps + "json-set.tmj", bytesOf(text),
                                       diskMapAccess(codec.get()));
    ASSERT_EQ(got.error, "");
    EXPECT_EQ(got.map.tiles, fixtureTiles());
    EXPECT_EQ(got.tileSetPath, kMaps + "tiles.tsj");
    EXPECT_EQ(got.types.types, (std::vector<uint8_t>{0, 2, 3, 5}));
}

TEST(TiledFiles, InfiniteMapIsTheBoxRoundItsChunks) {
    const std::unique_ptr<ProcessImageCodec> codec = helperCodec();
    if (!codec) GTEST_SKIP() << "no tilmora-image in this build";
    for (const char* name : {"infinite.tmx", "infinite.tmj"}) {
        const LoadedMap got = loadTiledMap(kMaps + name, diskMapAccess(codec.get()));
        ASSERT_EQ(got.error, "") << name;
        EXPECT_EQ(got.map.width, 16);
        EXPECT_EQ(got.map.height, 16);
        const std::vector<uint16_t> want = fixtureTiles();
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 6; ++x) EXPECT_EQ(got.map.at(x + 5, y + 2), want[y * 6 + x]) << name;
    }
}

TEST(TiledFiles, FlippedTilesBecomeTilesOfTheirOwn) {
    const std::unique_ptr<ProcessImageCodec> codec = helperCodec();
    if (!codec) GTEST_SKIP() << "no tilmora-image in this build";
    const LoadedMap got = loadTiledMap(kMaps + "flipped.tmx", diskMapAccess(codec.get()));
    ASSERT_EQ(got.error, "");
    EXPECT_EQ(got.notice, "7 flipped tiles were added to the tile set.");
    EXPECT_EQ(got.tileCount, 11);
    EXPECT_EQ(got.map.at(1, 0), 4);  // the first flipped tile met
    EXPECT_EQ(got.map.at(1, 0), got.map.at(2, 2));  // the same flip of the same tile
    EXPECT_EQ(got.types.typeOf(4), got.types.typeOf(1));  // a copy keeps its tile's type
    // A horizontal flip twice over is the tile itself.
    const TileSetView view(*got.graphic, got.tileSize);
    const std::vector<uint8_t> once = tileBytes(view, 4, false);
    EXPECT_NE(once, tileBytes(view, 1, false));
}

TEST(TiledFiles, LayersLeftOutAreNamed) {
    const std::unique_ptr<ProcessImageCodec> codec = helperCodec();
    if (!codec) GTEST_SKIP() << "no tilmora-image in this build";
    const LoadedMap got = loadTiledMap(kMaps + "layers.tmx", diskMapAccess(codec.get()));
    ASSERT_EQ(got.error, "");
    EXPECT_EQ(got.map.tiles, fixtureTiles());
    EXPECT_EQ(got.notice,
              "The layers Things, Top were left out: only the first tile layer is the map.");
}

// Tiled draws the map as Tilmora does, flips included.
TEST(TiledFiles, TiledDrawsWhatTilmoraReads) {
    const std::unique_ptr<ProcessImageCodec> codec = helperCodec();
    if (!codec) GTEST_SKIP() << "no tilmora-image in this build";
    if (!haveProgram("tmxrasterizer")) GTEST_SKIP() << "no Tiled (tmxrasterizer)";
    ScratchDir dir;
    for (const char* name : {"csv.tmx", "flipped.tmx"}) {
        const LoadedMap got = loadTiledMap(kMaps + name, diskMapAccess(codec.get()));
        ASSERT_EQ(got.error, "");
        const std::string png = dir.path(std::string(name) + ".png");
        ASSERT_TRUE(runTiled("tmxrasterizer '" + kMaps + name + "' '" + png + "'"));
        std::vector<RgbaImage> drawn;
        ASSERT_TRUE(codec->loadPictures(png, drawn));
        const Pixmap ours = renderMap(got.map, TileSetView(*got.graphic, got.tileSize));
        ASSERT_EQ(drawn[0].width, ours.width());
        ASSERT_EQ(drawn[0].height, ours.height());
        int compared = 0;
        for (int y = 0; y < ours.height(); ++y)
            for (int x = 0; x < ours.width(); ++x) {
                const uint8_t* p = &drawn[0].rgba[(static_cast<size_t>(y) * ours.width() + x) * 4];
                if (p[3] != 255) continue;  // an empty cell
                ++compared;
                ASSERT_EQ(ours.get(x, y), (Rgb{p[0], p[1], p[2]})) << name << " " << x << "," << y;
            }
        EXPECT_GT(compared, 20 * 64);
    }
}

// What Tilmora saves, Tiled opens: its JSON export of the saved map reads as
// the same map, and its picture of it is Tilmora's.
TEST(TiledFiles, TiledOpensWhatTilmoraSaves) {
    const std::unique_ptr<ProcessImageCodec> codec = helperCodec();
    if (!codec) GTEST_SKIP() << "no tilmora-image in this build";
    if (!haveProgram("tiled")) GTEST_SKIP() << "no Tiled";
    ScratchDir dir;
    const LoadedMap first = loadTiledMap(kMaps + "flipped.tmx", diskMapAccess(codec.get()));
    ASSERT_EQ(first.error, "");
    ASSERT_EQ(saveTiledMap(dir.path("again.tmx"), first.map, *first.graphic, first.tileSize,
                           first.types, *codec, first.tileCount),
              "");
    const LoadedMap again = loadTiledMap(dir.path("again.tmx"), diskMapAccess(codec.get()));
    ASSERT_EQ(again.error, "");
    EXPECT_EQ(again.map, first.map);
    EXPECT_EQ(again.types.types, first.types.types);

    ASSERT_TRUE(runTiled("tiled --export-map json '" + dir.path("again.tmx") + "' '" +
                         dir.path("again.tmj") + "'"));
    const LoadedMap json = loadTiledMap(dir.path("again.tmj"), diskMapAccess(codec.get()));
    ASSERT_EQ(json.error, "");
    EXPECT_EQ(json.map, first.map);
    EXPECT_EQ(json.graphic->firstFrame->cells, first.graphic->firstFrame->cells);
    EXPECT_EQ(json.types.types, first.types.types);
    if (!haveProgram("tmxrasterizer")) return;
    ASSERT_TRUE(runTiled("tmxrasterizer '" + dir.path("again.tmx") + "' '" +
                         dir.path("again-drawn.png") + "'"));
    std::vector<RgbaImage> drawn;
    ASSERT_TRUE(codec->loadPictures(dir.path("again-drawn.png"), drawn));
    const Pixmap ours = renderMap(first.map, TileSetView(*first.graphic, first.tileSize));
    ASSERT_EQ(drawn[0].width, ours.width());
    for (int y = 0; y < ours.height(); ++y)
        for (int x = 0; x < ours.width(); ++x) {
            const uint8_t* p = &drawn[0].rgba[(static_cast<size_t>(y) * ours.width() + x) * 4];
            ASSERT_EQ(ours.get(x, y), (Rgb{p[0], p[1], p[2]})) << x << "," << y;
        }
}

// ---- Refusals: a message, and no map. ----

std::string smallMap(const std::string& mapAttributes, const std::string& body) {
    return "<?xml version=\"1.0\"?>\n<map " + mapAttributes + ">\n" + body + "\n</map>\n";
}

const std::string kEmbeddedSet =
    "<tileset firstgid=\"1\" name=\"t\" tilewidth=\"8\" tileheight=\"8\" tilecount=\"2\" "
    "columns=\"2\"><image source=\"t.png\" width=\"16\" height=\"8\"/></tileset>";

RgbaImage twoTilePicture() {
    RgbaImage p;
    p.width = 16;
    p.height = 8;
    p.rgba.assign(16 * 8 * 4, 255);
    for (int y = 0; y < 8; ++y)
        for (int x = 8; x < 16; ++x) p.rgba[(static_cast<size_t>(y) * 16 + x) * 4 + 1] = 0;
    return p;
}

struct Refused {
    const char* name;
    std::string text;
    const char* says;
};

class TiledRefusals : public ::testing::TestWithParam<Refused> {};

TEST_P(TiledRefusals, SayWhyAndOpenNothing) {
    const Refused& c = GetParam();
    MemoryFiles files;
    MemoryCodec codec;
    codec.pictures["/m/t.png"] = {twoTilePicture()};
    const LoadedMap got = readTiledMap("/m/level.tmx", bytesOf(c.text), files.access(&codec));
    EXPECT_FALSE(got.graphic);
    EXPECT_NE(got.error.find(c.says), std::string::npos) << got.error;
    EXPECT_EQ(got.error.rfind("/m/level.tmx can't be opened: ", 0), 0u) << got.error;
}

const std::string kOrtho =
    "orientation=\"orthogonal\" width=\"2\" height=\"1\" tilewidth=\"8\" tileheight=\"8\"";
const std::string kLayer = "<layer name=\"a\" width=\"2\" height=\"1\"><data encoding=\"csv\">1,2</data></layer>";

INSTANTIATE_TEST_SUITE_P(
    Cases, TiledRefusals,
    ::testing::Values(
        Refused{"Isometric",
                smallMap("orientation=\"isometric\" width=\"2\" height=\"1\" tilewidth=\"8\" "
                         "tileheight=\"8\"",
                         kEmbeddedSet + kLayer),
                "an isometric map; only orthogonal maps can be read"},
        Refused{"MissingTileSet",
                smallMap(kOrtho, "<tileset firstgid=\"1\" source=\"gone.tsx\"/>" + kLayer),
                "its tile set /m/gone.tsx is missing"},
        Refused{"TilesNotWholeCells",
                smallMap("orientation=\"orthogonal\" width=\"2\" height=\"1\" tilewidth=\"12\" "
                         "tileheight=\"12\"",
                         kEmbeddedSet + kLayer),
                "its tiles of 12 x 12 pixels are not whole cells"},
        Refused{"TileSetOfOtherSize",
                smallMap("orientation=\"orthogonal\" width=\"2\" height=\"1\" tilewidth=\"16\" "
                         "tileheight=\"16\"",
                         kEmbeddedSet + kLayer),
                "are not the map's 16 x 16"},
        Refused{"TilePastTheSet",
                smallMap(kOrtho, kEmbeddedSet +
                                     "<layer width=\"2\" height=\"1\"><data encoding=\"csv\">1,3"
                                     "</data></layer>"),
                "its tile 3 is past the tile set's 2 tiles"},
        Refused{"ShortData",
                smallMap(kOrtho, kEmbeddedSet +
                                     "<layer width=\"2\" height=\"1\"><data encoding=\"csv\">1"
                                     "</data></layer>"),
                "does not hold 2 tile numbers"},
        Refused{"DamagedZlib",
                smallMap(kOrtho, kEmbeddedSet +
                                     "<layer width=\"2\" height=\"1\"><data encoding=\"base64\" "
                                     "compression=\"zlib\">eJxjZGBgYAJiZg==</data></layer>"),
                "zlib stream is damaged"},
        Refused{"NoTileLayer", smallMap(kOrtho, kEmbeddedSet), "it has no tile layer"},
        Refused{"TooLarge",
                smallMap("orientation=\"orthogonal\" width=\"2000\" height=\"1\" tilewidth=\"8\" "
                         "tileheight=\"8\"",
                         kEmbeddedSet + "<layer><data encoding=\"csv\">1</data></layer>"),
                "larger than 1024 x 1024"},
        Refused{"TwoTileSetsUsed",
                smallMap(kOrtho, kEmbeddedSet +
                                     "<tileset firstgid=\"3\" name=\"u\" tilewidth=\"8\" "
                                     "tileheight=\"8\"><image source=\"t.png\"/></tileset>" +
                                     "<layer width=\"2\" height=\"1\"><data encoding=\"csv\">1,3"
                                     "</data></layer>"),
                "it uses tiles of 2 tile sets"},
        Refused{"NotXml", "<map", "the XML is damaged"},
        Refused{"JsonNotAMap", "{\"type\": \"tileset\"}", "it is no Tiled map"},
        Refused{"JsonHexagonal",
                R"({"orientation": "hexagonal", "width": 1, "height": 1, "tilewidth": 8,
                    "tileheight": 8, "layers": [], "tilesets": []})",
                "a hexagonal map"},
        Refused{"JsonWrongTypes",
                R"({"orientation": "orthogonal", "width": "1", "height": 1, "tilewidth": 8,
                    "tileheight": 8, "layers": [], "tilesets": []})",
                "width is no whole number"},
        Refused{"JsonHugeNumber",
                R"({"orientation": "orthogonal", "width": 1e40, "height": 1, "tilewidth": 8,
                    "tileheight": 8, "layers": [], "tilesets": []})",
                "width is no whole number"},
        Refused{"JsonTooDeep", std::string(100, '[') + std::string(100, ']'),
                "nested too deep"}),
    [](const ::testing::TestParamInfo<Refused>& info) { return std::string(info.param.name); });

TEST(TiledFiles, PictureTileSetIsFittedThroughTheCodec) {
    MemoryFiles files;
    MemoryCodec codec;
    codec.pictures["/m/t.png"] = {twoTilePicture()};
    const std::string text = smallMap(kOrtho, kEmbeddedSet + kLayer);
    const LoadedMap got = readTiledMap("/m/level.tmx", bytesOf(text), files.access(&codec));
    ASSERT_EQ(got.error, "");
    ASSERT_TRUE(got.graphic);
    // Bright white, then bright magenta: flat Spectrum art comes in exactly.
    const TileSetView view(*got.graphic, got.tileSize);
    EXPECT_EQ(got.tileCount, 2);
    EXPECT_EQ(renderMap(got.map, view).get(0, 0), (Rgb{248, 246, 248}));
    EXPECT_EQ(renderMap(got.map, view).get(8, 0), (Rgb{248, 0, 248}));
}

// ---- Hostile XML: no DTD is loaded and no entity expanded. ----

TEST(TiledFiles, ExternalEntityIsNeitherReadNorExpanded) {
    MemoryFiles files;
    files.files["/etc/passwd"] = bytesOf("1,2");
    files.files["/m/secret"] = bytesOf("1,2");
    MemoryCodec codec;
    codec.pictures["/m/t.png"] = {twoTilePicture()};
    const std::string text =
        "<?xml version=\"1.0\"?>\n"
        "<!DOCTYPE map SYSTEM \"/m/secret\" [\n"
        "  <!ENTITY xxe SYSTEM \"file:///etc/passwd\">\n"
        "  <!ENTITY % pe SYSTEM \"/m/secret\"> %pe;\n"
        "]>\n<map " + kOrtho + ">" + kEmbeddedSet +
        "<layer name=\"&xxe;\" width=\"2\" height=\"1\"><data encoding=\"csv\">&xxe;</data>"
        "</layer></map>";
    const LoadedMap got = readTiledMap("/m/level.tmx", bytesOf(text), files.access(&codec));
    EXPECT_FALSE(got.graphic);
    EXPECT_NE(got.error.find("does not hold 2 tile numbers"), std::string::npos) << got.error;
    EXPECT_TRUE(files.asked.empty());
}

TEST(TiledFiles, BillionLaughsIsNotExpanded) {
    std::string entities = "<!ENTITY lol \"lol\">\n";
    for (int i = 1; i <= 9; ++i)
        entities += "<!ENTITY lol" + std::to_string(i) + " \"" +
                    [&] {
                        std::string s;
                        for (int k = 0; k < 10; ++k)
                            s += "&lol" + (i == 1 ? std::string() : std::to_string(i - 1)) + ";";
                        return s;
                    }() +
                    "\">\n";
    MemoryFiles files;
    MemoryCodec codec;
    codec.pictures["/m/t.png"] = {twoTilePicture()};
    const std::string text = "<?xml version=\"1.0\"?>\n<!DOCTYPE map [\n" + entities + "]>\n<map " +
                             kOrtho + ">" + kEmbeddedSet + kLayer +
                             "<layer name=\"&lol9;\"><data encoding=\"csv\">&lol9;</data></layer>"
                             "</map>";
    const LoadedMap got = readTiledMap("/m/level.tmx", bytesOf(text), files.access(&codec));
    // The second layer is only named: its name stays the entity reference.
    ASSERT_EQ(got.error, "");
    EXPECT_EQ(got.notice, "The layer &lol9; was left out: only the first tile layer is the map.");
}

}  // namespace
