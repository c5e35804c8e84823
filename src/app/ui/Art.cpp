/*
 * Draws the toolbar pictures, colour swatches and window icon from data in the code, without image
 * files. Pictures with a character map pass through fromMap, which turns the rows and a colour key
 * into a wxImage; the drawing tools go through shapeArt, which asks ShapePixels about each pixel.
 * toolImage and swatchImage choose the picture, and the bitmap and icon functions convert the
 * finished image for the toolkit. Nothing is cached: each call builds its picture anew.
 */
#include "app/ui/Art.h"

#include <cstring>
#include <initializer_list>
#include <vector>

#include "canvas/Shapes.h"

// Every picture is a map of characters, one string per pixel row, and a key
// that gives each character its colour. '.' is transparent.
namespace art {
namespace {

// One entry of a colour key: a map character and its red, green and blue. '.' needs no entry,
// since fromMap deals with it before searching the key.
struct Key {
    char ch;
    unsigned char r, g, b;
};

using Rows = std::vector<const char*>;

// The first row sets the width and the number of rows the height, so there must be at least one
// row, and all must be equally long because the loop indexes each up to that width. Fifteen rows
// of 16 characters give a 16 x 15 image.
wxImage fromMap(const Rows& rows, std::initializer_list<Key> key) {
    const int width = static_cast<int>(std::strlen(rows.front()));
    const int height = static_cast<int>(rows.size());
    wxImage image(width, height, true);
    bool transparent = false;
    // An alpha channel is made only when some row has a '.', because SetAlpha needs one to write
    // to. Maps without dots, such as the flip pictures and the swatches, stay plain opaque images.
    for (const char* row : rows) transparent = transparent || std::strchr(row, '.') != nullptr;
    if (transparent) image.InitAlpha();
    int y = 0;
    for (const char* row : rows) {
        wxASSERT_MSG(static_cast<int>(std::strlen(row)) == width, "ragged pixel map");
        for (int x = 0; x < width; ++x) {
            const char ch = row[x];
            if (ch == '.') {
                image.SetAlpha(x, y, wxIMAGE_ALPHA_TRANSPARENT);
                continue;
            }
            bool found = false;
            // The first entry with the character wins, so a key must not give one character two
            // colours.
            for (const Key& k : key) {
                if (k.ch != ch) continue;
                image.SetRGB(x, y, k.r, k.g, k.b);
                if (transparent) image.SetAlpha(x, y, wxIMAGE_ALPHA_OPAQUE);
                found = true;
                break;
            }
            wxASSERT_MSG(found, "pixel map character without a colour");
        }
        ++y;
    }
    return image;
}

// Pixel maps keep one row of the picture per line, to the end of the file.
// clang-format off
// Colours of the toolbar art.
constexpr Key kBlack{'K', 0x00, 0x00, 0x00};
// Black and white also serve the keep swatch and the icon, so a change to either shows beyond the
// toolbar.
constexpr Key kWhite{'W', 0xFF, 0xFF, 0xFF};
constexpr Key kOlive{'O', 0x80, 0x80, 0x00};
constexpr Key kGrey{'G', 0x80, 0x80, 0x80};
constexpr Key kMagenta{'M', 0xFF, 0x00, 0xFF};
constexpr Key kCyan{'C', 0x00, 0xFF, 0xFF};
constexpr Key kYellow{'Y', 0xFF, 0xFF, 0x20};

// A floppy disk: metal shutter above, label below.
wxImage saveArt() {
    return fromMap({
        "KKKKKKKKKKKKKKK.",
        "KOOKGGGGGGKGKOOK",
        "KOOKGGGGGGKGKOOK",
        "KOOKGGGGGGKGKOOK",
        "KOOKGGGGGGGGKOOK",
        "KOOOKKKKKKKKOOOK",
        "KOOOOOOOOOOOOOOK",
        "KOOOOOOOOOOOOOOK",
        "KOOGGGGGGGGGGOOK",
        "KOOGKKKKKKKKGOOK",
        "KOOGGGGGGGGGGOOK",
        "KOOGKKKKKKKKGOOK",
        "KOOGGGGGGGGGGOOK",
        "KOOGGGGGGGGGGOOK",
        "KKKKKKKKKKKKKKKK",
    }, {kBlack, kOlive, kGrey});
}

// A magnifying glass; plus is true for the zoom-in sign, false for zoom-out.
wxImage magnifierArt(bool plus) {
    // The map holds the empty lens, rows and columns 0 to 10 with the centre at (5, 5), so that
    // both signs can be drawn over it.
    wxImage image = fromMap({
        "...KKKKK........",
        ".KKWWWWWKK......",
        ".KWWWWWWWK......",
        "KWWWWWWWWWK.....",
        "KWWWWWWWWWK.....",
        "KWWWWWWWWWK.....",
        "KWWWWWWWWWK.....",
        "KWWWWWWWWWK.....",
        ".KWWWWWWWK......",
        ".KKWWWWWKKK.....",
        "...KKKKK.KKK....",
        ".........KKKK...",
        "..........KKKK..",
        "...........KKKK.",
        "............KKK.",
        "................",
    }, {kBlack, kWhite});
    // Columns 3 to 7 of row 5 centre the bar in the lens. SetRGB leaves alpha alone, which is
    // enough because these pixels are already opaque.
    for (int x = 3; x <= 7; ++x) image.SetRGB(x, 5, 0, 0, 0);  // minus bar
    if (plus)
        for (int y = 3; y <= 7; ++y) image.SetRGB(5, y, 0, 0, 0);
    return image;
}

// The pointer arrow of the cursor modes: white with a black outline, so that
// it reads on light and dark toolbars alike.
wxImage cursorModeArt() {
    return fromMap({
        "....K...........",
        "...KWK..........",
        "...KWWK.........",
        "...KWWWK........",
        "...KWWWWK.......",
        "...KWWWWWK......",
        "...KWWWWWWK.....",
        "...KWWWWWWWK....",
        "...KWWWWWWWWK...",
        "...KWWWWWWWWWK..",
        "...KWWWWWWKKK...",
        "...KWWWKWWWK....",
        "...KWWKKWWWK....",
        "...KWK..KWWWK...",
        "....K...KWWWK...",
        ".........KWK....",
    }, {kWhite, kBlack});
}

// A square half ink, half paper.
wxImage invertArt() {
    // The ring of dots leaves a 14 x 14 square. Inside its outline the white shrinks by one pixel
    // a row, from 12 on row 2 to one on row 13, which makes the diagonal.
    return fromMap({
        "................",
        ".KKKKKKKKKKKKKK.",
        ".KWWWWWWWWWWWWK.",
        ".KWWWWWWWWWWWKK.",
        ".KWWWWWWWWWWKKK.",
        ".KWWWWWWWWWKKKK.",
        ".KWWWWWWWWKKKKK.",
        ".KWWWWWWWKKKKKK.",
        ".KWWWWWWKKKKKKK.",
        ".KWWWWWKKKKKKKK.",
        ".KWWWWKKKKKKKKK.",
        ".KWWWKKKKKKKKKK.",
        ".KWWKKKKKKKKKKK.",
        ".KWKKKKKKKKKKKK.",
        ".KKKKKKKKKKKKKK.",
        "................",
    }, {kBlack, kWhite});
}

// Two mirrored triangles either side of a dashed axis.
wxImage flipXArt() {
    // The axis is the two middle columns, 7 and 8; they turn white on rows 3, 6, 9 and 12, which
    // makes the dashes.
    return fromMap({
        "KKKKKKKKKKKKKKKK",
        "KWWWWWWKKWWWWWWK",
        "KWWWWWWKKWWWWWWK",
        "KWWWWWWWWWWWWWWK",
        "KWWWWMMKKCCWWWWK",
        "KWWWMMMKKCCCWWWK",
        "KWWMMMMWWCCCCWWK",
        "KWMMMMMKKCCCCCWK",
        "KWMMMMMKKCCCCCWK",
        "KWWMMMMWWCCCCWWK",
        "KWWWMMMKKCCCWWWK",
        "KWWWWMMKKCCWWWWK",
        "KWWWWWWWWWWWWWWK",
        "KWWWWWWKKWWWWWWK",
        "KWWWWWWKKWWWWWWK",
        "KKKKKKKKKKKKKKKK",
    }, {kBlack, kWhite, kMagenta, kCyan});
}

// The counterpart for a top-to-bottom flip, with the axis on rows 7 and 8 and its gaps in columns
// 3, 6, 9 and 12. It is a map of its own, not flipXArt turned, so a change of style has to be made
// in both.
wxImage flipYArt() {
    return fromMap({
        "KKKKKKKKKKKKKKKK",
        "KWWWWWWWWWWWWWWK",
        "KWWWWWWCCWWWWWWK",
        "KWWWWWCCCCWWWWWK",
        "KWWWWCCCCCCWWWWK",
        "KWWWCCCCCCCCWWWK",
        "KWWWWWWWWWWWWWWK",
        "KKKWKKWKKWKKWKKK",
        "KKKWKKWKKWKKWKKK",
        "KWWWWWWWWWWWWWWK",
        "KWWWMMMMMMMMWWWK",
        "KWWWWMMMMMMWWWWK",
        "KWWWWWMMMMWWWWWK",
        "KWWWWWWMMWWWWWWK",
        "KWWWWWWWWWWWWWWK",
        "KKKKKKKKKKKKKKKK",
    }, {kBlack, kWhite, kMagenta, kCyan});
}

// A ring running clockwise, its arrow head pointing down on the right.
wxImage clockwiseArt() {
    // Only the clockwise ring is stored. Mirroring it in toolImage moves the head to the left
    // side, still pointing down, and so reverses the sense of turning.
    return fromMap({
        "................",
        ".....CCCCC......",
        "...CCCCCCCCC....",
        "..CCC.....CCC...",
        ".CCC.......CCC..",
        ".CC.........CC..",
        ".CC.........CC..",
        ".CC.......CCCCCC",
        ".CC........CCCC.",
        ".CC.........CC..",
        ".CCC............",
        "..CCC...........",
        "...CCCCCCC......",
        ".....CCCCC......",
        "................",
        "................",
    }, {kCyan});
}

// An arrow pointing right; the other three directions are this one turned.
wxImage rightArrowArt() {
    // The map must stay square, because toolImage turns it by 90 degrees, which swaps width and
    // height. The white edge, here on the upper and left sides, turns with the arrow.
    return fromMap({
        "................",
        "........W.......",
        "........WW......",
        "........WCW.....",
        "........WCCW....",
        "WWWWWWWWWCCCW...",
        "WCCCCCCCCCCCCW..",
        "WCCCCCCCCCCCCCW.",
        "WCCCCCCCCCCCCCC.",
        "WCCCCCCCCCCCCC..",
        ".CCCCCCCCCCCC...",
        "........CCCC....",
        "........CCC.....",
        "........CC......",
        "........C.......",
        "................",
    }, {kCyan, kWhite});
}

// Back to the previous frame: a bar and a triangle pointing left.
wxImage previousFrameArt() {
    return fromMap({
        "................",
        "................",
        ".KKK..........K.",
        ".KWK........KKK.",
        ".KYK......KKWWK.",
        ".KYK.....KWWYYK.",
        ".KYK...KKWYYYYK.",
        ".KYK.KKWWYYYYYK.",
        ".KYK.KKYYYYYYYK.",
        ".KYK...KKYYYYYK.",
        ".KYK.....KYYYYK.",
        ".KYK......KKYYK.",
        ".KYK........KKK.",
        ".KKK..........K.",
        "................",
        "................",
    }, {kBlack, kWhite, kYellow});
}

// A rubber lying on the slant, its black working end to the lower left.
wxImage eraserArt() {
    return fromMap({
        "..........K.....",
        ".........KWK....",
        "........KWWWK...",
        ".......KWWWWWK..",
        "......KWWWWWWWK.",
        ".....KWWWWWWWWK.",
        "....KWWWWWWWWK..",
        "...KKWWWWWWWK...",
        "..KKKKWWWWWK....",
        ".KKKKKKWWWK.....",
        ".KKKKKKKWK......",
        "..KKKKKKK.......",
        "...KKKKK........",
        "....KKK.........",
        ".....K..........",
    }, {kBlack, kWhite});
}

// ---- Colour swatches ----

struct SwatchColours {
    // The characters in these three keys have to be 'd', 'l' and 'x', because colourSwatch writes
    // its maps with them.
    Key frame;   // the darker shade, round the edge
    Key fill;    // the lighter shade, inside
    Key marker;  // marker on the selected swatch
};

// The markers share the character 'x', so one selected map serves whatever the marker colour:
// white on black to magenta, black on green to white, green on off, on and keep.
constexpr Key kMarkWhite{'x', 0xFF, 0xFF, 0xFF};
constexpr Key kMarkBlack{'x', 0x00, 0x00, 0x00};
constexpr Key kMarkGreen{'x', 0x00, 0xFF, 0x00};

// Colours 0-7 and bright/flash off and on.
const SwatchColours kSwatches[kSwatchKeep] = {
    {{'d', 0x00, 0x00, 0x00}, {'l', 0x00, 0x00, 0x00}, kMarkWhite},  // black
    {{'d', 0x00, 0x00, 0x80}, {'l', 0x00, 0x00, 0xAF}, kMarkWhite},  // blue
    {{'d', 0xDF, 0x00, 0x00}, {'l', 0xEF, 0x00, 0x00}, kMarkWhite},  // red
    {{'d', 0xE0, 0x00, 0xB0}, {'l', 0xFF, 0x00, 0xDF}, kMarkWhite},  // magenta
    {{'d', 0x00, 0xD0, 0x00}, {'l', 0x00, 0xEF, 0x00}, kMarkBlack},  // green
    {{'d', 0x00, 0xD0, 0xD0}, {'l', 0x00, 0xF8, 0xFF}, kMarkBlack},  // cyan
    {{'d', 0xCF, 0xCF, 0x00}, {'l', 0xFF, 0xFF, 0x00}, kMarkBlack},  // yellow
    {{'d', 0xC8, 0xC4, 0xC8}, {'l', 0xFF, 0xF8, 0xFF}, kMarkBlack},  // white
    {{'d', 0xC8, 0xC4, 0xC8}, {'l', 0xC8, 0xC4, 0xC8}, kMarkGreen},  // off
    {{'d', 0xFF, 0xF8, 0xFF}, {'l', 0xFF, 0xF8, 0xFF}, kMarkGreen},  // on
};

// A colour swatch: a frame of the darker shade round the lighter one; the
// marker is a round dot in the middle.
Rows colourSwatch(bool selected) {
    if (!selected)
        return {
            "dddddddddddddddd",
            "dddddddddddddddd",
            "ddlllllllllllldd",
            "ddlllllllllllldd",
            "ddlllllllllllldd",
            "ddlllllllllllldd",
            "ddlllllllllllldd",
            "ddlllllllllllldd",
            "ddlllllllllllldd",
            "ddlllllllllllldd",
            "ddlllllllllllldd",
            "ddlllllllllllldd",
            "ddlllllllllllldd",
            "ddlllllllllllldd",
            "dddddddddddddddd",
            "dddddddddddddddd",
        };
    // The dot covers rows and columns 6 to 9 without the four corners, 12 pixels in the centre.
    // The unselected map has no 'x', so there the marker entry of the key goes unused.
    return {
        "dddddddddddddddd",
        "dddddddddddddddd",
        "ddlllllllllllldd",
        "ddlllllllllllldd",
        "ddlllllllllllldd",
        "ddlllllllllllldd",
        "ddlllllxxllllldd",
        "ddllllxxxxlllldd",
        "ddllllxxxxlllldd",
        "ddlllllxxllllldd",
        "ddlllllllllllldd",
        "ddlllllllllllldd",
        "ddlllllllllllldd",
        "ddlllllllllllldd",
        "dddddddddddddddd",
        "dddddddddddddddd",
    };
}

// The keep value: half black, half white, split on the diagonal.
Rows keepSwatch(bool selected) {
    // A pixel is black where column plus row is below 15 and white from there on: row 0 has 15
    // black pixels, row 14 has one and row 15 none.
    if (!selected)
        return {
            "KKKKKKKKKKKKKKKW",
            "KKKKKKKKKKKKKKWW",
            "KKKKKKKKKKKKKWWW",
            "KKKKKKKKKKKKWWWW",
            "KKKKKKKKKKKWWWWW",
            "KKKKKKKKKKWWWWWW",
            "KKKKKKKKKWWWWWWW",
            "KKKKKKKKWWWWWWWW",
            "KKKKKKKWWWWWWWWW",
            "KKKKKKWWWWWWWWWW",
            "KKKKKWWWWWWWWWWW",
            "KKKKWWWWWWWWWWWW",
            "KKKWWWWWWWWWWWWW",
            "KKWWWWWWWWWWWWWW",
            "KWWWWWWWWWWWWWWW",
            "WWWWWWWWWWWWWWWW",
        };
    // The dot sits where colourSwatch puts it, so the mark keeps its place from swatch to swatch.
    return {
        "KKKKKKKKKKKKKKKW",
        "KKKKKKKKKKKKKKWW",
        "KKKKKKKKKKKKKWWW",
        "KKKKKKKKKKKKWWWW",
        "KKKKKKKKKKKWWWWW",
        "KKKKKKKKKKWWWWWW",
        "KKKKKKKxxWWWWWWW",
        "KKKKKKxxxxWWWWWW",
        "KKKKKKxxxxWWWWWW",
        "KKKKKKWxxWWWWWWW",
        "KKKKKWWWWWWWWWWW",
        "KKKKWWWWWWWWWWWW",
        "KKKWWWWWWWWWWWWW",
        "KKWWWWWWWWWWWWWW",
        "KWWWWWWWWWWWWWWW",
        "WWWWWWWWWWWWWWWW",
    };
}

// The drawing tools show their own shape, drawn by the tool itself in black
// with a white edge around it (so it reads on any toolbar), on a clear
// 16 x 16 square.
wxImage shapeArt(ShapeKind kind, int x0, int y0, int x1, int y1) {
    wxImage image(16, 16, true);
    image.InitAlpha();
    const ShapePixels pixels(kind, x0, y0, x1, y1);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            // True when the pixel or one of its eight neighbours belongs to the shape, so the
            // shape itself comes out opaque too. At the border this asks contains about -1 and 16,
            // outside the picture.
            bool edge = false;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) edge = edge || pixels.contains(x + dx, y + dy);
            const bool on = pixels.contains(x, y);
            // Everything off the shape is white, and alpha decides which of it shows. If (1, 3) is
            // in the shape and (0, 2) is not, (0, 2) becomes opaque white, a part of the edge.
            const unsigned char c = on ? 0 : 255;
            image.SetRGB(x, y, c, c, c);
            image.SetAlpha(x, y, edge ? wxIMAGE_ALPHA_OPAQUE : wxIMAGE_ALPHA_TRANSPARENT);
        }
    return image;
}

}  // namespace

