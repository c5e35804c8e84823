// The transform effects on bare planes: the identities they must obey on
// random graphics, the direction each one goes, and the corner cases of the
// rotations and moves.
#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "effects/Transforms.h"
#include "support/Pictures.h"

namespace {

// Layers own their mask and previews and do not copy; the tests only need
// the size and the cells.
Layer copyOf(const Layer& from) {
    Layer l = blankPlane(from.width, from.height);
    // Pixels and attributes both live in this one buffer, so the tests can read either plane back
    // from the copy.
    l.cells = from.cells;
    return l;
}

// The generator is passed by reference so that successive layers continue one sequence; a copy
// would hand out the same content again.
Layer randomLayer(int w, int h, std::mt19937& rng) {
    Layer l = blankPlane(w, h);
    // The attribute bytes are drawn too, so flash, bright, ink and paper vary along with the
    // pixels. The cast keeps the low eight bits of each draw.
    for (uint8_t& b : l.cells) b = static_cast<uint8_t>(rng());
    return l;
}

TransformParams whole(const Layer& l, bool pixels = true, bool attributes = true) {
    TransformParams p;
    // The far corner is exclusive, so the size itself is the end: a 40 x 24 layer gives
    // (0,0)-(40,24).
    p.region = {0, 0, l.width, l.height};
    p.pixels = pixels;
    p.attributes = attributes;
    return p;
}

// The plane choices, shift and charStep keep their TransformParams defaults. The rotation and zone
// tests below count on those defaults choosing both pixels and attributes.
TransformParams zone(int x0, int y0, int x1, int y1) {
    TransformParams p;
    p.region = {x0, y0, x1, y1};
    return p;
}

// The same layer serves as pixel plane and as attribute plane. The Rect returned is in character
// cells with exclusive ends, and is empty when nothing moved.
Rect run(Transform t, Layer& l, const TransformParams& p) { return applyTransform(t, l, l, p); }

// ---- Identities on random graphics ----

struct Identity {
    const char* name;
    // Applied in order to the same region; together they must bring back the starting content
    // whatever the region is.
    std::vector<Transform> steps;
};

// A random graphic size, region (the whole frame half of the time), choice of
// planes and, now and then, a mask plane separate from the attribute plane.
struct RandomCase {
    int w, h;
    TransformParams params;
    // When set, the pixels are taken from a second layer while the attributes stay with the
    // graphic.
    bool separateMask;
    // Goes into the failure message, so that a failing case can be rebuilt from its size, region
    // and options.
    std::string describe() const {
        std::ostringstream s;
        s << w << "x" << h << " region (" << params.region.x0 << "," << params.region.y0 << ")-("
          << params.region.x1 << "," << params.region.y1 << ") pixels " << params.pixels
          << " attributes " << params.attributes << " shift " << params.shift << " char "
          << params.charStep << (separateMask ? " mask" : "");
        return s.str();
    }
};

RandomCase randomCase(std::mt19937& rng, int index) {
    // Both ends are inclusive. Each call advances the shared generator, so adding or removing a
    // call changes the cases after it even though the seed stays the same.
    auto between = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    RandomCase c;
    // Every tenth case is a full screen; the others stay small to keep the run short.
    c.w = index % 10 == 0 ? 256 : between(1, 72);
    // The same test on index as for the width, so 192 is always paired with 256. Over 120 cases,
    // indexes 0, 10 and so on to 110 give twelve full screens.
    c.h = index % 10 == 0 ? 192 : between(1, 56);
    if (between(0, 1)) {
        c.params = zone(0, 0, c.w, c.h);
    } else {
        // The start is drawn first and the end from one past it, so the region has at least one
        // pixel each way and stays inside the graphic. With a width of 10 and x0 at 9, the one end
        // left is 10.
        const int x0 = between(0, c.w - 1), y0 = between(0, c.h - 1);
        c.params = zone(x0, y0, between(x0 + 1, c.w), between(y0 + 1, c.h));
    }
    // 0 chooses both planes, 1 pixels only and 2 attributes only; a case with neither plane does
    // not occur.
    const int planes = between(0, 2);
    c.params.pixels = planes != 2;
    c.params.attributes = planes != 1;
    // The moves have to wrap here. A shift drops what passes the edge, so the opposite move could
    // not bring it back.
    c.params.shift = false;
    c.params.charStep = between(0, 1);
    c.separateMask = between(0, 3) == 0;
    return c;
}

// The nine step lists run one after another on the same two layers. As each must restore them, the
// next one starts from the same content, and the first failure ends the test.
TEST(TransformAlgebra, CompositionsThatAreTheIdentity) {
    const Identity identities[] = {
        {"X flip twice", {Transform::FlipX, Transform::FlipX}},
        {"Y flip twice", {Transform::FlipY, Transform::FlipY}},
        {"invert twice", {Transform::Invert, Transform::Invert}},
        {"four clockwise turns",
         {Transform::RotateClockwise, Transform::RotateClockwise, Transform::RotateClockwise,
          Transform::RotateClockwise}},
        {"four anticlockwise turns",
         {Transform::RotateAnticlockwise, Transform::RotateAnticlockwise,
          Transform::RotateAnticlockwise, Transform::RotateAnticlockwise}},
        {"clockwise then anticlockwise",
         {Transform::RotateClockwise, Transform::RotateAnticlockwise}},
        {"anticlockwise then clockwise",
         {Transform::RotateAnticlockwise, Transform::RotateClockwise}},
        // Wrapping moves, by pixel or by character as the case says.
        {"right then left", {Transform::MoveRight, Transform::MoveLeft}},
        {"down then up", {Transform::MoveDown, Transform::MoveUp}},
    };
    std::mt19937 rng(20240611);
    for (int i = 0; i < 120; ++i) {
        const RandomCase c = randomCase(rng, i);
        Layer graphic = randomLayer(c.w, c.h, rng);
        Layer mask = randomLayer(c.w, c.h, rng);
        // Chooses where the pixel changes go; the attributes come from the graphic in both cases.
        Layer& pixels = c.separateMask ? mask : graphic;
        for (const Identity& id : identities) {
            const std::vector<uint8_t> before = graphic.cells, maskBefore = mask.cells;
            // In a region too short for a move both steps do nothing, which still satisfies the
            // identity.
            for (Transform t : id.steps) applyTransform(t, pixels, graphic, c.params);
            ASSERT_EQ(graphic.cells, before) << id.name << ": " << c.describe();
            // With a separate mask this is where the pixels must come back. Without one it holds
            // trivially, since no step is handed that layer.
            ASSERT_EQ(mask.cells, maskBefore) << id.name << ": " << c.describe();
        }
    }
}

TEST(TransformAlgebra, MovesWrapBackAfterAFullTurn) {
    // Moving a wrapping region by one step as many times as it has steps
    // brings everything back: width times by pixel, width / 8 times by character.
    std::mt19937 rng(7);
    Layer l = randomLayer(40, 24, rng);
    const std::vector<uint8_t> before = l.cells;
    TransformParams p = whole(l);
    // The comparison that follows covers the attributes as well, and they hold because pixel steps
    // leave them where they are.
    for (int i = 0; i < 40; ++i) run(Transform::MoveLeft, l, p);
    EXPECT_EQ(l.cells, before);
    p.charStep = true;
    // 24 rows are three characters high, so three steps make the full turn for pixels and
    // attributes together.
    for (int i = 0; i < 3; ++i) run(Transform::MoveUp, l, p);
    EXPECT_EQ(l.cells, before);
    run(Transform::MoveUp, l, p);
    // One step past the full turn must show a difference; otherwise a move that did nothing would
    // pass the checks above.
    EXPECT_NE(l.cells, before);
}

TEST(TransformAlgebra, PixelsOnlyOrAttributesOnlyLeaveTheOtherPlaneAlone) {
    std::mt19937 rng(11);
    // Moves are not in this list because a pixel step moves pixels even when only attributes are
    // chosen, which a test further down pins.
    for (Transform t : {Transform::Invert, Transform::FlipX, Transform::FlipY,
                        Transform::RotateClockwise, Transform::RotateAnticlockwise}) {
        // Square and on cell boundaries, so a rotation would turn the attributes too if they were
        // chosen.
        Layer l = randomLayer(24, 24, rng);
        const Layer before = copyOf(l);
        run(t, l, whole(l, true, false));
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c)
                EXPECT_EQ(l.cellAttribute(c, r), before.cellAttribute(c, r)) << int(t);
        // Starts again from the original, not from the layer whose pixels were just transformed,
        // so the pixel comparison below has the right reference.
        Layer a = copyOf(before);
        run(t, a, whole(a, false, true));
        for (int y = 0; y < 24; ++y)
            for (int x = 0; x < 24; ++x) EXPECT_EQ(a.pixel(x, y), before.pixel(x, y)) << int(t);
    }
}

