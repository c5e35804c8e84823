/*
 * Cuts a graphic into numbered tiles and goes the other way, laying tiles out in a new graphic.
 * TileSetView turns a tile number into a frame and a cell position, and the reading of cells,
 * bytes and pictures goes through it. To build a graphic, tileSetLayout chooses the shape,
 * layoutFits checks it against the limits, blankTileGraphic makes the frames and putTile fills
 * them with what tileBytes gave. The same layout, size and withMask must be used throughout, as
 * the byte positions depend on them.
 */
#include "map/TileSet.h"

#include <algorithm>

#include "anim/FrameRender.h"

namespace {
constexpr int kMaskRowBytes = 8;
constexpr int kGraphicBytesLimit = 41984;  // 17 bytes per cell of every frame
constexpr int kMaxFrames = 32;
constexpr int kMostPerRow = 16;
}  // namespace

bool validTileSize(TileSize size) {
    return size.columns >= 1 && size.rows >= 1 && size.columns <= kMaxTileCells &&
           size.rows <= kMaxTileCells;
}

std::optional<TileSize> tileSizeFromPixels(int width, int height) {
    // Zero, negative and uneven sizes are refused here, so the divisions by 8 are exact: 24 gives
    // 3 cells, 20 gives nothing.
    if (width <= 0 || height <= 0 || width % 8 || height % 8) return std::nullopt;
    const TileSize size{width / 8, height / 8};
    if (!validTileSize(size)) return std::nullopt;
    return size;
}

std::optional<TileSize> parseTileSize(const std::string& text) {
    const size_t x = text.find_first_of("xX");
    // Needs digits on both sides of the x, at most three before it and two after, which also keeps
    // std::stoi below from overflowing.
    if (x == std::string::npos || x == 0 || x + 1 >= text.size() || x > 3 || text.size() - x > 3)
        return std::nullopt;
    // A second x, a sign or a space fails here, so std::stoi sees digits only.
    for (size_t i = 0; i < text.size(); ++i)
        if (i != x && (text[i] < '0' || text[i] > '9')) return std::nullopt;
    return tileSizeFromPixels(std::stoi(text.substr(0, x)), std::stoi(text.substr(x + 1)));
}

// The grid is measured once, from the first frame, and the view keeps a reference, so the graphic
// must outlive it. The divisions round down: 32 cells across hold ten tiles of 3 columns and leave
// 2 columns unused. With no frame or a bad size the grid stays 0 x 0 and the view has no tiles.
TileSetView::TileSetView(const Document& graphic, TileSize size) : doc(graphic), tile(size) {
    if (const Layer* first = graphic.firstFrame.get(); first && validTileSize(size)) {
        across = first->widthChars / size.columns;
        down = first->heightChars / size.rows;
    }
}

int TileSetView::count() const {
    int frames = 0;
    // Stops at whichever comes first, the end of the list or frameCount.
    for (const Layer* l = doc.firstFrame.get(); l && frames < doc.frameCount; l = l->next.get())
        ++frames;
    return perFrame() * frames;
}

// Splits n into a frame and a position in it. With 16 x 16 pixel tiles on frames of 32 x 24 cells
// there are 16 across and 192 to a frame, so tile 210 is number 18 of the second frame, at column
// 4, row 2.
TileSetView::Place TileSetView::place(int n) const {
    Place p;
    // An empty grid must be caught here, before the division by perFrame().
    if (n < 0 || perFrame() == 0) return p;
    int frame = n / perFrame();
    if (frame >= doc.frameCount) return p;
    const Layer* layer = doc.firstFrame.get();
    while (layer && frame-- > 0) layer = layer->next.get();
    if (!layer) return p;
    const int inFrame = n % perFrame();
    p.frame = layer;
    p.column = inFrame % across * tile.columns;
    p.row = inFrame / across * tile.rows;
    return p;
}

const uint8_t* TileSetView::cell(int n, int column, int row) const {
    const Place p = place(n);
    return p.frame ? p.frame->cell(p.column + column, p.row + row) : nullptr;
}

// Null can mean either that there is no tile n or that its frame has no mask.
const uint8_t* TileSetView::maskCell(int n, int column, int row) const {
    const Place p = place(n);
    return p.frame && p.frame->mask ? p.frame->mask->cell(p.column + column, p.row + row)
                                    : nullptr;
}

std::vector<std::string> defaultTileTypeNames() {
    return {"empty", "platform", "wall", "ladder", "fodder", "deadly", "custom"};
}

void TileTypes::setType(int tile, int type) {
    if (tile < 0) return;
    // Grows the list only as far as the tile needs; the tiles skipped over get type 0, which is
    // what typeOf gave for them before.
    if (static_cast<size_t>(tile) >= types.size()) types.resize(static_cast<size_t>(tile) + 1, 0);
    types[static_cast<size_t>(tile)] = static_cast<uint8_t>(std::clamp(type, 0, 255));
}

std::string TileTypes::nameOf(int type) const {
    // An empty name counts as none, so a type whose name was blanked shows its number.
    if (type >= 0 && static_cast<size_t>(type) < names.size() && !names[type].empty())
        return names[type];
    return std::to_string(type);
}