wxImage toolImage(ToolArt which) {
    switch (which) {
        case ToolArt::Save: return saveArt();
        case ToolArt::ZoomIn: return magnifierArt(true);
        case ToolArt::ZoomOut: return magnifierArt(false);
        case ToolArt::CursorMode: return cursorModeArt();
        case ToolArt::Invert: return invertArt();
        case ToolArt::FlipX: return flipXArt();
        case ToolArt::FlipY: return flipYArt();
        case ToolArt::Clockwise: return clockwiseArt();
        case ToolArt::Anticlockwise: return clockwiseArt().Mirror(true);
        case ToolArt::Left: return rightArrowArt().Mirror(true);
        case ToolArt::Right: return rightArrowArt();
        // Rotate90 takes true for clockwise: the right arrow turned clockwise points down, turned
        // the other way it points up.
        case ToolArt::Up: return rightArrowArt().Rotate90(false);
        case ToolArt::Down: return rightArrowArt().Rotate90(true);
        case ToolArt::PreviousFrame: return previousFrameArt();
        case ToolArt::NextFrame: return previousFrameArt().Mirror(true);
        case ToolArt::Eraser: return eraserArt();
        // The coordinates of the shapes stay within 1 to 14, which leaves a pixel on each side for
        // the white edge; a shape reaching 0 or 15 would have its edge cut off there.
        case ToolArt::Line: return shapeArt(ShapeKind::Line, 1, 14, 14, 1);
        case ToolArt::Rectangle: return shapeArt(ShapeKind::Rectangle, 1, 3, 14, 12);
        case ToolArt::FilledRectangle: return shapeArt(ShapeKind::FilledRectangle, 1, 3, 14, 12);
        case ToolArt::Ellipse: return shapeArt(ShapeKind::Ellipse, 1, 2, 14, 13);
        case ToolArt::FilledEllipse: return shapeArt(ShapeKind::FilledEllipse, 1, 2, 14, 13);
    }
    // Reached only by a value with no case above; the image returned is invalid (IsOk is false).
    return wxImage();
}

