// The window as a new user meets it: keys wherever the focus is, the wheel,
// scroll ranges, dialogs that confirm with Enter, drops on any part.
#include <wx/button.h>
#include <wx/dnd.h>
#include <wx/spinctrl.h>
#include <wx/statusbr.h>
#include <wx/toolbar.h>
#include <wx/uiaction.h>

#include "UiTestSupport.h"
#include "app/CommandIds.h"
#include "app/ui/SwatchButton.h"
#include "files/GraphicFiles.h"
#include "support/Documents.h"
#include "support/ScratchDir.h"

namespace {

using namespace uitest;

// Each test runs on a new fixture object, so the two files are written again for it and one test's
// edits can't reach another.
class Window : public ::testing::Test {
protected:
    ScratchDir scratch;
    std::string anim, screen;
    // saveGraphic answers with an empty string on success and an error text otherwise. A failed
    // ASSERT here makes the framework skip the test body, so no test runs without its files.
    void SetUp() override {
        anim = scratch.path("anim.tlm");
        ASSERT_EQ(saveGraphic(*makeBlankDocument(16, 16, 3, false), anim), "");
        screen = scratch.path("screen.scr");
        Document s(256, 192, false, 2);
        ASSERT_EQ(saveGraphic(s, screen), "");
    }
    // Reads the setting afresh on every call, so it can serve as the condition of a pumpUntil.
    static int mode(TestFrame& frame) { return frame->editor().state().settings.view.Cursor_Mode; }
};

TEST_F(Window, CanvasKeysWorkAfterAColourButtonWasClicked) {
    TestFrame frame({}, {anim});
    wxUIActionSimulator sim;
    focusCanvas(*frame, sim);
    SwatchButton* ink2 = frame->colourButton(cmd::InkFirst + 2);
    // The simulator takes screen coordinates, hence GetScreenRect; the offset of 8 puts the
    // pointer inside the button rather than on its corner.
    sim.MouseMove(ink2->GetScreenRect().GetPosition() + wxPoint(8, 8));
    pump(3);
    sim.MouseClick();
    // Simulated input arrives through the event loop, so the effect has to be waited for before
    // the next key is sent.
    ASSERT_TRUE(pumpUntil([&] { return frame->editor().state().settings.colours.Ink == 2; }));
    sim.Char('2');
    EXPECT_TRUE(pumpUntil([&] { return mode(frame) == 1; }));
    sim.Char(WXK_RIGHT);  // the next frame, not the next button
    EXPECT_TRUE(pumpUntil([&] { return frame->GetTitle() == "anim - [2/3]"; }));
    EXPECT_EQ(frame->editor().state().settings.colours.Ink, 2);
    // Ctrl with a digit picks a graphic and leaves the cursor mode alone.
    focusCanvas(*frame, sim);
    sim.Char('3', wxMOD_CONTROL);
    sim.Char('1', wxMOD_CONTROL);
    // The expected outcome is that nothing changes, so there is no condition to wait for; a fixed
    // number of pumps gives both keys time to arrive.
    pump(10);
    EXPECT_EQ(mode(frame), 1);
}

TEST_F(Window, SelectFrameOutOfRangeSaysTheRange) {
    TestFrame frame({}, {anim});
    DialogScript dialogs;
    // The answers are queued before the command, which runs its dialogs before it returns. With
    // three frames, 9 brings the message and then the same question again, and 2 is accepted.
    dialogs.text("Select frame", "9")
        .message("Enter a number from 1 to 3.", "Select frame")
        .text("Select frame", "2");
    command(*frame, cmd::SelectFrame);
    EXPECT_TRUE(dialogs.done());
    EXPECT_EQ(frame->GetTitle(), "anim - [2/3]");
}

TEST_F(Window, TheNewDialogConfirmsWithEnterAndShowsItsArrows) {
    TestFrame frame;
    DialogScript dialogs;
    dialogs.expect(
        "New Graph Properties", [](wxDialog* d) { return d->GetTitle() == "New Graph Properties"; },
        [](wxDialog* d) {
            EXPECT_EQ(d->GetDefaultItem(), d->FindWindow(wxID_OK));
            EXPECT_TRUE(d->FindWindow(wxID_CANCEL));  // Escape's button
            auto* x = dynamic_cast<wxSpinCtrl*>(d->FindWindow(2102));
            // ASSERT_TRUE can't be used in a lambda that returns int, so a missing control is
            // recorded here and the if keeps it from being dereferenced.
            EXPECT_TRUE(x);
            if (x) {
                // Narrower than its best size, the control would have its arrows cut off.
                EXPECT_GE(x->GetSize().x, x->GetBestSize().x);
            }
            return static_cast<int>(wxID_OK);
        });
    command(*frame, cmd::New);
    EXPECT_TRUE(dialogs.done());
}

TEST_F(Window, TheWheelScrollsACellAndNothingScrollsWhereNothingIsHidden) {
    TestFrame frame({}, {screen});  // 2048 x 1536 at x8
    MyWindow* canvas = frame->canvasWindow();
    wxMouseEvent wheel(wxEVT_MOUSEWHEEL);
    wheel.SetEventObject(canvas);
    // A rotation of minus one whole delta is one notch towards the user, which scrolls down.
    wheel.m_wheelRotation = -120;
    wheel.m_wheelDelta = 120;
    wheel.m_wheelAxis = wxMOUSE_WHEEL_VERTICAL;
    canvas->ProcessWindowEvent(wheel);
    int x = 0, y = 0;
    frame->scroller()->GetViewStart(&x, &y);
    // A cell is 8 pixels, so 8 x 8 = 64 scroll units, one unit being one screen pixel.
    EXPECT_EQ(y, 64);  // one cell at x8
    EXPECT_EQ(x, 0);

    // A graphic smaller than the view: no scrolling either way.
    command(*frame, cmd::Close);
    DialogScript dialogs;
    dialogs.newGraphic(16, 16);
    command(*frame, cmd::New);
    pump(5);
    // Asks for a position outright; it must be held at 0 because the whole graphic fits in the
    // view.
    frame->scroller()->Scroll(40, 40);
    frame->scroller()->GetViewStart(&x, &y);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
}

TEST_F(Window, FilesDropOnTheToolbarAndTheStatusBarToo) {
    TestFrame frame;
    wxArrayString files;
    files.Add(wxString::FromUTF8(anim));
    // The casts give both elements one type, which the braced list needs.
    for (wxWindow* part : {static_cast<wxWindow*>(frame->GetToolBar()),
                           static_cast<wxWindow*>(frame->GetStatusBar())}) {
        auto* target = dynamic_cast<wxFileDropTarget*>(part->GetDropTarget());
        ASSERT_TRUE(target);
        EXPECT_TRUE(target->OnDropFiles(0, 0, files));
    }
    // The same file dropped twice counts as two documents: opening doesn't look for one already
    // open.
    EXPECT_EQ(frame->editor().state().documentCount, 2);
}

TEST_F(Window, TheModeLegendComesBackWhenAMenuCloses) {
    TestFrame frame({}, {anim});
    // Goes straight to the editor, so this test doesn't depend on the focus.
    frame->editor().key('2');
    const wxString legend = frame->GetStatusBar()->GetStatusText(0);
    EXPECT_EQ(legend, "Toggle Pixel/Select zone");
    frame->SetStatusText("Load file", 0);  // a menu item's help text
    wxMenuEvent closed(wxEVT_MENU_CLOSE, 0, nullptr);
    frame->ProcessWindowEvent(closed);
    EXPECT_TRUE(pumpUntil([&] { return frame->GetStatusBar()->GetStatusText(0) == legend; }));
}

TEST_F(Window, AtItsSmallestTheColourRowsAndTheStatusBarShow) {
    TestFrame frame;
    frame->SetSize(frame->GetMinSize());
    frame->Layout();
    pump(10);
    const wxSize client = frame->GetClientSize();
    // The braces turn the enumerator into an int, matching the sum beside it; a list of mixed
    // types would not compile.
    for (int id : {int{cmd::InkFirst}, cmd::FlashFirst + 2}) {
        const wxRect button = frame->colourButton(id)->GetRect();
        EXPECT_GE(button.GetLeft(), 0) << id;
        EXPECT_LE(button.GetBottom(), client.y) << id;
        EXPECT_LE(button.GetRight(), client.x) << id;
    }
    EXPECT_TRUE(frame->GetStatusBar()->IsShownOnScreen());
}

}  // namespace