// ---- Where one pixel goes ----

TEST(TransformDirections, WhereOneSetPixelEndsUp) {
    // Two rows worked through: the zone flip mirrors columns 4 to 11, so x becomes 15 - x and 4
    // lands on 11. The 12-row zone spans rows 2 to 13; row 3 is offset 1, and 1 - 8 + 12 = 5 puts
    // it on row 7.
    struct Case {
        const char* what;
        Transform t;
        int x0, y0, x1, y1;  // region of the 32 x 16 graphic
        bool shift, charStep;
        // Coordinates are those of the graphic, not offsets into the region.
        int fromX, fromY, toX, toY;  // to -1: shifted out
    } cases[] = {
        {"X flip", Transform::FlipX, 0, 0, 32, 16, false, false, 0, 0, 31, 0},
        {"X flip of a zone", Transform::FlipX, 4, 0, 12, 8, false, false, 4, 3, 11, 3},
        {"Y flip", Transform::FlipY, 0, 0, 32, 16, false, false, 3, 1, 3, 14},
        {"clockwise: top-left to top-right", Transform::RotateClockwise, 0, 0, 32, 16, false, false,
         0, 0, 15, 0},
        {"clockwise: top-right to bottom-right", Transform::RotateClockwise, 0, 0, 32, 16, false,
         false, 15, 0, 15, 15},
        {"clockwise leaves the right half", Transform::RotateClockwise, 0, 0, 32, 16, false, false,
         20, 3, 20, 3},
        {"anticlockwise: top-left to bottom-left", Transform::RotateAnticlockwise, 0, 0, 32, 16,
         false, false, 0, 0, 0, 15},
        {"anticlockwise in a zone", Transform::RotateAnticlockwise, 5, 0, 14, 16, false, false, 5,
         0, 5, 8},
        {"right wraps", Transform::MoveRight, 0, 0, 32, 16, false, false, 31, 2, 0, 2},
        {"right shifts out", Transform::MoveRight, 0, 0, 32, 16, true, false, 31, 2, -1, -1},
        {"right shifts in", Transform::MoveRight, 0, 0, 32, 16, true, false, 7, 2, 8, 2},
        {"left wraps", Transform::MoveLeft, 0, 0, 32, 16, false, false, 0, 2, 31, 2},
        {"up wraps", Transform::MoveUp, 0, 0, 32, 16, false, false, 5, 0, 5, 15},
        {"down within a zone", Transform::MoveDown, 0, 4, 32, 10, false, false, 1, 9, 1, 4},
        {"down by a character wraps", Transform::MoveDown, 0, 0, 32, 16, false, true, 5, 10, 5, 2},
        {"right by a character wraps", Transform::MoveRight, 0, 0, 32, 16, false, true, 30, 0, 6,
         0},
        {"left by a character shifts out", Transform::MoveLeft, 0, 0, 32, 16, true, true, 7, 0, -1,
         -1},
        {"up by a character in a 12-row zone", Transform::MoveUp, 0, 2, 32, 14, false, true, 0, 3,
         0, 7},
    };
    for (const Case& c : cases) {
        Layer l = blankPlane(32, 16);
        l.setPixel(c.fromX, c.fromY, 1);
        TransformParams p = zone(c.x0, c.y0, c.x1, c.y1);
        p.shift = c.shift;
        p.charStep = c.charStep;
        run(c.t, l, p);
        // The whole layer is counted, so a pixel that was copied and not moved, or left a second
        // trace elsewhere, fails even when the target is right.
        int count = 0;
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 32; ++x) count += l.pixel(x, y);
        if (c.toX < 0) {
            EXPECT_EQ(count, 0) << c.what;
        } else {
            EXPECT_EQ(count, 1) << c.what;
            EXPECT_EQ(l.pixel(c.toX, c.toY), 1) << c.what;
        }
    }
}

