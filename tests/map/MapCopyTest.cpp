// A map's recovery copy keeps all the map holds and where its tile set comes
// back from; a damaged copy is refused whole.
#include <gtest/gtest.h>

#include "map/MapCopy.h"

namespace {

MapCopy sampleCopy() {
    MapCopy copy;
    copy.map = TileMap(5, 3, 2, 2);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x) copy.map.set(x, y, y * 300 + x * 7);
    copy.tileSize = {2, 1};
    copy.tileCount = 600;
    copy.types.setType(1, 5);
    copy.types.setType(601, 255);
    copy.types.names[6] = "spring\nboard \\ up";
    copy.types.names.push_back("");
    copy.types.names.push_back("last");
    copy.tileSetCopy = "3.tlm";
    copy.tileSetPath = "/home/u/levels\n/tiles.tlm";
    return copy;
}

TEST(MapCopy, KeepsAllTheMapHolds) {
    const MapCopy copy = sampleCopy();
    const std::optional<MapCopy> back = readMapCopy(writeMapCopy(copy));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->map, copy.map);
    EXPECT_EQ(back->tileSize, copy.tileSize);
    EXPECT_EQ(back->tileCount, 600);
    EXPECT_EQ(back->types.types, copy.types.types);
    EXPECT_EQ(back->types.names, copy.types.names);
    EXPECT_EQ(back->tileSetCopy, "3.tlm");
    EXPECT_EQ(back->tileSetPath, copy.tileSetPath);

    // Either place of the tile set may be missing, not both.
    MapCopy onFile = copy;
    onFile.tileSetCopy.clear();
    ASSERT_TRUE(readMapCopy(writeMapCopy(onFile)));
    EXPECT_EQ(readMapCopy(writeMapCopy(onFile))->tileSetCopy, "");
    onFile.tileSetPath.clear();
    EXPECT_FALSE(readMapCopy(writeMapCopy(onFile)));
}

TEST(MapCopy, ADamagedCopyIsRefused) {
    const std::vector<uint8_t> bytes = writeMapCopy(sampleCopy());
    const std::string text(bytes.begin(), bytes.end());
    const auto replaced = [&](const std::string& from, const std::string& to) {
        std::string t = text;
        const size_t at = t.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        if (at != std::string::npos) t.replace(at, from.size(), to);
        return std::vector<uint8_t>(t.begin(), t.end());
    };
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"empty", {}},
        {"cut short", std::vector<uint8_t>(bytes.begin(), bytes.end() - 3)},
        {"another first line", replaced("tilmora map copy 1", "tilmora map copy 2")},
        {"a map too wide", replaced("size 5 3", "size 1025 3")},
        {"no screen", replaced("screen 2 2", "screen 0 2")},
        {"a tile too big", replaced("tile 2 1", "tile 5 1")},
        {"a type past 255", replaced("types 0 5", "types 0 256")},
        {"a row too short", replaced("\n0,7,14,21,28\n", "\n0,7,14,21\n")},
        {"a row too few", replaced("\n600,607,614,621,628\n", "\n")},
        {"a tile number past 65535", replaced("\n0,7,", "\n65536,7,")},
        {"a stray letter", replaced("\n0,7,", "\n0,x,")},
    };
    for (const Case& c : cases) EXPECT_FALSE(readMapCopy(c.bytes)) << c.what;
}

}  // namespace
