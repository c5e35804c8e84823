// A user at the real window, with real key presses and mouse moves through
// the X server: create a graphic, draw, pick a colour, undo; open files from
// the command line and step through frames.
#include <wx/bmpbuttn.h>
#include <wx/dnd.h>
#include <wx/uiaction.h>

#include "UiTestSupport.h"
#include "app/CommandIds.h"
#include "app/ui/SwatchButton.h"
#include "files/GraphicFiles.h"
#include "support/Documents.h"
#include "support/ScratchDir.h"

using namespace uitest;

namespace {

bool cellIs(TheFrame& frame, int x, int y, const wxColour& colour) {
    return pumpUntil([&] { return canvasPixel(frame, x, y) == colour; }, 2000);
}

TEST(Editing, NewDrawPickInkAndUndoAsAUser) {
    TestFrame frame;  // x8, default colours: the keep values
    wxUIActionSimulator sim;
    focusCanvas(*frame, sim);
    {
        DialogScript dialogs;
        dialogs.newGraphic(32, 32, {32, 32});
        sim.Char('a');
        pumpUntil([&] { return dialogs.done(); });
        pump(5);
    }
    EXPECT_EQ(frame->GetTitle(), "NEW01");
    ASSERT_EQ(frame->canvasWindow()->GetSize(), wxSize(256, 256));

    // Drag with the left button from pixel (1, 1) to (10, 1).
    const wxColour paper(200, 196, 200), black(0, 0, 0), red(200, 0, 0);
    sim.MouseMove(onCanvas(*frame, 1 * 8 + 4, 1 * 8 + 4));
    pump(3);
    sim.MouseDown();
    pump(3);
    sim.MouseMove(onCanvas(*frame, 10 * 8 + 4, 1 * 8 + 4));
    pump(3);
    sim.MouseUp();
    pump(5);
    Layer& plane = *frame->editor().state().currentLayer;
    for (int x = 1; x <= 10; ++x) EXPECT_EQ(plane.pixel(x, 1), 1) << x;
    EXPECT_TRUE(screenShows(*frame, 5 * 8 + 2, 1 * 8 + 2, black));

    // Pick ink 2 with a real click on its button, then draw in cell (2, 2).
    SwatchButton* ink2 = frame->colourButton(cmd::InkFirst + 2);
    sim.MouseMove(ink2->GetScreenRect().GetPosition() + wxPoint(8, 8));
    pump(3);
    sim.MouseClick();
    EXPECT_TRUE(pumpUntil([&] { return frame->editor().state().settings.colours.Ink == 2; }));
    EXPECT_TRUE(pumpUntil([&] { return !ink2->IsEnabled(); }));  // shown chosen at idle time
    EXPECT_TRUE(frame->colourButton(cmd::InkFirst + 8)->IsEnabled());

    sim.MouseMove(onCanvas(*frame, 20 * 8 + 4, 20 * 8 + 4));
    pump(3);
    sim.MouseClick();
    pump(5);
    EXPECT_EQ(plane.cellAttribute(2, 2), 58);
    EXPECT_TRUE(screenShows(*frame, 20 * 8 + 2, 20 * 8 + 2, red));  // the set pixel, in red ink
    EXPECT_TRUE(cellIs(*frame, 16 * 8 + 2, 16 * 8 + 2, paper));

    saveWindowScreenshot(*frame, buildDir() + "/screenshot-drawing.png");

    // Ctrl-Z takes the last stroke back.
    focusCanvas(*frame, sim);
    sim.Char('z', wxMOD_CONTROL);
    EXPECT_TRUE(pumpUntil([&] { return plane.pixel(20, 20) == 0; }));
    EXPECT_EQ(plane.cellAttribute(2, 2), 56);
    EXPECT_TRUE(screenShows(*frame, 20 * 8 + 2, 20 * 8 + 2, paper));
    EXPECT_EQ(plane.pixel(5, 1), 1);  // the earlier drag stays
}

class FilesOnTheCommandLine : public ::testing::Test {
protected:
    ScratchDir scratch;
    void SetUp() override {
        // a.tlm: three frames, frame n with pixel (n, 0) set; b.scr: a screen.
        auto a = makeBlankDocument(16, 16, 3, false);
        for (int n = 1; n <= 3; ++n) a->frame(n)->setPixel(n, 0, 1);
        ASSERT_EQ(saveGraphic(*a, scratch.path("a.tlm")), "");
        Document b(256, 192, false, 2);
        ASSERT_EQ(saveGraphic(b, scratch.path("b.scr")), "");
    }
};

TEST_F(FilesOnTheCommandLine, OpensBothAndStepsThroughFrames) {
    TestFrame frame({}, {scratch.path("a.tlm"), scratch.path("b.scr")});
    EXPECT_EQ(frame->editor().state().documentCount, 2);
    EXPECT_EQ(frame->GetTitle(), "b");
    EXPECT_EQ(graphicEntries(*frame), (std::vector<std::string>{"1 - a\tCtrl-1", "2 - b\tCtrl-2"}));

    wxUIActionSimulator sim;
    focusCanvas(*frame, sim);
    sim.Char('1', wxMOD_CONTROL);
    EXPECT_TRUE(pumpUntil([&] { return frame->GetTitle() == "a - [1/3]"; }));
    sim.Char(WXK_RIGHT);
    EXPECT_TRUE(pumpUntil([&] { return frame->GetTitle() == "a - [2/3]"; }));
    EXPECT_EQ(frame->editor().state().currentLayer->pixel(2, 0), 1);
    sim.Char(WXK_LEFT);
    sim.Char(WXK_LEFT);
    EXPECT_TRUE(pumpUntil([&] { return frame->GetTitle() == "a - [3/3]"; }));
    EXPECT_EQ(frame->editor().state().currentLayer->pixel(3, 0), 1);

    // Plus (Shift and "=" on this keyboard) and minus typed on the main keyboard zoom.
    const int zoom = frame->editor().state().settings.view.Zoom;
    sim.Char('=', wxMOD_SHIFT);
    EXPECT_TRUE(pumpUntil([&] { return frame->editor().state().settings.view.Zoom == zoom + 1; }));
    sim.Char('-');
    EXPECT_TRUE(pumpUntil([&] { return frame->editor().state().settings.view.Zoom == zoom; }));
}

TEST_F(FilesOnTheCommandLine, AFileDroppedOnTheWindowOpens) {
    TestFrame frame;
    wxArrayString files;
    files.Add(wxString::FromUTF8(scratch.path("a.tlm")));
    auto* target = dynamic_cast<wxFileDropTarget*>(frame->GetDropTarget());
    ASSERT_TRUE(target);
    EXPECT_TRUE(target->OnDropFiles(0, 0, files));
    EXPECT_EQ(frame->GetTitle(), "a - [1/3]");
}

TEST_F(FilesOnTheCommandLine, AFileThatFailsIsReportedAndSkipped) {
    DialogScript dialogs;
    dialogs.message(scratch.path("missing.tlm") + " doesn't exist!", "Warning!");
    TestFrame frame({}, {scratch.path("missing.tlm"), scratch.path("a.tlm")});
    EXPECT_EQ(frame->editor().state().documentCount, 1);
    EXPECT_EQ(frame->GetTitle(), "a - [1/3]");
}

}  // namespace
