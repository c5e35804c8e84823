/*
 * Lays out a map and its tile set as bytes and frames for export, and tells where a given map tile
 * ends up in those bytes. mapBytes produces the map part by walking the tiles in the chosen order,
 * while locateMapCell finds a single tile's position by arithmetic through cellIndex. Both take
 * the width of an entry from mapBitsPerTile, and their ideas of tile order and nibble order must
 * stay the same, or the position shown would not match the exported data.
 */
#include "map/MapExport.h"

#include <algorithm>

namespace {

// The place of tile (x, y) in the order, counted in tiles from 0.
long cellIndex(const TileMap& map, MapOrder order, int x, int y) {
    if (order == MapOrder::Rows) return static_cast<long>(y) * map.width + x;
    // Whole screen rows above, then whole screens to the left in this row of
    // screens, then rows of this screen.
    const int sx = x / map.screenWidth, sy = y / map.screenHeight;
    // Example: in a map of 40 x 30 with screens of 32 x 24, tile (35, 26) has top 24, left 32,
    // screenRows 6 and width 8. Its index is 24 * 40 + 32 * 6 + 2 * 8 + 3 = 1171.
    const int top = sy * map.screenHeight;
    const int screenRows = std::min(map.screenHeight, map.height - top);
    const int left = sx * map.screenWidth;
    const int width = std::min(map.screenWidth, map.width - left);
    return static_cast<long>(top) * map.width + static_cast<long>(left) * screenRows +
           static_cast<long>(y - top) * width + (x - left);
}

}  // namespace

int mapBitsPerTile(MapBits bits, int tileCount) {
    switch (bits) {
        case MapBits::Four: return 4;
        case MapBits::Eight: return 8;
        case MapBits::Sixteen: return 16;
        case MapBits::Auto: break;
    }
    // 256 tiles are numbered 0 to 255 and still fit a byte; the 257th needs two. Four bits are
    // used only when asked for.
    return tileCount > 256 ? 16 : 8;
}

MapBytes mapBytes(const TileMap& map, int tileCount, MapOrder order, MapBits bits) {
    MapBytes out;
    const int per = mapBitsPerTile(bits, tileCount);
    // The refusals go by the size of the set, not by the numbers the map happens to use, and leave
    // bytes empty.
    if (per == 4 && tileCount > 16) {
        out.error = "Four bits per tile hold 16 tiles; the tile set has " +
                    std::to_string(tileCount) + ".";
        return out;
    }
    if (per == 8 && tileCount > 256) {
        out.error = "One byte per tile holds 256 tiles; the tile set has " +
                    std::to_string(tileCount) + ".";
        return out;
    }
    const size_t cells = static_cast<size_t>(map.width) * map.height;
    std::vector<uint16_t> ordered;
    // Row order is how the map is read here already, so its own vector serves without a copy;
    // ordered is filled only for screens.
    const std::vector<uint16_t>* tiles = &map.tiles;
    if (order == MapOrder::Screens) {
        ordered.reserve(cells);
        // The min bounds cut the right and bottom edge screens to the map, so exactly cells
        // numbers are pushed, as the loops below expect.
        for (int sy = 0; sy < map.height; sy += map.screenHeight)
            for (int sx = 0; sx < map.width; sx += map.screenWidth)
                for (int y = sy; y < std::min(map.height, sy + map.screenHeight); ++y)
                    for (int x = sx; x < std::min(map.width, sx + map.screenWidth); ++x)
                        ordered.push_back(static_cast<uint16_t>(map.at(x, y)));
        tiles = &ordered;
    }
    if (per == 16) {
        out.bytes.resize(cells * 2);
        for (size_t i = 0; i < cells; ++i) {
            // Low byte first: tile 0x0123 is written as 23 01.
            out.bytes[i * 2] = static_cast<uint8_t>((*tiles)[i] & 0xFF);
            out.bytes[i * 2 + 1] = static_cast<uint8_t>((*tiles)[i] >> 8);
        }
    } else if (per == 8) {
        out.bytes.resize(cells);
        for (size_t i = 0; i < cells; ++i) out.bytes[i] = static_cast<uint8_t>((*tiles)[i]);
    } else {
        // Rounded up, so 5 tiles take 3 bytes and the last low nibble stays 0. The bytes must
        // start at zero because the nibbles are joined with or: tiles 3 and 10 give 0x3A.
        out.bytes.assign((cells + 1) / 2, 0);
        for (size_t i = 0; i < cells; ++i)
            out.bytes[i / 2] |= static_cast<uint8_t>(((*tiles)[i] & 0x0F) << (i % 2 ? 0 : 4));
    }
    return out;
}

