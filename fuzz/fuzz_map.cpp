// libFuzzer target for the map readers (see fuzz/run): Tiled's XML and JSON
// maps, and their layer data; and for making tiles and the map's bytes. The
// first byte chooses what the rest is: a map (its tile set and picture come
// from fixed files the reader may ask for), layer data with its encoding and
// count, a frame to make tiles of, or a map to export. Whatever the bytes, a
// map comes back whole (every tile number inside its tile set, the set's
// graphic holding them all) or not at all, with a message beginning with
// the path; made tiles draw the frame again; every cell's byte holds its
// tile.
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzInput.h"
#include "map/MakeTiles.h"
#include "map/MapExport.h"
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

// A frame of the input's size and bytes (blank past them) made into tiles.
void checkMakeTiles(FuzzInput& in) {
    const int w = in.number(1, 256), h = in.number(1, 192);
    const TileSize size{in.number(1, 4), in.number(1, 4)};
    const bool withMask = in.flag();
    Document doc(w, h, withMask, 1);
    Layer& f = *doc.firstFrame;
    const std::vector<uint8_t> bytes = in.rest();
    for (size_t i = 0; i < bytes.size() && i < f.cells.size(); ++i) {
        f.cells[i] = bytes[i];
        // A mask plane's cells hold pixel rows only (their attribute byte is unused).
        if (withMask && i % kCellBytes != 8) f.mask->cells[i] = static_cast<uint8_t>(bytes[i] >> 3);
    }
    const MadeTiles made = makeTiles(f, withMask, size);
    FUZZ_CHECK(made.graphic);
    const TileSetView view(*made.graphic, size);
    FUZZ_CHECK(view.count() >= made.tileCount);
    FUZZ_CHECK(made.map.highestTile() < made.tileCount);
    // Where the frame is whole tiles, the map draws it again.
    if (f.widthChars % size.columns == 0 && f.heightChars % size.rows == 0) {
        const std::unique_ptr<Layer> back = drawMapFrame(made.map, view);
        FUZZ_CHECK(back && back->cells == f.cells);
        if (withMask) FUZZ_CHECK(back->mask->cells == f.mask->cells);
    }
}

// A map of the input's tile numbers, written in an order and width, read
// back cell by cell through locateMapCell.
void checkMapBytes(FuzzInput& in) {
    TileMap map(in.number(1, 40), in.number(1, 40), in.number(1, 50), in.number(1, 50));
    const int tiles = in.number(1, 1000);
    for (uint16_t& t : map.tiles) t = static_cast<uint16_t>(in.number(0, 999) % tiles);
    const MapOrder order = in.flag() ? MapOrder::Screens : MapOrder::Rows;
    const MapBits bits = static_cast<MapBits>(in.number(0, 3));
    const MapBytes out = mapBytes(map, tiles, order, bits);
    if (!out.error.empty()) {
        FUZZ_CHECK(out.bytes.empty());
        return;
    }
    for (int y = 0; y < map.height; ++y)
        for (int x = 0; x < map.width; ++x) {
            const MapCellByte at = locateMapCell(map, tiles, order, bits, x, y);
            FUZZ_CHECK(at.byte >= 0 && static_cast<size_t>(at.byte + at.bytes) <= out.bytes.size());
            int value = out.bytes[static_cast<size_t>(at.byte)];
            if (at.nibble) value = at.highNibble ? value >> 4 : value & 15;
            if (at.bytes == 2) value |= out.bytes[static_cast<size_t>(at.byte) + 1] << 8;
            FUZZ_CHECK(value == map.at(x, y));
        }
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzInput in(data, size);
    const int what = in.number(0, 5);
    if (what == 4) {
        checkMakeTiles(in);
        return 0;
    }
    if (what == 5) {
        checkMapBytes(in);
        return 0;
    }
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
