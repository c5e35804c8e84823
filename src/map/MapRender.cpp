/*
 * Paints the map onto a canvas at a whole zoom factor and draws the panel from which tiles are
 * picked. paintMapArea works on the requested part alone: it builds one canvas row for a row of
 * map pixels, repeats it down, and then lays screen borders, screen numbers and tool frames over
 * the tiles. Its helpers clip to the same area, so a partial repaint matches a full one. The panel
 * functions share a TilePanelGeometry, which must be made first, for both drawing and finding the
 * tile under a point.
 */
#include "map/MapRender.h"

#include <algorithm>
#include <array>

#include "canvas/Palette.h"

namespace {

uint32_t attributeColour(int attribute, bool ink) {
    // Bit 6 picks the upper eight palette entries, bits 0 to 2 the ink and bits 3 to 5 the paper.
    // Attribute 0x47 gives entry 8 + 7 = 15 for ink and 8 for paper.
    const int bright = (attribute & 0x40) ? 8 : 0;
    const int index = bright + (ink ? (attribute & 7) : ((attribute >> 3) & 7));
    return packedRgb(kPaletteNormal[index]);
}

// The average of two colours, all three channels at once. Clearing the lowest bit of each channel
// before the shift keeps it from sliding into the channel below; white over black gives 0x7F7F7F.
uint32_t blend(uint32_t a, uint32_t b) { return ((a & 0xFEFEFE) >> 1) + ((b & 0xFEFEFE) >> 1); }

// Digits of three by five pixels, a row to each number's bits (high bit left).
constexpr std::array<std::array<uint8_t, 5>, 10> kDigits = {{
    {7, 5, 5, 5, 7},
    {2, 6, 2, 2, 7},
    {7, 1, 7, 4, 7},
    {7, 1, 7, 1, 7},
    {5, 5, 7, 1, 1},
    {7, 4, 7, 1, 7},
    {7, 4, 7, 5, 7},
    {7, 1, 1, 1, 1},
    {7, 5, 7, 5, 7},
    {7, 5, 7, 1, 7},
}};

// Fills the part of rect inside area with colour.
void fillClipped(CanvasSurface& surface, const Rect& rect, const Rect& area, uint32_t colour,
                 std::vector<uint32_t>& row) {
    const Rect r = rect.clipped(area);
    if (r.empty()) return;
    // row is scratch space lent by the caller and is overwritten, so it must not be a row still
    // waiting to be painted.
    row.assign(static_cast<size_t>(r.width()), colour);
    surface.fillRows(row.data(), r.width(), r.x0, r.y0, r.height());
}

// The four strips lie inside r and are clipped one by one, so a frame that runs out of the area
// gets no false edge where it is cut.
void outline(CanvasSurface& surface, const Rect& r, int w, const Rect& area, uint32_t colour,
             std::vector<uint32_t>& row) {
    fillClipped(surface, {r.x0, r.y0, r.x1, r.y0 + w}, area, colour, row);
    fillClipped(surface, {r.x0, r.y1 - w, r.x1, r.y1}, area, colour, row);
    fillClipped(surface, {r.x0, r.y0, r.x0 + w, r.y1}, area, colour, row);
    fillClipped(surface, {r.x1 - w, r.y0, r.x1, r.y1}, area, colour, row);
}

// The number n in white on black with its top-left corner at (x, y).
void number(CanvasSurface& surface, int n, int x, int y, int scale, const Rect& area,
            std::vector<uint32_t>& row) {
    // n must not be negative, because a minus sign has no entry in kDigits.
    const std::string digits = std::to_string(n);
    // A digit takes three columns and a gap, with one more column in front: "12" at scale 2 is (2
    // * 4 + 1) * 2 = 18 pixels wide.
    const int w = (static_cast<int>(digits.size()) * 4 + 1) * scale;
    const int h = 7 * scale;
    const Rect box = Rect::sized(x, y, w, h);
    if (box.clipped(area).empty()) return;
    fillClipped(surface, box, area, 0x000000, row);
    for (size_t d = 0; d < digits.size(); ++d) {
        const auto& glyph = kDigits[static_cast<size_t>(digits[d] - '0')];
        for (int gy = 0; gy < 5; ++gy)
            for (int gx = 0; gx < 3; ++gx)
                if (glyph[static_cast<size_t>(gy)] & (4 >> gx))
                    fillClipped(surface,
                                Rect::sized(x + (1 + static_cast<int>(d) * 4 + gx) * scale,
                                            y + (1 + gy) * scale, scale, scale),
                                area, 0xFFFFFF, row);
    }
}

}  // namespace

uint32_t tileTypeTint(int type) {
    static constexpr uint32_t kTints[] = {0x000000, 0x00C000, 0x0060FF, 0xFFD000,
                                          0xC060FF, 0xFF2020, 0x00E0E0, 0xFF8000};
    if (type <= 0) return 0;
    // Types above 7 go round the seven tints again, so type 8 looks like type 1.
    return kTints[1 + (type - 1) % 7];
}

