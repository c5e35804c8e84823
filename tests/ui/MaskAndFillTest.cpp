// The fill and the mask at the real window: draw a ring, fill it with the
// Fill mode of key F, switch the mask on (Ctrl-M), view it (M) and let Auto
// mask compute it, reading the canvas pixels after each step.
#include <wx/uiaction.h>

#include "UiTestSupport.h"
#include "app/CommandIds.h"

using namespace uitest;

namespace {

// Canvas-window position of the middle of graphic pixel (x, y) at x8.
wxPoint pixelAt(int x, int y) { return wxPoint(x * 8 + 4, y * 8 + 4); }

bool canvasShows(TheFrame& frame, int x, int y, const wxColour& colour) {
    return pumpUntil([&] { return canvasPixel(frame, x * 8 + 3, y * 8 + 3) == colour; }, 2000);
}

TEST(MaskAndFill, FillARingThenMaskAroundIt) {
    TestFrame frame;  // x8
    {
        DialogScript dialogs;
        dialogs.newGraphic(32, 24);
        command(*frame, cmd::New);
    }
    Editor& editor = frame->editor();
    ASSERT_EQ(editor.state().documentCount, 1);
    Layer& plane = *editor.state().currentLayer;

    // A ring from (4, 4) to (14, 12), drawn with the left button held.
    leftDrag(*frame,
             {pixelAt(4, 4), pixelAt(14, 4), pixelAt(14, 12), pixelAt(4, 12), pixelAt(4, 4)});
    mouse(*frame, wxEVT_MOTION, pixelAt(4, 4).x, pixelAt(4, 4).y);
    ASSERT_EQ(plane.pixel(9, 4), 1);
    ASSERT_EQ(plane.pixel(4, 8), 1);
    ASSERT_EQ(plane.pixel(9, 8), 0);

    const wxColour black(0, 0, 0), paper(200, 196, 200), yellow(200, 196, 0);
    wxUIActionSimulator sim;
    focusCanvas(*frame, sim);
    sim.Char('f');
    ASSERT_TRUE(pumpUntil([&] { return editor.state().settings.view.Cursor_Mode == 4; }));
    EXPECT_EQ(frame->GetStatusBar()->GetStatusText(0), "Fill/Cancel fill - Esc or right click leaves");

    // A real click inside the ring fills it, and only it.
    sim.MouseMove(onCanvas(*frame, pixelAt(9, 8).x, pixelAt(9, 8).y));
    pump(3);
    sim.MouseClick();
    ASSERT_TRUE(pumpUntil([&] { return plane.pixel(9, 8) == 1; }));
    for (int y = 5; y <= 11; ++y)
        for (int x = 5; x <= 13; ++x) EXPECT_EQ(plane.pixel(x, y), 1) << x << "," << y;
    EXPECT_EQ(plane.pixel(3, 8), 0);
    EXPECT_EQ(plane.pixel(20, 20), 0);
    EXPECT_TRUE(canvasShows(*frame, 9, 8, black));
    EXPECT_TRUE(canvasShows(*frame, 20, 20, paper));
    EXPECT_TRUE(screenShows(*frame, 9 * 8 + 3, 8 * 8 + 3, black));
    EXPECT_EQ(editor.state().settings.view.Cursor_Mode, 4);  // the mode stays for the next fill

    // Ctrl-M gives the graphic a mask, M shows it: no pixel is masked yet,
    // so set pixels show as yellow ink and clear ones as white paper.
    focusCanvas(*frame, sim);
    sim.Char('m', wxMOD_CONTROL);
    ASSERT_TRUE(pumpUntil([&] { return editor.state().useMask == 1; }));
    EXPECT_TRUE(isChecked(*frame, cmd::UseMask));
    sim.Char('m');
    ASSERT_TRUE(pumpUntil([&] { return editor.state().viewMask == 1; }));
    EXPECT_TRUE(isChecked(*frame, cmd::ViewMask));
    EXPECT_TRUE(canvasShows(*frame, 9, 8, yellow));
    EXPECT_TRUE(canvasShows(*frame, 20, 20, paper));

    // Auto mask: the background around the ring turns black (masked paper).
    command(*frame, cmd::AutoMask);
    EXPECT_EQ(editor.state().currentLayer->mask->pixel(20, 20), 1);
    EXPECT_EQ(editor.state().currentLayer->mask->pixel(9, 8), 0);
    EXPECT_TRUE(canvasShows(*frame, 20, 20, black));
    EXPECT_TRUE(canvasShows(*frame, 4, 4, yellow));
    EXPECT_TRUE(screenShows(*frame, 20 * 8 + 3, 20 * 8 + 3, black));
    EXPECT_TRUE(screenShows(*frame, 9 * 8 + 3, 8 * 8 + 3, yellow));
    saveWindowScreenshot(*frame, buildDir() + "/screenshot-mask.png");

    // M again shows the graphic; the mask is kept, and the masked-off
    // background shows as transparency (the light square of the checker).
    focusCanvas(*frame, sim);
    sim.Char('m');
    ASSERT_TRUE(pumpUntil([&] { return editor.state().viewMask == 0; }));
    EXPECT_FALSE(isChecked(*frame, cmd::ViewMask));
    EXPECT_TRUE(canvasShows(*frame, 20, 20, wxColour(204, 204, 204)));
    EXPECT_TRUE(canvasShows(*frame, 9, 8, black));
}

}  // namespace
