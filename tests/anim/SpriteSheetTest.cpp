/*
 * Checks the pictures built from a multi-frame graphic: a sheet with the frames laid out in a
 * grid, and the sequences of pictures an animated export plays. The layout is tested on numbers
 * alone; the other tests render a small document of three 8 x 8 frames and read back single
 * pixels. Row 0 of each frame is solid ink in the frame's own colour and the rows below show
 * paper, so one pixel tells both which frame was drawn and whether its flash was swapped. Tests
 * that alter frames or attributes do so before rendering.
 */
#include "anim/SpriteSheet.h"

#include <gtest/gtest.h>

#include <vector>

#include "canvas/Palette.h"
#include "support/Documents.h"

namespace {

// Zero columns means one row, and more columns than frames are cut to the frame count, so 3 frames
// in 9 columns stay 48 wide. Rows round up: 5 frames in 2 columns need 3 rows, which puts frame
// index 4 at column 0, row 2. Right and bottom edges of a Rect are exclusive.
TEST(SheetLayoutTest, SizeAndPlaceOfEveryFrame) {
    struct Case {
        int frames, columns, scale;
        int width, height, cols, rows;
        Rect last;  // the last frame's place
    } cases[] = {
        {1, 0, 1, 16, 8, 1, 1, {0, 0, 16, 8}},    {5, 0, 1, 80, 8, 5, 1, {64, 0, 80, 8}},
        {5, 2, 1, 32, 24, 2, 3, {0, 16, 16, 24}}, {6, 3, 2, 96, 32, 3, 2, {64, 16, 96, 32}},
        {3, 9, 1, 48, 8, 3, 1, {32, 0, 48, 8}},   {4, 1, 1, 16, 32, 1, 4, {0, 24, 16, 32}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.frames << " frames, " << c.columns << " columns");
        const SheetLayout s = sheetLayout(c.frames, 16, 8, c.columns, c.scale);
        EXPECT_EQ(s.width(), c.width);
        EXPECT_EQ(s.height(), c.height);
        EXPECT_EQ(s.columns, c.cols);
        EXPECT_EQ(s.rows, c.rows);
        EXPECT_EQ(s.frameArea(c.frames - 1), c.last);
    }
    // With no frames the width is zero even though two columns were asked for.
    EXPECT_EQ(sheetLayout(0, 16, 8, 2, 1).width(), 0);
}

TEST(SpriteSheetTest, FramesInTheirPlacesWithAndWithoutTransparency) {
    const auto doc = threeColouredFrames();
    const Pixmap sheet = renderSheet(*doc, 2, 2, std::nullopt);
    ASSERT_EQ(sheet.width(), 32);
    ASSERT_EQ(sheet.height(), 32);
    const Rgb white = paletteColour(7, false);
    // At scale 2 a frame takes 16 x 16, so (16, 1) is still row 0 of frame 2, and (15, 17) is
    // pixel (7, 0) of frame 3, which starts the second row of the sheet.
    EXPECT_EQ(sheet.get(0, 0), paletteColour(1, false));
    EXPECT_EQ(sheet.get(16, 1), paletteColour(2, false));
    EXPECT_EQ(sheet.get(15, 17), paletteColour(3, false));
    EXPECT_EQ(sheet.get(0, 15), white);   // row 7: the graphic's own paper
    EXPECT_EQ(sheet.get(20, 20), white);  // no fourth frame: blank

    const Pixmap keyed = renderSheet(*doc, 0, 1, kTransparentKey);
    ASSERT_EQ(keyed.width(), 24);
    ASSERT_EQ(keyed.height(), 8);
    // With a key given, row 7 becomes transparent while row 6 keeps its paper. x / 8 + 1 is the
    // frame under column x, as the three frames stand side by side.
    for (int x = 0; x < 24; ++x) {
        EXPECT_EQ(keyed.get(x, 7), kTransparentKey) << x;
        EXPECT_EQ(keyed.get(x, 6), white) << x;
        EXPECT_EQ(keyed.get(x, 0), paletteColour(x / 8 + 1, false)) << x;
    }
}

TEST(SpriteSheetTest, AnimationStepsFollowTheOrderAndTheFlashPhase) {
    const auto doc = threeColouredFrames();
    doc->frame(2)->cellAttribute(0, 0) |= 0x80;  // frame 2 flashes
    // 8 ticks a frame, ping-pong: steps 1 2 3 2 start at ticks 0 8 16 24.
    const auto steps = renderAnimationSteps(*doc, 8, 1, PlayOrder::PingPong, MaskView::Graphic);
    ASSERT_EQ(steps.size(), 4u);
    const Rgb ink[] = {paletteColour(1, false), paletteColour(2, false), paletteColour(3, false),
                       paletteColour(7, false)};  // step 4: frame 2 with its flash swapped
    // Flash is swapped during ticks 16 to 31. Step 3 starts at tick 16 but shows frame 3, which
    // does not flash; step 4 starts at tick 24 with frame 2, so only there does ink give way to
    // paper.
    for (int s = 0; s < 4; ++s) EXPECT_EQ(steps[s].get(0, 0), ink[s]) << s;
    EXPECT_EQ(steps[3].get(0, 1), paletteColour(2, false));
    EXPECT_EQ(renderAnimationSteps(*doc, 8, 2, PlayOrder::Loop, MaskView::Graphic).size(), 3u);
    EXPECT_EQ(renderAnimationSteps(*doc, 8, 2, PlayOrder::Loop, MaskView::Graphic)[0].width(), 16);
}

// A GIF blinks flashing cells only if it runs until the flash cycle comes
// round and changes picture at every phase change, not only at frame changes.
TEST(SpriteSheetTest, TimedStepsCoverTheLoopAndTheFlashCycleTogether) {
    struct Case {
        int frames, ticksPerFrame;
        PlayOrder order;
        bool flash;
        std::vector<int> frameShown;  // from 1, per picture
        std::vector<int> ticks;
        std::vector<bool> swapped;
    } cases[] = {
        {3, 8, PlayOrder::Loop, false, {1, 2, 3}, {8, 8, 8}, {false, false, false}},
        {1, 8, PlayOrder::Loop, true, {1, 1}, {16, 16}, {false, true}},
        {1, 50, PlayOrder::PingPong, true, {1, 1}, {16, 16}, {false, true}},
        // 2 frames of 12 ticks: 96 ticks, pictures cut at every 12 and every 16.
        {2, 12, PlayOrder::Loop, true,
         {1, 2, 2, 1, 1, 2, 1, 2, 2, 1, 1, 2},
         {12, 4, 8, 8, 4, 12, 12, 4, 8, 8, 4, 12},
         {false, false, true, true, false, false, true, true, false, false, true, true}},
        // 3 frames of 8 ticks: 96 ticks in 12 pictures of 8.
        {3, 8, PlayOrder::Loop, true,
         {1, 2, 3, 1, 2, 3, 1, 2, 3, 1, 2, 3},
         std::vector<int>(12, 8),
         {false, false, true, true, false, false, true, true, false, false, true, true}},
        // 3 frames of 5 ticks would take 120 pictures: one plain cycle instead.
        {3, 5, PlayOrder::Loop, true, {1, 2, 3}, {5, 5, 5}, {false, false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.frames << " frames, " << c.ticksPerFrame);
        // A fresh document for each case, because frames are unlinked and flash bits set below.
        auto doc = threeColouredFrames();
        while (doc->frameCount > c.frames) doc->unlinkFrame(doc->frameCount);
        if (c.flash)
            for (int n = 1; n <= c.frames; ++n) doc->frame(n)->cellAttribute(0, 0) |= 0x80;
        EXPECT_EQ(hasFlashingCells(*doc), c.flash);
        // The last argument limits the number of pictures. 3 frames of 5 ticks loop in 15, which
        // meets the 32-tick flash cycle only after 480 ticks: 96 frame cuts and 30 flash cuts, 6
        // of them shared, make 120, over the 64 allowed. A single frame never changes, so its own
        // duration adds no cuts.
        const TimedSteps steps = renderTimedSteps(*doc, c.ticksPerFrame, 1, c.order,
                                                  MaskView::Graphic, std::nullopt, 64);
        ASSERT_EQ(steps.pictures.size(), c.frameShown.size());
        EXPECT_EQ(steps.ticks, c.ticks);
        for (std::size_t i = 0; i < steps.pictures.size(); ++i) {
            const int frame = c.frameShown[i];
            // Pixel (0, 0) is ink; swapped, it shows the paper (white).
            const Rgb expected = c.swapped[i] ? paletteColour(7, false) : paletteColour(frame, false);
            EXPECT_EQ(steps.pictures[i].get(0, 0), expected) << i;
            // Row 1 is paper, so a swap must turn it to the frame's ink, the reverse of row 0.
            EXPECT_EQ(steps.pictures[i].get(0, 1), c.swapped[i] ? paletteColour(frame, false)
                                                                : paletteColour(7, false))
                << i;
        }
    }
}

}  // namespace