int screenBorderWidth(int factor) { return factor >= 4 ? 2 : 1; }

void paintMapArea(CanvasSurface& surface, const TileMap& map, const TileSetView& view,
                  const MapRenderOptions& o, const Rect& requested) {
    const TileSize size = view.size();
    const int tw = size.widthPixels(), th = size.heightPixels();
    const int f = std::max(1, o.factor);
    // From here on area is in canvas pixels and inside the map, so the tile lookups below stay
    // within the grid.
    const Rect area = requested.clipped({0, 0, map.width * tw * f, map.height * th * f});
    if (area.empty() || map.width <= 0) return;
    const int border = screenBorderWidth(f);
    const bool grid = o.tileGrid && f >= 3;
    const Rect ghost = o.ghost ? o.overlay.ghost : Rect{};
    const int width = area.width();
    // The buffers are kept between calls on a thread to save allocations. row holds the canvas row
    // being built; line is the scratch for grid rows and overlays, so that row survives them.
    static thread_local std::vector<uint32_t> row, line;
    row.resize(static_cast<size_t>(width));
    // The map pixels of the columns in the area, and where each one's first
    // canvas column is in the row.
    const int mx0 = area.x0 / f, mx1 = (area.x1 - 1) / f + 1;
    // One pass for each row of map pixels, since its canvas rows differ only in the grid. If the
    // area starts inside a map pixel the first run is shorter: with f 4 and y0 5, my is 1 and the
    // run covers rows 5 to 7.
    for (int cy = area.y0; cy < area.y1;) {
        const int my = cy / f;
        const int ty = my / th, py = my % th;
        const int runEnd = std::min(area.y1, (my + 1) * f);
        // One canvas row of this map row. The tile's place in the set is
        // looked up once for each tile crossed.
        int placedTile = -1;
        TileSetView::Place place;
        for (int mx = mx0; mx < mx1; ++mx) {
            const int tx = mx / tw, px = mx % tw;
            int tile = map.at(tx, ty);
            // Under the ghost its own tile replaces the map's. The ghost's corner is subtracted
            // because its tiles count from there.
            if (ghost.contains(tx, ty))
                tile = o.ghost->tiles[static_cast<size_t>((ty - ghost.y0) * o.ghost->width +
                                                          (tx - ghost.x0))];
            uint32_t colour = 0;
            if (tile != placedTile) {
                place = view.place(tile);
                placedTile = tile;
            }
            // A tile the set does not hold stays black.
            if (place.frame) {
                const uint8_t* cell = place.frame->cell(place.column + px / 8, place.row + py / 8);
                // The leftmost pixel is the highest bit of the byte.
                const bool ink = (cell[py % 8] & (0x80 >> (px % 8))) != 0;
                colour = attributeColour(cell[8], ink);
            }
            if (o.tint) {
                const int type = o.tint->typeOf(tile);
                if (type > 0) colour = blend(colour, tileTypeTint(type));
            }
            // Lightened after the tint, so a ghost tile shows both its type and that it is not yet
            // part of the map.
            if (ghost.contains(tx, ty)) colour = blend(colour, 0xFFFFFF);
            // Both ends are cut to the area, because a map pixel at its edge may be only partly
            // inside.
            const int c0 = std::max(mx * f, area.x0) - area.x0;
            const int c1 = std::min((mx + 1) * f, area.x1) - area.x0;
            std::fill(row.begin() + c0, row.begin() + c1, colour);
            // The grid takes the last canvas column of a tile, column 31 for 8 pixels at factor 4,
            // and is skipped when that column lies beyond the area.
            if (grid && px == tw - 1 && (mx + 1) * f - 1 < area.x1)
                row[static_cast<size_t>((mx + 1) * f - 1 - area.x0)] = kTileGridColour;
        }
        // The rows of the run: the grid's row is the tile's last canvas row.
        int y = cy;
        while (y < runEnd) {
            if (grid && py == th - 1 && y == (my + 1) * f - 1) {
                line.assign(static_cast<size_t>(width), kTileGridColour);
                surface.fillRows(line.data(), width, area.x0, y, 1);
                ++y;
                continue;
            }
            // On a tile's last map row the run stops one row early and the loop comes round again
            // for the grid line: at factor 4, three rows of picture and one of grid.
            const int end = grid && py == th - 1 ? std::min(runEnd, (my + 1) * f - 1) : runEnd;
            surface.fillRows(row.data(), width, area.x0, y, end - y);
            y = end;
        }
        cy = runEnd;
    }

    // Drawn after the tiles, as it would otherwise be painted over.
    if (o.screenBorders) {
        const int sw = map.screenWidth * tw * f, sh = map.screenHeight * th * f;
        const int totalW = map.width * tw * f, totalH = map.height * th * f;
        const int scale = f >= 2 ? 2 : 1;
        // Screen 0 gets no line, so borders appear between screens and not along the map's own
        // edge.
        for (int sx = 0; sx * sw < totalW; ++sx) {
            if (sx > 0)
                fillClipped(surface, {sx * sw, 0, sx * sw + border, totalH}, area,
                            kScreenBorderColour, line);
        }
        for (int sy = 0; sy * sh < totalH; ++sy) {
            if (sy > 0)
                fillClipped(surface, {0, sy * sh, totalW, sy * sh + border}, area,
                            kScreenBorderColour, line);
        }
        // A pass of its own after both sets of lines, so that no border crosses a number. With 3
        // screens across, the last screen of the second row is 1 * 3 + 2 = 5.
        for (int sy = 0; sy * sh < totalH; ++sy)
            for (int sx = 0; sx * sw < totalW; ++sx)
                number(surface, sy * map.screensAcross() + sx, sx * sw + border + 1,
                       sy * sh + border + 1, scale, area, line);
    }

    const int tileW = tw * f, tileH = th * f;
    const int frameWidth = std::max(1, std::min(2, f));
    // The overlay's rectangles count in tiles and are scaled to canvas pixels here.
    for (const Rect& tiles : o.overlay.frames) {
        const Rect r{tiles.x0 * tileW, tiles.y0 * tileH, tiles.x1 * tileW, tiles.y1 * tileH};
        outline(surface, r, frameWidth, area, kToolFrameColour, line);
    }
    if (!ghost.empty()) {
        const Rect r{ghost.x0 * tileW, ghost.y0 * tileH, ghost.x1 * tileW, ghost.y1 * tileH};
        outline(surface, r, 1, area, kToolFrameColour, line);
    }
}

