// Work is not lost by a key pressed out of habit: questions that may lose it
// answer Cancel to Enter, and Ctrl-Z reaches edits made before a frame
// change. Real key presses through the X server.
#include <wx/msgdlg.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

#include "UiTestSupport.h"
#include "app/CommandIds.h"
#include "app/Texts.h"
#include "files/GraphicFiles.h"
#include "support/Documents.h"
#include "support/ScratchDir.h"

using namespace uitest;

namespace {

class SafeEditing : public ::testing::Test {
protected:
    ScratchDir scratch;
    std::string anim;
    void SetUp() override {
        // Three frames of 16 x 16, frame n with pixel (n, 0) set.
        auto a = makeBlankDocument(16, 16, 3, false);
        for (int n = 1; n <= 3; ++n) a->frame(n)->setPixel(n, 0, 1);
        anim = scratch.path("anim.tlm");
        ASSERT_EQ(saveGraphic(*a, anim), "");
    }
    // Sets pixel (x, y) with a real click at zoom x8.
    static void clickPixel(TheFrame& frame, wxUIActionSimulator& sim, int x, int y) {
        sim.MouseMove(onCanvas(frame, x * 8 + 4, y * 8 + 4));
        pump(3);
        sim.MouseClick();
        pump(5);
    }
};

// A question that may lose work, answered Cancel after checking that Cancel
// is its default button.
DialogScript& cancelByDefault(DialogScript& dialogs, const std::string& text, bool saveQuestion) {
    return dialogs.expect(
        "question \"" + text + "\"",
        [text](wxDialog* d) {
            auto* box = dynamic_cast<wxMessageDialog*>(d);
            return box && box->GetMessage().utf8_string() == text;
        },
        [saveQuestion](wxDialog* d) {
            auto* box = static_cast<wxMessageDialog*>(d);
            const long style = box->GetMessageDialogStyle();
            EXPECT_TRUE(style & wxCANCEL_DEFAULT) << box->GetMessage();
            EXPECT_TRUE(style & wxCANCEL);
            EXPECT_EQ(box->GetCaption(), "Warning");
            if (saveQuestion) {
                EXPECT_TRUE(style & wxYES_NO);
                // GTK shows the mnemonic with '_'.
                EXPECT_EQ(box->GetYesLabel(), "_Save");
                EXPECT_EQ(box->GetNoLabel(), "_Don't save");
            }
            return static_cast<int>(wxID_CANCEL);
        });
}

TEST_F(SafeEditing, WarningsDefaultToCancel) {
    TestFrame frame({}, {anim});
    command(*frame, cmd::InsertNextFrame);  // modified now
    const std::string close =
        std::string(text::kCloseUnsavedPrefix) + "anim" + text::kCloseUnsavedSuffix;
    const std::string quit =
        std::string(text::kQuitUnsavedPrefix) + "anim" + text::kQuitUnsavedSuffix;
    const std::string snapshot = scratch.path("anim.scr");
    {
        DialogScript dialogs;
        cancelByDefault(dialogs, close, true);
        cancelByDefault(dialogs, quit, true);
        command(*frame, cmd::Close);
        frame->Close();
        pump(3);
        EXPECT_TRUE(dialogs.done());
    }
    ASSERT_TRUE(frame.alive());
    EXPECT_EQ(frame->editor().state().documentCount, 1);

    // A 256 x 192 graphic of several frames saved as a snapshot would lose
    // all but frame 1: asked with Cancel first as well.
    {
        DialogScript dialogs;
        dialogs.newGraphic(256, 192);
        command(*frame, cmd::New);
        EXPECT_TRUE(dialogs.done());
    }
    command(*frame, cmd::InsertNextFrame);
    {
        DialogScript dialogs;
        dialogs.file(snapshot);
        cancelByDefault(dialogs, text::kSnapshotLoses, false);
        command(*frame, cmd::Save);
        EXPECT_TRUE(dialogs.done());
    }
    EXPECT_FALSE(wxFileExists(snapshot));
    // Let the window go without questions.
    for (int i = 0; i < 2; ++i) frame->editor().state().documents[i]->modified = false;
}

// Lets the question really open, and presses Enter on it for real.
class PressEnterOnQuestions : public wxModalDialogHook {
public:
    PressEnterOnQuestions() { Register(); }
    ~PressEnterOnQuestions() override { Unregister(); }
    int questions = 0;
    int keyPresses = 0;

protected:
    int Enter(wxDialog* dialog) override {
        if (!dynamic_cast<wxMessageDialog*>(dialog)) {
            ADD_FAILURE() << "unexpected dialog " << dialog->GetTitle();
            return wxID_CANCEL;
        }
        ++questions;
        // The dialog sits over the middle of the main window: the pointer
        // goes there (the keyboard follows it without a window manager),
        // and Enter is pressed once the dialog is up; again, should the
        // press have come too early.
        wxWindow* parent = dialog->GetParent() ? dialog->GetParent() : wxTheApp->GetTopWindow();
        const wxPoint middle = parent->GetScreenRect().GetPosition() +
                               wxPoint(parent->GetSize().x / 2, parent->GetSize().y / 2);
        timer.Bind(wxEVT_TIMER, [this, middle](wxTimerEvent&) {
            if (++keyPresses > 10) {
                timer.Stop();
                return;
            }
            wxUIActionSimulator sim;
            sim.MouseMove(middle);
            sim.Char(WXK_RETURN);
        });
        timer.Start(400);
        return wxID_NONE;
    }
    void Exit(wxDialog*) override { timer.Stop(); }

private:
    wxTimer timer;
};

TEST_F(SafeEditing, EnterOnTheCloseQuestionKeepsTheGraphic) {
    TestFrame frame({}, {anim});
    wxUIActionSimulator sim;
    focusCanvas(*frame, sim);
    clickPixel(*frame, sim, 6, 6);
    ASSERT_TRUE(frame->editor().state().currentDocument->modified);
    focusCanvas(*frame, sim);
    {
        PressEnterOnQuestions enter;
        sim.Char('w', wxMOD_CONTROL);
        EXPECT_TRUE(pumpUntil([&] { return enter.questions == 1; }));
        pump(10);
        EXPECT_GE(enter.keyPresses, 1);
        EXPECT_LE(enter.keyPresses, 10) << "the question never went away";
    }
    ASSERT_EQ(frame->editor().state().documentCount, 1);
    EXPECT_EQ(frame->editor().state().currentLayer->pixel(6, 6), 1);
    EXPECT_EQ(frame->GetTitle(), "anim* - [1/3]");
    frame->editor().state().currentDocument->modified = false;
}

TEST_F(SafeEditing, CtrlZAfterChangingFramesUndoesTheEarlierFramesEdit) {
    TestFrame frame({}, {anim});
    wxUIActionSimulator sim;
    focusCanvas(*frame, sim);
    clickPixel(*frame, sim, 6, 6);
    const Document& document = *frame->editor().state().currentDocument;
    ASSERT_EQ(document.frame(1)->pixel(6, 6), 1);
    focusCanvas(*frame, sim);
    sim.Char(WXK_RIGHT);
    sim.Char(WXK_RIGHT);
    ASSERT_TRUE(pumpUntil([&] { return frame->GetTitle() == "anim* - [3/3]"; }));
    sim.Char('z', wxMOD_CONTROL);
    // Back on frame 1, the pixel gone, the graphic as saved.
    EXPECT_TRUE(pumpUntil([&] { return frame->GetTitle() == "anim - [1/3]"; }));
    EXPECT_EQ(document.frame(1)->pixel(6, 6), 0);
    EXPECT_EQ(document.frame(1)->pixel(1, 0), 1);
    EXPECT_FALSE(document.modified);
    EXPECT_TRUE(screenShows(*frame, 6 * 8 + 2, 6 * 8 + 2, wxColour(200, 196, 200)));
    // Ctrl-X brings it back.
    sim.Char('x', wxMOD_CONTROL);
    EXPECT_TRUE(pumpUntil([&] { return document.frame(1)->pixel(6, 6) == 1; }));
    frame->editor().state().documents[0]->modified = false;
}

}  // namespace