// ---- Rotations ----

TEST(TransformRotation, TurnsOnlyTheSquareAtTheRegionsCorner) {
    std::mt19937 rng(3);
    struct Case {
        int w, h, x0, y0, x1, y1;
        // In these rows the attributes turn exactly when the square's right and bottom ends are
        // multiples of 8. Where it starts does not matter: the last square runs from 4 to 16 and
        // its cells still turn.
        bool attributesTurn;
        // The cells the square touches, ends exclusive. The 4 x 4 zone covers columns 5 to 8 and
        // rows 0 to 3, which is two cells across and one down: {0, 0, 2, 1}.
        Rect refreshed;
    } cases[] = {
        {32, 16, 0, 0, 32, 16, true, {0, 0, 2, 2}},   // left 16 x 16 of a wide graphic
        {32, 32, 0, 0, 12, 12, false, {0, 0, 2, 2}},  // 12 is no cell boundary
        {32, 32, 8, 8, 24, 24, true, {1, 1, 3, 3}},   // 2 x 2 cells turn
        {32, 24, 5, 0, 14, 20, false, {0, 0, 2, 2}},  // 9 x 20 zone: a 9 x 9 square
        {32, 24, 5, 0, 9, 4, false, {0, 0, 2, 1}},    // 4 x 4 zone across a cell edge
        {32, 32, 4, 4, 16, 16, true, {0, 0, 2, 2}},   // ends on boundaries, starts inside
    };
    for (const Case& c : cases) {
        Layer l = randomLayer(c.w, c.h, rng);
        const Layer old = copyOf(l);
        const Rect r = run(Transform::RotateClockwise, l, zone(c.x0, c.y0, c.x1, c.y1));
        EXPECT_EQ(r.x0, c.refreshed.x0);
        EXPECT_EQ(r.y0, c.refreshed.y0);
        EXPECT_EQ(r.x1, c.refreshed.x1);
        EXPECT_EQ(r.y1, c.refreshed.y1);
        // The side is the shorter side of the region, and the square sits at its top-left corner;
        // the rest of the region must stay as it was.
        const int s = std::min(c.x1 - c.x0, c.y1 - c.y0);
        for (int y = 0; y < c.h; ++y)
            for (int x = 0; x < c.w; ++x) {
                // For a 16 x 16 square at the origin, the new pixel (15, 0) is the old (0, 0):
                // column 0 + 0, row 0 + 16 - 1 - 15.
                const bool inSquare = x >= c.x0 && x < c.x0 + s && y >= c.y0 && y < c.y0 + s;
                // Clockwise: what was at the square's left edge is now at its top.
                const int want = inSquare ? old.pixel(c.x0 + (y - c.y0), c.y0 + s - 1 - (x - c.x0))
                                          : old.pixel(x, y);
                ASSERT_EQ(l.pixel(x, y), want) << x << "," << y << " zone " << c.x0 << "," << c.y0;
            }
        // The square's end is rounded up to a whole cell: 12 pixels from 4 give (4 + 12 + 7) / 8 -
        // 0 = 2 cells. The count comes from the columns but serves the rows too, as the cases
        // whose attributes turn have x0 equal to y0.
        const int cx0 = c.x0 / 8, cy0 = c.y0 / 8, n = (c.x0 + s + 7) / 8 - cx0;
        for (int r2 = 0; r2 < l.heightChars; ++r2)
            for (int c2 = 0; c2 < l.widthChars; ++c2) {
                const bool turned =
                    c.attributesTurn && c2 >= cx0 && c2 < cx0 + n && r2 >= cy0 && r2 < cy0 + n;
                // The same turn as for pixels, counted in cells: with n 2 at the origin, the new
                // top-left cell takes the old bottom-left one, row 0 + 2 - 1 - 0 = 1.
                const uint8_t want =
                    turned ? old.cellAttribute(cx0 + (r2 - cy0), cy0 + n - 1 - (c2 - cx0))
                           : old.cellAttribute(c2, r2);
                EXPECT_EQ(l.cellAttribute(c2, r2), want) << "cell " << c2 << "," << r2;
            }
        // Turning part of a wide graphic must not exchange its width and height.
        EXPECT_EQ(l.width, c.w);
        EXPECT_EQ(l.height, c.h);
    }
}