std::unique_ptr<Document> tileFrames(const TileSetView& view, int count) {
    const TileSize size = view.size();
    // Asking for more tiles than the view has gives those it has; asking for none still gives one
    // frame.
    count = std::max(1, std::min(count, view.count()));
    const bool withMask = view.graphic().layerCount == 2;
    auto doc = std::make_unique<Document>(size.widthPixels(), size.heightPixels(), withMask, 1);
    doc->name = view.graphic().name;
    // link points at the slot for the next frame, first in the document and then in the frame just
    // filled. A frame already in the slot is used, and an empty slot gets a new layer.
    std::unique_ptr<Layer>* link = &doc->firstFrame;
    for (int n = 0; n < count; ++n) {
        if (!*link) {
            *link = makeLayer(size.widthPixels(), size.heightPixels());
            if (withMask) (*link)->mask = makeLayer(size.widthPixels(), size.heightPixels());
        }
        Layer& frame = **link;
        const TileSetView::Place p = view.place(n);
        for (int r = 0; r < size.rows; ++r)
            for (int c = 0; c < size.columns; ++c) {
                const uint8_t* from = p.frame->cell(p.column + c, p.row + r);
                std::copy(from, from + kCellBytes, frame.cell(c, r));
                if (withMask && p.frame->mask) {
                    const uint8_t* m = p.frame->mask->cell(p.column + c, p.row + r);
                    std::copy(m, m + 8, frame.mask->cell(c, r));
                }
            }
        link = &frame.next;
    }
    // The frames were linked by hand, so the frame count and the details held by the first frame
    // must be brought in line with the chain.
    doc->frameCount = count;
    doc->firstFrame->planes = withMask ? 2 : 1;
    doc->firstFrame->lastFrame = count - 1;
    return doc;
}

std::vector<uint8_t> tileTypeBytes(const TileTypes& types, int tileCount) {
    // A negative count gives an empty result instead of a huge size after the cast.
    std::vector<uint8_t> out(static_cast<size_t>(std::max(0, tileCount)));
    for (int n = 0; n < tileCount; ++n) out[static_cast<size_t>(n)] = static_cast<uint8_t>(types.typeOf(n));
    return out;
}

std::vector<std::pair<std::string, long>> mapConstants(const TileMap& map, int tileCount,
                                                       long tileBytes) {
    return {{"MAP_WIDTH", map.width},         {"MAP_HEIGHT", map.height},
            {"SCREEN_WIDTH", map.screenWidth}, {"SCREEN_HEIGHT", map.screenHeight},
            {"SCREENS", map.screenCount()},    {"TILES", tileCount},
            {"TILE_BYTES", tileBytes}};
}

MapCellByte locateMapCell(const TileMap& map, int tileCount, MapOrder order, MapBits bits, int x,
                          int y) {
    MapCellByte at;
    // Outside the map the result keeps its starting byte of -1, which mapCellText turns into empty
    // text.
    if (!map.contains(x, y)) return at;
    const long i = cellIndex(map, order, x, y);
    const int per = mapBitsPerTile(bits, tileCount);
    // Even places take the high nibble, as in mapBytes: index 7 lies in byte 3, low nibble.
    if (per == 4) {
        at.byte = i / 2;
        at.nibble = true;
        at.highNibble = i % 2 == 0;
    } else {
        // At 16 bits index 1171 starts at byte 1171 * 2 = 2342.
        at.bytes = per / 8;
        at.byte = i * at.bytes;
    }
    return at;
}

std::string mapCellText(const MapCellByte& location) {
    if (location.byte < 0) return "";
    std::string text = "byte " + std::to_string(location.byte);
    if (location.bytes == 2) text += "-" + std::to_string(location.byte + 1);
    if (location.nibble) text += location.highNibble ? " high nibble" : " low nibble";
    return text;
}
