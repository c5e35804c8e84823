#pragma once
// A tile set: an ordinary graphic cut into tiles of a whole number of cells
// (1 x 1 to 4 x 4 cells, 8 x 8 to 32 x 32 pixels). Tiles are numbered from 0
// in reading order over the first frame, then over each next frame; a part
// of the graphic too small for a whole tile holds none. Each tile has a type
// (0-255, solid, deadly, ladder ...) whose names the user may edit.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "model/Document.h"
#include "model/Pixmap.h"

constexpr int kMaxTileCells = 4;  // a tile side, in cells (32 pixels)

// A tile's size in cells.
struct TileSize {
    int columns = 1;
    int rows = 1;

    int widthPixels() const { return columns * 8; }
    int heightPixels() const { return rows * 8; }
    int cells() const { return columns * rows; }
    bool operator==(const TileSize& o) const { return columns == o.columns && rows == o.rows; }
    bool operator!=(const TileSize& o) const { return !(*this == o); }
};

bool validTileSize(TileSize size);
// A tile size given in pixels: each side a whole number of cells up to 32.
std::optional<TileSize> tileSizeFromPixels(int width, int height);
// "16x16" (pixels; 'x' or 'X'); nothing when it is no valid tile size.
std::optional<TileSize> parseTileSize(const std::string& text);

// The tile geometry of a graphic: where each tile lies. It reads the
// graphic's frames at each call, so a graphic edited in the editor shows at
// once in whatever draws from the view.
class TileSetView {
public:
    TileSetView(const Document& graphic, TileSize size);

    TileSize size() const { return tile; }
    int perRow() const { return across; }
    int perFrame() const { return across * down; }
    // Every tile of every frame.
    int count() const;

    // Where tile n lies: its frame and the cell column and row of its
    // top-left cell; frame null when there is no tile n.
    struct Place {
        const Layer* frame = nullptr;
        int column = 0;
        int row = 0;
    };
    Place place(int n) const;

    // The 9 bytes (8 pixel rows, attribute) of cell (column, row) of tile
    // n, and of its mask (null when the graphic has none).
    const uint8_t* cell(int n, int column, int row) const;
    const uint8_t* maskCell(int n, int column, int row) const;

    const Document& graphic() const { return doc; }

private:
    const Document& doc;
    TileSize tile;
    int across = 0;
    int down = 0;
};

// The types of the tiles and the names of the types.
constexpr int kTileTypeCount = 256;
std::vector<std::string> defaultTileTypeNames();  // empty, platform, wall, ladder, fodder, deadly, custom

struct TileTypes {
    std::vector<uint8_t> types;  // per tile; tiles past the end are type 0
    std::vector<std::string> names = defaultTileTypeNames();  // per type; past the end unnamed

    int typeOf(int tile) const {
        return tile >= 0 && static_cast<size_t>(tile) < types.size() ? types[tile] : 0;
    }
    void setType(int tile, int type);
    // The name of a type: its own, or its number when it has none.
    std::string nameOf(int type) const;
};

// Laying tiles out in a new graphic: at most 16 tiles to a row (and no wider
// than 256 pixels), as many rows as a 192-pixel frame holds, then further
// frames of the same size. A set smaller than a row is one row of itself.
struct TileSetLayout {
    int perRow = 1;
    int rows = 1;  // rows of tiles in each frame
    int frames = 1;
    int widthPixels(TileSize size) const { return perRow * size.widthPixels(); }
    int heightPixels(TileSize size) const { return rows * size.heightPixels(); }
};
TileSetLayout tileSetLayout(int count, TileSize size);
// The bytes a graphic may take (17 per cell of every frame), the limit of a
// native file; a layout above it cannot be kept.
bool layoutFits(const TileSetLayout& layout, TileSize size);

// One tile's cells in reading order (9 bytes each), then, when withMask, its
// mask cells' 8 rows each: what tells tiles apart.
std::vector<uint8_t> tileBytes(const TileSetView& view, int n, bool withMask);

// A blank graphic of layout (with a mask plane when withMask) into which
// tiles are put with putTile.
std::unique_ptr<Document> blankTileGraphic(const TileSetLayout& layout, TileSize size,
                                           bool withMask);
// Writes a tile's cells (and mask rows) as tileBytes gives them into place n
// of graphic laid out by layout.
void putTile(Document& graphic, const TileSetLayout& layout, TileSize size, int n,
             const std::vector<uint8_t>& bytes, bool withMask);

// The tiles 0 .. count-1 drawn at 1:1, perRow to a row: the picture a Tiled
// tile set holds. With transparent, pixels the mask lets through are that
// colour.
Pixmap tileSetPicture(const TileSetView& view, int count, std::optional<Rgb> transparent);