// ---- Invert ----

TEST(TransformInvert, PixelsAndAttributesTogetherKeepTheColoursShown) {
    std::mt19937 rng(5);
    Layer l = randomLayer(24, 16, rng);
    const Layer old = copyOf(l);
    run(Transform::Invert, l, whole(l));
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 24; ++x) {
            // The colour a pixel displays: ink from bits 0-2 when set, paper from bits 3-5 when
            // clear, with flash and bright kept on top. A set pixel under 0x47 shows 7; inverted,
            // it is clear under 0x78, whose paper is 7.
            auto shown = [&](const Layer& p) {
                const uint8_t a = p.attributeAt(x, y);
                return ((p.pixel(x, y) ? a : a >> 3) & 7) | (a & 0xC0);
            };
            ASSERT_EQ(shown(l), shown(old)) << x << "," << y;
            // Without this, an invert that changed nothing would pass the colour check.
            ASSERT_NE(l.pixel(x, y), old.pixel(x, y));
        }
    // The colour check cannot see the paper of a cell whose pixels are all set, so one attribute
    // is also compared bit for bit.
    EXPECT_EQ(l.cellAttribute(0, 0),
              ((old.cellAttribute(0, 0) & 0xC0) | ((old.cellAttribute(0, 0) & 7) << 3) |
               ((old.cellAttribute(0, 0) >> 3) & 7)));
}

