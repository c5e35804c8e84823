// The drawing tools and the paste ghost at the real window, with real key
// presses and mouse moves through the X server.
#include <wx/uiaction.h>

#include "UiTestSupport.h"
#include "app/CommandIds.h"

using namespace uitest;

namespace {

class DrawingAtTheWindow : public ::testing::Test {
protected:
    TestFrame frame;  // x8, default colours: the keep values
    wxUIActionSimulator sim;
    const wxColour paper{200, 196, 200}, black{0, 0, 0};

    void SetUp() override {
        focusCanvas(*frame, sim);
        DialogScript dialogs;
        dialogs.newGraphic(32, 32, {32, 32});
        sim.Char('a');
        pumpUntil([&] { return dialogs.done(); });
        pump(5);
        focusCanvas(*frame, sim);
        ASSERT_EQ(frame->canvasWindow()->GetSize(), wxSize(256, 256));
    }
    Layer& plane() { return *frame->editor().state().currentLayer; }
    void moveTo(int gx, int gy) {
        sim.MouseMove(onCanvas(*frame, gx * 8 + 4, gy * 8 + 4));
        pump(3);
    }
    bool shows(int gx, int gy, const wxColour& colour) {
        return screenShows(*frame, gx * 8 + 3, gy * 8 + 3, colour);
    }
};

TEST_F(DrawingAtTheWindow, KeyFiveThenADragDrawsARectangleOutline) {
    sim.Char('5');
    ASSERT_TRUE(pumpUntil([&] { return frame->editor().state().leftTool == ToolRectangle; }));
    moveTo(2, 3);
    sim.MouseDown();
    pump(3);
    moveTo(8, 6);
    moveTo(12, 9);
    // While the button is held the canvas shows the outline, the graphic not.
    EXPECT_TRUE(shows(12, 9, black));
    EXPECT_TRUE(shows(7, 3, black));
    EXPECT_EQ(plane().pixel(12, 9), 0);
    EXPECT_TRUE(shows(8, 6, paper));  // the corner passed by is gone
    sim.MouseUp();
    pump(5);
    for (int x = 2; x <= 12; ++x) {
        EXPECT_EQ(plane().pixel(x, 3), 1) << x;
        EXPECT_EQ(plane().pixel(x, 9), 1) << x;
    }
    for (int y = 3; y <= 9; ++y) {
        EXPECT_EQ(plane().pixel(2, y), 1) << y;
        EXPECT_EQ(plane().pixel(12, y), 1) << y;
    }
    EXPECT_EQ(plane().pixel(7, 6), 0);
    EXPECT_EQ(plane().pixel(13, 9), 0);
    EXPECT_TRUE(shows(2, 9, black));
    EXPECT_TRUE(shows(7, 6, paper));
    saveWindowScreenshot(*frame, buildDir() + "/screenshot-rectangle.png");

    // Escape during the next drag cancels it.
    sim.Char('7');
    ASSERT_TRUE(pumpUntil([&] { return frame->editor().state().leftTool == ToolEllipse; }));
    moveTo(15, 15);
    sim.MouseDown();
    pump(3);
    moveTo(25, 25);
    EXPECT_TRUE(shows(20, 15, black));
    sim.Char(WXK_ESCAPE);
    EXPECT_TRUE(shows(20, 15, paper));
    sim.MouseUp();
    pump(5);
    EXPECT_EQ(plane().pixel(20, 15), 0);
}

TEST_F(DrawingAtTheWindow, ThePasteGhostFollowsThePointerAndARightClickOutsideEndsIt) {
    plane().setPixel(0, 0, 1);
    sim.Char('c', wxMOD_CONTROL);  // the whole frame
    ASSERT_TRUE(pumpUntil([&] { return frame->editor().state().clipboard.valid(); }));
    sim.Char('v', wxMOD_CONTROL);
    ASSERT_TRUE(pumpUntil([&] { return frame->editor().state().leftTool == ToolPaste; }));
    EXPECT_NE(frame->GetStatusBar()->GetStatusText(0).Find("Esc"), wxNOT_FOUND);
    moveTo(10, 12);
    EXPECT_TRUE(shows(10, 12, black));  // the copied pixel (0, 0), where it would land
    EXPECT_EQ(plane().pixel(10, 12), 0);
    // A right click on the grey around the canvas.
    sim.MouseMove(onCanvas(*frame, 300, 100));
    pump(3);
    sim.MouseClick(wxMOUSE_BTN_RIGHT);
    EXPECT_TRUE(pumpUntil([&] { return frame->editor().state().leftTool != ToolPaste; }));
    EXPECT_TRUE(shows(10, 12, paper));
    EXPECT_EQ(frame->editor().state().currentDocument->history.undoCount(), 0);
}

}  // namespace
