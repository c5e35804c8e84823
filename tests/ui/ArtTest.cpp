// The pixel art keeps to the sizes and colours the window needs.
#include <gtest/gtest.h>

#include <wx/image.h>

#include <cstring>
#include <set>
#include <tuple>

#include "app/ui/Art.h"

namespace {

using Colour = std::tuple<int, int, int>;

// Colours of the opaque pixels; transparent ones counted apart.
std::set<Colour> coloursOf(const wxImage& image, int* transparent = nullptr) {
    std::set<Colour> colours;
    int clear = 0;
    for (int y = 0; y < image.GetHeight(); ++y)
        for (int x = 0; x < image.GetWidth(); ++x) {
            // Alpha is read only when the image has it, since wxImage keeps no alpha data
            // otherwise. Only alpha 0 counts as transparent: a half-transparent pixel still adds
            // its colour to the set, and so does a pixel hidden by a mask colour.
            if (image.HasAlpha() && image.GetAlpha(x, y) == 0) {
                ++clear;
                continue;
            }
            colours.insert({image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y)});
        }
    // An image without alpha reports 0 here; callers that need only the colours leave the pointer
    // null.
    if (transparent) *transparent = clear;
    return colours;
}

// Compared exactly, channel by channel: kYellow, with blue 0x20, does not equal the pure yellow
// {0xFF, 0xFF, 0} of swatch 6.
const Colour kBlack{0, 0, 0}, kWhite{255, 255, 255}, kOlive{0x80, 0x80, 0}, kGrey{0x80, 0x80, 0x80},
    kMagenta{255, 0, 255}, kCyan{0, 255, 255}, kYellow{255, 255, 0x20}, kGreen{0, 255, 0};

}  // namespace

// The colour sets must be equal, so a stray shade fails as surely as a missing colour.
TEST(Art, ToolBitmapsHaveTheirSizesAndColours) {
    struct Case {
        ToolArt art;
        int height;
        // True needs at least one fully transparent pixel, false needs none at all.
        bool transparent;
        std::set<Colour> colours;
    };
    const Case cases[] = {
        {ToolArt::Save, 15, true, {kBlack, kOlive, kGrey}},
        {ToolArt::ZoomIn, 16, true, {kBlack, kWhite}},
        {ToolArt::ZoomOut, 16, true, {kBlack, kWhite}},
        {ToolArt::CursorMode, 16, true, {kBlack, kWhite}},  // outlined: reads on any toolbar
        {ToolArt::Invert, 16, true, {kBlack, kWhite}},
        {ToolArt::FlipX, 16, false, {kBlack, kWhite, kMagenta, kCyan}},
        {ToolArt::FlipY, 16, false, {kBlack, kWhite, kMagenta, kCyan}},
        {ToolArt::Clockwise, 16, true, {kCyan}},
        {ToolArt::Anticlockwise, 16, true, {kCyan}},
        {ToolArt::Left, 16, true, {kCyan, kWhite}},
        {ToolArt::Right, 16, true, {kCyan, kWhite}},
        {ToolArt::Up, 16, true, {kCyan, kWhite}},
        {ToolArt::Down, 16, true, {kCyan, kWhite}},
        {ToolArt::PreviousFrame, 16, true, {kYellow, kWhite, kBlack}},
        {ToolArt::NextFrame, 16, true, {kYellow, kWhite, kBlack}},
        {ToolArt::Eraser, 15, true, {kBlack, kWhite}},
        {ToolArt::Line, 16, true, {kBlack, kWhite}},
        {ToolArt::Rectangle, 16, true, {kBlack, kWhite}},
        {ToolArt::FilledRectangle, 16, true, {kBlack, kWhite}},
        {ToolArt::Ellipse, 16, true, {kBlack, kWhite}},
        {ToolArt::FilledEllipse, 16, true, {kBlack, kWhite}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.art));
        const wxImage image = art::toolImage(c.art);
        // Stops the test here, before the size and pixels of an invalid image are read.
        ASSERT_TRUE(image.IsOk());
        EXPECT_EQ(image.GetSize(), wxSize(16, c.height));
        int transparent = 0;
        // This call also fills in transparent, so it has to come before the check below.
        EXPECT_EQ(coloursOf(image, &transparent), c.colours);
        EXPECT_EQ(transparent > 0, c.transparent);
    }
    // The arrows are one drawing turned four ways: no two may come out alike.
    const ToolArt arrows[] = {ToolArt::Left, ToolArt::Right, ToolArt::Up, ToolArt::Down};
    for (ToolArt a : arrows)
        for (ToolArt b : arrows) {
            if (a == b) continue;
            const wxImage ia = art::toolImage(a), ib = art::toolImage(b);
            // Compares 768 bytes, three for each of 16 x 16 pixels, which relies on the arrows
            // having the size listed above. wxImage keeps alpha apart from this data, so the
            // arrows must differ in their RGB values, not just in transparency.
            EXPECT_NE(0, std::memcmp(ia.GetData(), ib.GetData(), 16 * 16 * 3));
        }
}