// For 100 tiles of 32 x 32 pixels, 8 fit across and 6 down, so 13 rows are needed, spread over 3
// frames. An invalid size returns the default layout before anything is divided by it.
TileSetLayout tileSetLayout(int count, TileSize size) {
    TileSetLayout layout;
    if (!validTileSize(size)) return layout;
    const int widest = std::min(kMostPerRow, kMaxWidth / size.widthPixels());
    const int tallest = kMaxHeight / size.heightPixels();
    // An empty set is laid out as one tile, which keeps perRow and rows at 1 or more for the
    // divisions below.
    count = std::max(count, 1);
    layout.perRow = std::min(widest, count);
    const int rowsNeeded = (count + layout.perRow - 1) / layout.perRow;
    layout.rows = std::min(tallest, rowsNeeded);
    layout.frames = (rowsNeeded + layout.rows - 1) / layout.rows;
    return layout;
}

bool layoutFits(const TileSetLayout& layout, TileSize size) {
    // Every frame counts in full, even if its last rows hold no tiles. A full 256 x 192 frame is
    // 768 cells or 13056 bytes, so three such frames fit and four do not.
    const long cells = static_cast<long>(layout.perRow) * size.columns * layout.rows * size.rows;
    return layout.frames <= kMaxFrames && layout.frames * cells * 17 <= kGraphicBytesLimit;
}

// A tile that does not exist gives an empty result. A 16 x 16 tile with mask gives 4 * 9 + 4 * 8 =
// 68 bytes.
std::vector<uint8_t> tileBytes(const TileSetView& view, int n, bool withMask) {
    const TileSize size = view.size();
    std::vector<uint8_t> out;
    out.reserve(static_cast<size_t>(size.cells()) * (kCellBytes + (withMask ? kMaskRowBytes : 0)));
    const TileSetView::Place p = view.place(n);
    if (!p.frame) return out;
    for (int r = 0; r < size.rows; ++r)
        for (int c = 0; c < size.columns; ++c) {
            const uint8_t* cell = p.frame->cell(p.column + c, p.row + r);
            out.insert(out.end(), cell, cell + kCellBytes);
        }
    if (withMask)
        for (int r = 0; r < size.rows; ++r)
            for (int c = 0; c < size.columns; ++c) {
                if (p.frame->mask) {
                    const uint8_t* cell = p.frame->mask->cell(p.column + c, p.row + r);
                    out.insert(out.end(), cell, cell + kMaskRowBytes);
                } else {
                    // Zeros stand in for a missing mask, so the length depends only on the size
                    // and withMask, as putTile expects.
                    out.insert(out.end(), kMaskRowBytes, 0);
                }
            }
    return out;
}

std::unique_ptr<Document> blankTileGraphic(const TileSetLayout& layout, TileSize size,
                                           bool withMask) {
    auto graphic = std::make_unique<Document>(layout.widthPixels(size), layout.heightPixels(size),
                                              withMask, 1);
    // Starts at 1 because the new document already has its first frame; the rest are added at the
    // end.
    for (int f = 1; f < layout.frames; ++f)
        graphic->insertFrame(graphic->frameCount + 1, graphic->blankFrame());
    return graphic;
}

void putTile(Document& graphic, const TileSetLayout& layout, TileSize size, int n,
             const std::vector<uint8_t>& bytes, bool withMask) {
    const int perFrame = layout.perRow * layout.rows;
    // Frames are numbered from 1 here, tiles from 0.
    Layer* frame = graphic.frame(n / perFrame + 1);
    if (!frame) return;
    const int inFrame = n % perFrame;
    const int left = inFrame % layout.perRow * size.columns;
    const int top = inFrame / layout.perRow * size.rows;
    const uint8_t* p = bytes.data();
    const size_t want =
        static_cast<size_t>(size.cells()) * (kCellBytes + (withMask ? kMaskRowBytes : 0));
    // Too few bytes leave the graphic untouched rather than half written; extra bytes are ignored.
    if (bytes.size() < want) return;
    for (int r = 0; r < size.rows; ++r)
        for (int c = 0; c < size.columns; ++c, p += kCellBytes)
            std::copy(p, p + kCellBytes, frame->cell(left + c, top + r));
    // p now stands just past the cells, at the first mask row. For a frame without a mask these
    // bytes are left unused.
    if (withMask && frame->mask)
        for (int r = 0; r < size.rows; ++r)
            for (int c = 0; c < size.columns; ++c, p += kMaskRowBytes)
                std::copy(p, p + kMaskRowBytes, frame->mask->cell(left + c, top + r));
}

Pixmap tileSetPicture(const TileSetView& view, int count, std::optional<Rgb> transparent) {
    const TileSize size = view.size();
    // Held to the tiles that exist, because the loop below uses p.frame without testing it.
    count = std::max(0, std::min(count, view.count()));
    // Keeps the graphic's own tiles per row, or fewer for a short set; at least 1, so that a count
    // of 0 does not divide by zero.
    const int across = std::max(1, std::min(view.perRow(), count));
    const int rows = (count + across - 1) / across;
    Pixmap out(across * size.widthPixels(), rows * size.heightPixels());
    const MaskView how = transparent ? MaskView::OverGround : MaskView::Graphic;
    for (int n = 0; n < count; ++n) {
        // Looked up once per tile, as place() walks the list of frames.
        const TileSetView::Place p = view.place(n);
        const int left = n % across * size.widthPixels();
        const int top = n / across * size.heightPixels();
        for (int y = 0; y < size.heightPixels(); ++y)
            for (int x = 0; x < size.widthPixels(); ++x)
                out.set(left + x, top + y,
                        animationPixel(*p.frame, how, false, p.column * 8 + x, p.row * 8 + y,
                                       transparent));
    }
    return out;
}