int TilePanelGeometry::tileAt(int x, int y) const {
    // The one-pixel margin must be ruled out first: for x 0 the division below would round -1
    // towards zero and report column 0.
    if (x < 1 || y < 1) return -1;
    const int column = (x - 1) / cellWidth(), rowN = (y - 1) / cellHeight();
    // Without this a point right of the last column would count as a tile of the next row.
    if (column >= perRow) return -1;
    const int n = rowN * perRow + column;
    return n < count ? n : -1;
}

TilePanelGeometry tilePanelGeometry(const TileSetView& view, int count) {
    TilePanelGeometry g;
    // A negative count becomes 0, and perRow is kept at 1 or more below even then, because other
    // functions divide by it.
    g.count = std::max(0, count);
    g.tileWidth = view.size().widthPixels();
    g.tileHeight = view.size().heightPixels();
    // Narrow tiles are doubled. Tiles 8 pixels wide come up to 64 / 8 = 8 to a row at scale 2,
    // tiles 32 wide two to a row at scale 1.
    g.scale = g.tileWidth >= 24 ? 1 : 2;
    // Rows of at most 64 pixels of tiles at 1:1, so the panel stays narrow.
    g.perRow = std::max(1, std::min(std::max(1, g.count), 64 / g.tileWidth));
    return g;
}

Pixmap tilePanelPicture(const TileSetView& view, const TilePanelGeometry& g, int chosen) {
    // At least one pixel high, even when there are no tiles to show.
    Pixmap out(g.width(), std::max(1, g.height()));
    out.fillRect(0, 0, out.width(), out.height(), Rgb{96, 96, 96});
    for (int n = 0; n < g.count; ++n) {
        const int left = 1 + (n % g.perRow) * g.cellWidth();
        const int top = 1 + (n / g.perRow) * g.cellHeight();
        for (int y = 0; y < g.tileHeight; ++y)
            for (int x = 0; x < g.tileWidth; ++x) {
                const uint8_t* cell = view.cell(n, x / 8, y / 8);
                // The grey background shows through where the set has no such cell.
                if (!cell) continue;
                const uint32_t c = attributeColour(cell[8], (cell[y % 8] & (0x80 >> (x % 8))) != 0);
                out.fillRect(left + x * g.scale, top + y * g.scale, g.scale, g.scale,
                             Rgb{static_cast<uint8_t>(c >> 16), static_cast<uint8_t>(c >> 8),
                                 static_cast<uint8_t>(c)});
            }
    }
    // Drawn last and from the margin before the tile, so the two-pixel frame covers the gap and
    // the tile's outermost pixels. A choice outside the set draws no frame.
    if (chosen >= 0 && chosen < g.count) {
        const int left = (chosen % g.perRow) * g.cellWidth();
        const int top = (chosen / g.perRow) * g.cellHeight();
        const Rgb yellow{255, 255, 0};
        const int w = g.cellWidth() + 1, h = g.cellHeight() + 1;
        out.fillRect(left, top, w, 2, yellow);
        out.fillRect(left, top + h - 2, w, 2, yellow);
        out.fillRect(left, top, 2, h, yellow);
        out.fillRect(left + w - 2, top, 2, h, yellow);
    }
    return out;
}