TEST(TransformInvert, AZoneInvertsItsPixelsAndEveryCellItTouches) {
    Layer l = blankPlane(32, 16);
    l.cellAttribute(0, 0) = 0xC5;  // flash, bright, paper 0, ink 5
    // Columns 6 to 9 straddle cells 0 and 1, and both attributes swap whole, although just four
    // pixels of one row are inverted.
    const Rect r = run(Transform::Invert, l, zone(6, 2, 10, 3));
    EXPECT_EQ(r.x0, 0);
    EXPECT_EQ(r.x1, 2);
    EXPECT_EQ(r.y1, 1);
    for (int x = 0; x < 32; ++x) EXPECT_EQ(l.pixel(x, 2), x >= 6 && x < 10) << x;
    // The row above lies in the same cell but outside the zone, so its pixel stays clear.
    EXPECT_EQ(l.pixel(6, 1), 0);
    EXPECT_EQ(l.cellAttribute(0, 0), 0xE8);  // paper 5, ink 0
    EXPECT_EQ(l.cellAttribute(1, 0), 7);     // 56: paper 7, ink 0 -> paper 0, ink 7
    EXPECT_EQ(l.cellAttribute(2, 0), 56);
}

// ---- Flips ----

TEST(TransformFlip, XFlipOfAZoneExchangesTheCellsItTouches) {
    Layer l = blankPlane(32, 8);
    l.cellAttribute(0, 0) = 1;
    l.cellAttribute(1, 0) = 2;
    l.cellAttribute(2, 0) = 3;
    l.setPixel(3, 0, 1);  // outside the zone's columns 4-11
    l.setPixel(5, 0, 1);
    // Columns 4 to 11 mirror as x to 15 - x, which takes pixel 5 to 10. Pixel 3 stays put although
    // the attribute of its cell is exchanged.
    run(Transform::FlipX, l, zone(4, 0, 12, 8));
    EXPECT_EQ(l.cellAttribute(0, 0), 2);
    EXPECT_EQ(l.cellAttribute(1, 0), 1);
    EXPECT_EQ(l.cellAttribute(2, 0), 3);
    EXPECT_EQ(l.pixel(3, 0), 1);
    EXPECT_EQ(l.pixel(5, 0), 0);
    EXPECT_EQ(l.pixel(10, 0), 1);
}

// ---- Moves ----

TEST(TransformMove, ShiftDownInShortZones) {
    Layer l = blankPlane(16, 16);
    // Alternate pixels, so a row that was filled or cleared as a whole cannot be taken for a copy
    // of this one.
    for (int x = 0; x < 16; ++x) l.setPixel(x, 4, x & 1);
    TransformParams p = zone(0, 4, 16, 5);  // one pixel high: nothing to move
    p.shift = true;
    const std::vector<uint8_t> before = l.cells;
    // The empty Rect tells the caller that there is nothing to refresh.
    EXPECT_TRUE(run(Transform::MoveDown, l, p).empty());
    EXPECT_EQ(l.cells, before);

    p.region.y1 = 6;  // two pixels high: row 4 empties, row 5 takes it
    const Rect r = run(Transform::MoveDown, l, p);
    EXPECT_FALSE(r.empty());
    for (int x = 0; x < 16; ++x) {
        EXPECT_EQ(l.pixel(x, 4), 0) << x;
        EXPECT_EQ(l.pixel(x, 5), x & 1) << x;
        // Row 6 is past the zone's end and must not receive a copy.
        EXPECT_EQ(l.pixel(x, 6), 0) << x;
    }
}

