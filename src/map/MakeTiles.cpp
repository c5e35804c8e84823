/*
 * Turns a frame into a map with its tile set, and draws a map back into pixels. makeTiles has
 * cutTile write the content of one tile after another into a byte string, and equal strings share
 * a number. Those numbers fill the map, while the distinct strings, kept in number order, are put
 * into the graphic at the end. drawMapFrame and renderMap go the other way and look up the place
 * of each map tile in a TileSetView: the first copies whole cells into a frame, the second draws
 * pixel by pixel.
 */
#include "map/MakeTiles.h"

#include <algorithm>
#include <string_view>
#include <unordered_map>

#include "anim/FrameRender.h"

namespace {

constexpr int kMaskRowBytes = 8;

// The bytes of the tile whose top-left cell is (left, top) in frame, as
// tileBytes gives them; cells past the frame blank.
void cutTile(const Layer& frame, bool withMask, TileSize size, int left, int top,
             std::string& out) {
    // The caller passes the same string for one tile after another, so the bytes of the tile
    // before must go first.
    out.clear();
    for (int r = 0; r < size.rows; ++r)
        for (int c = 0; c < size.columns; ++c) {
            // In a frame 5 cells wide cut into tiles of 2 columns, the third tile has left 4, so
            // its column 1 falls on cell 5 and comes out blank.
            if (left + c < frame.widthChars && top + r < frame.heightChars) {
                const uint8_t* cell = frame.cell(left + c, top + r);
                out.append(reinterpret_cast<const char*>(cell), kCellBytes);
            } else {
                out.append(8, '\0');
                out.push_back(static_cast<char>(kBlankAttribute));
            }
        }
    // The masks follow after all the cells, so two tiles with the same pixels and attributes but
    // different masks give different strings and stay separate.
    if (!withMask) return;
    for (int r = 0; r < size.rows; ++r)
        for (int c = 0; c < size.columns; ++c) {
            if (frame.mask && left + c < frame.widthChars && top + r < frame.heightChars) {
                const uint8_t* cell = frame.mask->cell(left + c, top + r);
                out.append(reinterpret_cast<const char*>(cell), kMaskRowBytes);
            } else {
                out.append(kMaskRowBytes, '\0');
            }
        }
}

}  // namespace

std::string madeTilesMessage(int cells, int tiles) {
    return std::to_string(cells) + " cells \xE2\x86\x92 " + std::to_string(tiles) + " tiles";
}

MadeTiles makeTiles(const Layer& frame, bool withMask, TileSize size) {
    MadeTiles made;
    // Must come before the divisions below, which use the size as divisor.
    if (!validTileSize(size)) {
        made.error = "Tiles are 1 to 4 cells (8 to 32 pixels) either way.";
        return made;
    }
    withMask = withMask && frame.mask;
    // Rounded up so that a partial last column still gets a tile: 33 cells at 2 columns give (33 +
    // 1) / 2 = 17.
    const int across = (frame.widthChars + size.columns - 1) / size.columns;
    const int down = (frame.heightChars + size.rows - 1) / size.rows;
    made.map = TileMap(across, down, defaultScreenSide(kMaxWidth, size.widthPixels()),
                       defaultScreenSide(kMaxHeight, size.heightPixels()));

    std::unordered_map<std::string, int> seen;
    seen.reserve(static_cast<size_t>(across) * down);
    std::vector<std::string> distinct;
    std::string bytes;
    for (int ty = 0; ty < down; ++ty)
        for (int tx = 0; tx < across; ++tx) {
            cutTile(frame, withMask, size, tx * size.columns, ty * size.rows, bytes);
            // The number offered is the next free one and is stored only when the bytes are new;
            // otherwise it->second is the number given earlier. Tiles A, B, A become 0, 1, 0.
            auto [it, fresh] = seen.try_emplace(bytes, static_cast<int>(distinct.size()));
            if (fresh) distinct.push_back(bytes);
            made.map.set(tx, ty, it->second);
        }

    const int count = static_cast<int>(distinct.size());
    const TileSetLayout layout = tileSetLayout(count, size);
    // The map is already filled when this refusal happens, so the null graphic and the error mark
    // the failure.
    if (!layoutFits(layout, size)) {
        made.error = "The " + std::to_string(count) + " tiles do not fit in one graphic.";
        return made;
    }
    made.graphic = blankTileGraphic(layout, size, withMask);
    for (int n = 0; n < count; ++n) {
        const std::string& b = distinct[static_cast<size_t>(n)];
        putTile(*made.graphic, layout, size, n, std::vector<uint8_t>(b.begin(), b.end()),
                withMask);
    }
    made.tileCount = count;
    // The cells counted here are places in the map, not character cells: a 32 x 24 frame in 2 x 2
    // tiles counts 16 x 12 = 192.
    made.message = madeTilesMessage(across * down, count);
    return made;
}

std::unique_ptr<Layer> drawMapFrame(const TileMap& map, const TileSetView& view) {
    const TileSize size = view.size();
    const long width = static_cast<long>(map.width) * size.widthPixels();
    const long height = static_cast<long>(map.height) * size.heightPixels();
    // A map without any tiles gives null as well, not just one that is too large.
    if (width < 1 || height < 1 || width > kMaxWidth || height > kMaxHeight) return nullptr;
    const bool withMask = view.graphic().layerCount == 2;
    auto out = makeLayer(static_cast<int>(width), static_cast<int>(height));
    if (withMask) out->mask = makeLayer(static_cast<int>(width), static_cast<int>(height));
    for (int ty = 0; ty < map.height; ++ty)
        for (int tx = 0; tx < map.width; ++tx) {
            const TileSetView::Place p = view.place(map.at(tx, ty));
            // The cells of such a tile stay as makeLayer made them.
            if (!p.frame) continue;
            for (int r = 0; r < size.rows; ++r)
                for (int c = 0; c < size.columns; ++c) {
                    const int col = tx * size.columns + c, row = ty * size.rows + r;
                    const uint8_t* from = p.frame->cell(p.column + c, p.row + r);
                    std::copy(from, from + kCellBytes, out->cell(col, row));
                    if (withMask && p.frame->mask) {
                        const uint8_t* m = p.frame->mask->cell(p.column + c, p.row + r);
                        std::copy(m, m + kMaskRowBytes, out->mask->cell(col, row));
                    }
                }
        }
    return out;
}

Pixmap renderMap(const TileMap& map, const TileSetView& view) {
    const TileSize size = view.size();
    Pixmap out(map.width * size.widthPixels(), map.height * size.heightPixels());
    for (int ty = 0; ty < map.height; ++ty)
        for (int tx = 0; tx < map.width; ++tx) {
            const TileSetView::Place p = view.place(map.at(tx, ty));
            if (!p.frame) {
                out.fillRect(tx * size.widthPixels(), ty * size.heightPixels(), size.widthPixels(),
                             size.heightPixels(), Rgb{0, 0, 0});
                continue;
            }
            // The place counts in cells, so it is multiplied by 8 to reach the tile's first pixel
            // in the frame.
            for (int y = 0; y < size.heightPixels(); ++y)
                for (int x = 0; x < size.widthPixels(); ++x)
                    out.set(tx * size.widthPixels() + x, ty * size.heightPixels() + y,
                            animationPixel(*p.frame, MaskView::Graphic, false, p.column * 8 + x,
                                           p.row * 8 + y));
        }
    return out;
}