namespace {

// In the real window: a graphic a quarter as high as the canvas area fits
// at x4 exactly, from x48 (where it has scroll bars, which must not count).
TEST(ZoomToFit, TheWholeGraphicInTheCanvasArea) {
    TestFrame frame({"Zoom=0;"});
    {
        DialogScript dialogs;
        dialogs.newGraphic(8, 8);
        command(*frame, cmd::New);
        EXPECT_TRUE(dialogs.done());
    }
    pump(5);
    const wxSize area = frame->scroller()->GetClientSize();  // with the frame strip in
    const int high = area.y / 4;
    ASSERT_GT(high, 10);
    // Nothing scrolls: the room without scroll bars is the client area.
    EXPECT_EQ(frame->canvasAreaWithoutScrollBars().width, area.x);
    EXPECT_EQ(frame->canvasAreaWithoutScrollBars().height, area.y);
    {
        DialogScript dialogs;
        dialogs.newGraphic(8, high);
        command(*frame, cmd::New);
        EXPECT_TRUE(dialogs.done());
    }
    command(*frame, cmd::ZoomFirst + 12);
    pump(5);
    ASSERT_EQ(frame->canvasWindow()->GetSize(), wxSize(8 * 48, high * 48));
    command(*frame, cmd::ZoomToFit);
    pump(5);
    EXPECT_EQ(frame->editor().state().settings.view.Zoom, 3);  // x4
    EXPECT_TRUE(isChecked(*frame, cmd::ZoomFirst + 3));
    EXPECT_EQ(frame->scroller()->GetClientSize(), area);
    EXPECT_EQ(frame->canvasWindow()->GetSize(), wxSize(8 * 4, high * 4));
}

// The Recent files submenu lists a file opened, and its entry opens it.
TEST(RecentFilesSubmenu, ListsAnOpenedFileAndOpensIt) {
    ScratchDir scratch;
    const std::string path = scratch.path("listed.tlm");
    ASSERT_EQ(saveGraphic(*makeBlankDocument(8, 8, 1, false), path), "");
    TestFrame frame({}, {path});
    ASSERT_GE(frame->recentMenu()->GetMenuItemCount(), 1u);
    wxMenuItem* first = frame->recentMenu()->FindItemByPosition(0);
    EXPECT_EQ(first->GetId(), cmd::RecentFirst);
    EXPECT_EQ(first->GetItemLabelText(), "1 listed.tlm");
    EXPECT_EQ(first->GetHelp().utf8_string(), path);
    EXPECT_TRUE(frame->GetMenuBar()->IsEnabled(cmd::RecentMenu));
    command(*frame, cmd::RecentFirst);
    EXPECT_EQ(frame->editor().state().documentCount, 2);
    EXPECT_EQ(frame->GetTitle(), "listed");
}

}  // namespace