// Each swatch shows its colours; the selected one differs only by a small
// marker in the marker colour.
TEST(Art, SwatchesShowTheirColoursAndASmallMarker) {
    struct Case {
        int index;
        std::set<Colour> colours;
        // Absent from the swatch's own colours in every row, so a marked pixel always differs from
        // the plain one: swatch 10 holds both black and white and takes green.
        Colour marker;
    };
    const Case cases[] = {
        {0, {kBlack}, kWhite},
        {1, {{0, 0, 0x80}, {0, 0, 0xAF}}, kWhite},
        {2, {{0xEF, 0, 0}, {0xDF, 0, 0}}, kWhite},
        {3, {{0xE0, 0, 0xB0}, {0xFF, 0, 0xDF}}, kWhite},
        {4, {{0, 0xEF, 0}, {0, 0xD0, 0}}, kBlack},
        {5, {{0, 0xD0, 0xD0}, {0, 0xF8, 0xFF}}, kBlack},
        {6, {{0xCF, 0xCF, 0}, {0xFF, 0xFF, 0}}, kBlack},
        {7, {{0xC8, 0xC4, 0xC8}, {0xFF, 0xF8, 0xFF}}, kBlack},
        {8, {{0xC8, 0xC4, 0xC8}}, kGreen},
        {9, {{0xFF, 0xF8, 0xFF}}, kGreen},
        {10, {kBlack, kWhite}, kGreen},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        const wxImage normal = art::swatchImage(c.index, false);
        const wxImage selected = art::swatchImage(c.index, true);
        // Fatal checks, because the loops below read 16 x 16 pixels from both images.
        ASSERT_EQ(normal.GetSize(), wxSize(16, 16));
        ASSERT_EQ(selected.GetSize(), wxSize(16, 16));
        EXPECT_EQ(coloursOf(normal), c.colours);
        int marked = 0;
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) {
                const Colour was{normal.GetRed(x, y), normal.GetGreen(x, y), normal.GetBlue(x, y)};
                const Colour now{selected.GetRed(x, y), selected.GetGreen(x, y),
                                 selected.GetBlue(x, y)};
                // A pixel of the selected swatch is either unchanged or exactly the marker colour,
                // so its colours need no check of their own.
                if (was == now) continue;
                EXPECT_EQ(now, c.marker) << x << "," << y;
                ++marked;
            }
        // Without this, a selected swatch identical to the normal one would pass.
        EXPECT_GT(marked, 0);
        // At most an eighth of the 256 pixels.
        EXPECT_LE(marked, 32);  // small
    }
}

TEST(Art, WindowIconIs32By32WithFewColours) {
    const wxImage icon = art::iconImage();
    EXPECT_EQ(icon.GetSize(), wxSize(32, 32));
    // The icon's 1024 pixels could hold more colours than this; fully transparent ones are not
    // counted.
    EXPECT_LE(coloursOf(icon).size(), 256u);
}
