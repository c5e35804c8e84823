// Show flash in the real window: the check item starts the flash timer, and
// a flashing cell on the screen turns from paper to ink and back.
#include <wx/timer.h>

#include "UiTestSupport.h"
#include "app/CommandIds.h"
#include "canvas/Palette.h"

namespace {

using namespace uitest;

wxColour colourOf(Rgb c) { return wxColour(c.r, c.g, c.b); }

TEST(ShowFlashWindow, TheFlashingCellBlinksOnTheScreen) {
    TestFrame frame;
    {
        DialogScript dialogs;
        dialogs.newGraphic(16, 16);
        command(*frame, cmd::New);
    }
    // A blank cell painted with flashing red ink on white paper.
    clickButton(*frame, cmd::FlashFirst + 1);
    clickButton(*frame, cmd::InkFirst + 2);
    clickButton(*frame, cmd::PaperFirst + 7);
    canvasKey(*frame, '3');
    leftClick(*frame, 2, 2);
    const Layer& plane = *frame->editor().state().currentLayer;
    ASSERT_EQ(plane.cellAttribute(0, 0), 0x80 | (7 << 3) | 2);
    const wxColour ink = colourOf(paletteColour(2, false)),
                   paper = colourOf(paletteColour(7, false));
    ASSERT_TRUE(screenShows(*frame, 2, 2, paper));

    EXPECT_FALSE(frame->flashTimer());
    command(*frame, cmd::ShowFlash);
    EXPECT_TRUE(isChecked(*frame, cmd::ShowFlash));
    ASSERT_TRUE(frame->flashTimer());
    EXPECT_TRUE(frame->flashTimer()->IsRunning());
    EXPECT_TRUE(screenShows(*frame, 2, 2, ink, 1500));
    EXPECT_TRUE(screenShows(*frame, 2, 2, paper, 1500));

    command(*frame, cmd::ShowFlash);
    EXPECT_FALSE(isChecked(*frame, cmd::ShowFlash));
    EXPECT_FALSE(frame->flashTimer());
    EXPECT_TRUE(screenShows(*frame, 2, 2, paper));
}

}  // namespace
