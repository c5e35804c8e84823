// The sample of the colours the pointer tools paint.
#include <gtest/gtest.h>

#include "canvas/ColourSample.h"
#include "canvas/Palette.h"

namespace {

TEST(ColourSample, InkFigureOnPaperWithBrightAndKeep) {
    const Pixmap red = colourSample(2, 6, 0, 0);
    EXPECT_EQ(red.get(15, 2), paletteColour(2, false));  // the figure's top: ink
    EXPECT_EQ(red.get(2, 2), paletteColour(6, false));   // a corner: paper
    const Pixmap bright = colourSample(2, 6, 1, 0);
    EXPECT_EQ(bright.get(15, 2), paletteColour(10, false));
    const Pixmap either = colourSample(2, 6, 2, 0);  // bright kept: both
    EXPECT_EQ(either.get(15, 2), paletteColour(2, false));
    EXPECT_EQ(either.get(15, 29), paletteColour(10, false));
    const Pixmap kept = colourSample(8, 8, 0, 0);  // a check, not a colour
    EXPECT_NE(kept.get(2, 2), kept.get(4, 2));
    const Pixmap flashing = colourSample(2, 6, 0, 1);  // a frame of ink round it
    EXPECT_EQ(flashing.get(0, 0), paletteColour(2, false));
    EXPECT_EQ(flashing.get(3, 3), paletteColour(6, false));
}

}  // namespace