// wxBitmap needs the GUI toolkit running, whereas toolImage works on plain memory and does not.
wxBitmap toolBitmap(ToolArt which) { return wxBitmap(toolImage(which)); }

wxImage swatchImage(int index, bool selected) {
    // Keep is answered first because kSwatches has entries for 0 to 9 only: index 10 would pass
    // the range test on the next line and read past the end of the table.
    if (index == kSwatchKeep) return fromMap(keepSwatch(selected), {kBlack, kWhite, kMarkGreen});
    if (index < 0 || index > kSwatchKeep) return wxImage();
    const SwatchColours& s = kSwatches[index];
    return fromMap(colourSwatch(selected), {s.frame, s.fill, s.marker});
}

// The index has to be 0 to 10, since for others swatchImage gives an invalid image, which can't be
// converted.
wxBitmap swatchBitmap(int index, bool selected) { return wxBitmap(swatchImage(index, selected)); }

// A white T over the four stripes of the machine's rainbow.
wxImage iconImage() {
    // The key at the end gives 'Y', 'G' and 'C' colours of the icon's own, not those of kYellow,
    // kGrey and kCyan; adding one of these shared keys would set two colours for one character.
    // The shadow is the T moved one pixel right and down, and each stripe is three pixels wide,
    // shifting left by one on each row.
    return fromMap({
        "................................",
        "....DDDDDDDDDDDDDDDDDDDDDDDD....",
        "..DDKKKKKKKKKKKKKKKKKKKKKKKKDD..",
        "..DKKKKKKKKKKKKKKKKKKKKKKKKKKD..",
        ".DKKKKKKKKKKKKKKKKKKKKKKKKKKKKD.",
        ".DKKKWWWWWWWWWWWWWWWWWWKKKKKKKD.",
        ".DKKKWWWWWWWWWWWWWWWWWWSKKKKKKD.",
        ".DKKKWWWWWWWWWWWWWWWWWWSKKKKKKD.",
        ".DKKKWWWWWWWWWWWWWWWWWWSKKKKKKD.",
        ".DKKKKSSSSSWWWWWSSSSSSSSKKKKKKD.",
        ".DKKKKKKKKKWWWWWSKKKKKKKKKKKKKD.",
        ".DKKKKKKKKKWWWWWSKKKKKKKKKKKKKD.",
        ".DKKKKKKKKKWWWWWSKKKKKKKKKKKKKD.",
        ".DKKKKKKKKKWWWWWSKKKKKKKKKKKKKD.",
        ".DKKKKKKKKKWWWWWSKKKKKKKKKKKKKD.",
        ".DKKKKKKKKKWWWWWSKKKKKKKKKKKKRD.",
        ".DKKKKKKKKKWWWWWSKKKKKKKKKKKRRD.",
        ".DKKKKKKKKKWWWWWSKKKKKKKKKKRRRD.",
        ".DKKKKKKKKKWWWWWSKKKKKKKKKRRRYD.",
        ".DKKKKKKKKKWWWWWSKKKKKKKKRRRYYD.",
        ".DKKKKKKKKKWWWWWSKKKKKKKRRRYYYD.",
        ".DKKKKKKKKKWWWWWSKKKKKKRRRYYYGD.",
        ".DKKKKKKKKKWWWWWSKKKKKRRRYYYGGD.",
        ".DKKKKKKKKKWWWWWSKKKKRRRYYYGGGD.",
        ".DKKKKKKKKKWWWWWSKKKRRRYYYGGGCD.",
        ".DKKKKKKKKKKSSSSSKKRRRYYYGGGCCD.",
        ".DKKKKKKKKKKKKKKKKRRRYYYGGGCCCD.",
        ".DKKKKKKKKKKKKKKKRRRYYYGGGCCCKD.",
        "..DKKKKKKKKKKKKKRRRYYYGGGCCCKD..",
        "..DDKKKKKKKKKKKRRRYYYGGGCCCKDD..",
        "....DDDDDDDDDDDDDDDDDDDDDDDD....",
        "................................",
    }, {
        kBlack, kWhite,
        {'D', 0x40, 0x40, 0x40},  // rim
        {'S', 0x60, 0x60, 0x60},  // shadow of the T
        {'R', 0xD8, 0x00, 0x00},
        {'Y', 0xD8, 0xD8, 0x00},
        {'G', 0x00, 0xD8, 0x00},
        {'C', 0x00, 0xD8, 0xD8},
    });
}

// The picture goes through a bitmap because CopyFromBitmap takes no wxImage, so this too needs the
// toolkit running.
wxIcon windowIcon() {
    wxIcon icon;
    icon.CopyFromBitmap(wxBitmap(iconImage()));
    return icon;
}

}  // namespace art