TEST(TransformMove, DownByACharacterExchangesTheTwoRowsOfASixteenRowGraphic) {
    std::mt19937 rng(9);
    Layer l = randomLayer(16, 16, rng);
    const Layer old = copyOf(l);
    TransformParams p = whole(l);
    p.charStep = true;
    run(Transform::MoveDown, l, p);
    // Moving down takes row y - 8; in sixteen rows that is the same as y + 8, which keeps the
    // operand of % from going negative.
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) ASSERT_EQ(l.pixel(x, y), old.pixel(x, (y + 8) % 16));
    for (int c = 0; c < 2; ++c) {
        EXPECT_EQ(l.cellAttribute(c, 0), old.cellAttribute(c, 1));
        EXPECT_EQ(l.cellAttribute(c, 1), old.cellAttribute(c, 0));
    }
}

TEST(TransformMove, CharacterShiftFillsWithBlankCells) {
    std::mt19937 rng(13);
    Layer l = randomLayer(24, 8, rng);
    const Layer old = copyOf(l);
    TransformParams p = whole(l);
    p.charStep = true;
    p.shift = true;
    run(Transform::MoveRight, l, p);
    // The freed column takes the blank attribute, and the old rightmost cell is lost instead of
    // wrapping round to here.
    EXPECT_EQ(l.cellAttribute(0, 0), kBlankAttribute);
    EXPECT_EQ(l.cellAttribute(1, 0), old.cellAttribute(0, 0));
    EXPECT_EQ(l.cellAttribute(2, 0), old.cellAttribute(1, 0));
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) EXPECT_EQ(l.pixel(x, y), 0);
}

TEST(TransformMove, TooShortForTheStepChangesNothing) {
    struct Case {
        Transform t;
        int x0, y0, x1, y1;
        // A region no longer than the step, one pixel or eight, counts as too short. Eight pixels
        // by character would wrap onto themselves, and the empty Rect is expected there as well.
        bool charStep;
    } cases[] = {
        {Transform::MoveLeft, 3, 0, 4, 16, false},  // one column
        {Transform::MoveUp, 0, 3, 16, 4, false},    // one row
        {Transform::MoveRight, 0, 0, 8, 16, true},  // exactly one character wide
        {Transform::MoveDown, 0, 2, 16, 10, true},  // 8 rows
    };
    std::mt19937 rng(17);
    for (const Case& c : cases) {
        Layer l = randomLayer(16, 16, rng);
        const std::vector<uint8_t> before = l.cells;
        TransformParams p = zone(c.x0, c.y0, c.x1, c.y1);
        p.charStep = c.charStep;
        EXPECT_TRUE(run(c.t, l, p).empty()) << int(c.t);
        EXPECT_EQ(l.cells, before) << int(c.t);
    }
}

TEST(TransformMove, APixelStepMovesPixelsEvenWhenOnlyAttributesAreChosen) {
    std::mt19937 rng(19);
    Layer l = randomLayer(16, 8, rng);
    const Layer old = copyOf(l);
    // Pixels are switched off in the parameters, yet the pixel step moves them.
    run(Transform::MoveLeft, l, whole(l, false, true));
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 16; ++x) ASSERT_EQ(l.pixel(x, y), old.pixel((x + 1) % 16, y));
    // An attribute colours a whole cell and cannot move by one pixel, so both cells keep theirs.
    EXPECT_EQ(l.cellAttribute(0, 0), old.cellAttribute(0, 0));
    EXPECT_EQ(l.cellAttribute(1, 0), old.cellAttribute(1, 0));

    // By character, attributes only: the pixels stay and the cells move.
    Layer a = copyOf(old);
    TransformParams p = whole(a, false, true);
    p.charStep = true;
    run(Transform::MoveLeft, a, p);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 16; ++x) ASSERT_EQ(a.pixel(x, y), old.pixel(x, y));
    EXPECT_EQ(a.cellAttribute(0, 0), old.cellAttribute(1, 0));
    EXPECT_EQ(a.cellAttribute(1, 0), old.cellAttribute(0, 0));
}

}  // namespace
