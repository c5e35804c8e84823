// libFuzzer target for the map readers (see fuzz/run): Tiled's XML and JSON
// maps, and their layer data. The first byte chooses what the rest is: a
// map (its tile set and picture come from fixed files the reader may ask
// for), or layer data with its encoding and count. Whatever the bytes, a
// map comes back whole (every tile number inside its tile set, the set's
// graphic holding them all) or not at all, with a message beginning with
// the path.
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzInput.h"
#include "map/TiledData.h"
#include "map/TiledRead.h"

namespace {

// Any picture asked for is four 8x8 tiles in two Spectrum colours.
class FixedCodec : public ImageCodec {
public:
    bool load(const std::string&, RgbImage& out) const override {
        out.width = 32;
        out.height = 8;
        out.rgb.assign(32 * 8 * 3, 0);
        for (size_t i = 0; i < out.rgb.size(); i += 3)
            out.rgb[i] = static_cast<uint8_t>((i / 3) % 5 ? 200 : 0);
        return true;
    }
    RgbImage rescale(const RgbImage& image, int, int) const override { return image; }
    bool save(const std::string&, const Pixmap&) const override { return false; }
};

const char* const kTileSetXml =
    "<tileset name=\"t\" tilewidth=\"8\" tileheight=\"8\" tilecount=\"4\" columns=\"4\">"
    "<image source=\"tiles.png\" width=\"32\" height=\"8\"/>"
    "<tile id=\"1\"><properties><property name=\"type\" type=\"int\" value=\"2\"/></properties>"
    "</tile><tile id=\"2\" type=\"ladder\"/></tileset>";
const char* const kTileSetJson =
    "{\"columns\":4,\"image\":\"tiles.png\",\"imageheight\":8,\"imagewidth\":32,\"margin\":0,"
    "\"name\":\"t\",\"spacing\":0,\"tilecount\":4,\"tileheight\":8,\"tilewidth\":8,"
    "\"tiles\":[{\"id\":1,\"properties\":[{\"name\":\"type\",\"type\":\"int\",\"value\":2}]}],"
    "\"type\":\"tileset\"}";

MapFileAccess fixedFiles(const ImageCodec* codec) {
    MapFileAccess access;
    access.codec = codec;
    access.readFile = [](const std::string& path, std::vector<uint8_t>& out) {
        const std::string ending = path.size() >= 4 ? path.substr(path.size() - 4) : path;
        const char* text = ending == ".tsx" ? kTileSetXml : ending == ".tsj" ? kTileSetJson : nullptr;
        if (!text) return false;
        out.assign(text, text + std::char_traits<char>::length(text));
        return true;
    };
    return access;
}

void checkMap(const LoadedMap& loaded) {
    if (!loaded.graphic) {
        FUZZ_CHECK(loaded.error.rfind("fuzz.tmx can't be opened: ", 0) == 0);
        return;
    }
    FUZZ_CHECK(loaded.error.empty());
    const TileMap& map = loaded.map;
    FUZZ_CHECK(map.width >= 1 && map.width <= kMaxMapSide);
    FUZZ_CHECK(map.height >= 1 && map.height <= kMaxMapSide);
    FUZZ_CHECK(map.tiles.size() == static_cast<size_t>(map.width) * map.height);
    FUZZ_CHECK(map.screenWidth >= 1 && map.screenHeight >= 1);
    FUZZ_CHECK(loaded.tileCount >= 1);
    FUZZ_CHECK(map.highestTile() < loaded.tileCount);
    FUZZ_CHECK(TileSetView(*loaded.graphic, loaded.tileSize).count() >= loaded.tileCount);
    FUZZ_CHECK(loaded.types.types.size() == static_cast<size_t>(loaded.tileCount));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzInput in(data, size);
    const int what = in.number(0, 3);
    if (what < 2) {
        static const FixedCodec codec;
        checkMap(readTiledMap("fuzz.tmx", in.rest(), fixedFiles(&codec)));
        return 0;
    }
    // Layer data: an encoding, a count and the text.
    static const char* const compressions[] = {"", "zlib", "gzip", "zstd"};
    const bool csv = what == 2;
    const char* compression = compressions[in.number(0, 3)];
    const size_t count = static_cast<size_t>(in.number(0, 4096));
    const std::vector<uint8_t> rest = in.rest();
    const std::string text(rest.begin(), rest.end());
    std::vector<uint32_t> gids;
    const std::string why =
        decodeLayerData(csv ? "csv" : "base64", csv ? "" : compression, text, count, gids);
    FUZZ_CHECK(why.empty() ? gids.size() == count : !why.empty());
    return 0;
}
