// The animation preview in the real window: the command opens one preview
// (and raises it after), it plays on its timer, its buttons step through the
// frames showing each frame's picture, it follows edits, and closing the
// graphic leaves it empty and harmless.
#include <wx/button.h>

#include "UiTestSupport.h"
#include "anim/ui/AnimationPreviewWindow.h"
#include "app/CommandIds.h"
#include "app/Texts.h"

namespace {

using namespace uitest;

const std::string kShip = std::string(TILMORA_FIXTURES) + "/files/ship.TLM";

// Presses the preview's button with this label as a click would.
void pressButton(AnimationPreviewWindow& preview, const wxString& label) {
    auto* button = dynamic_cast<wxButton*>(wxWindow::FindWindowByLabel(label, &preview));
    ASSERT_TRUE(button) << label;
    wxCommandEvent event(wxEVT_BUTTON, button->GetId());
    event.SetEventObject(button);
    button->ProcessWindowEvent(event);
}

// True when the preview's picture is frame n (from 1) of document as the
// player draws it now.
bool showsFrame(AnimationPreviewWindow& preview, const Document& document, int n) {
    const AnimationPlayer& player = preview.player();
    const Pixmap expected = renderFrame(*document.frame(n), player.settings().view,
                                        player.flashOn(), player.settings().zoom);
    const wxBitmap& bitmap = preview.picture();
    if (!bitmap.IsOk() || bitmap.GetWidth() != expected.width() ||
        bitmap.GetHeight() != expected.height())
        return false;
    const wxImage image = bitmap.ConvertToImage();
    for (int y = 0; y < expected.height(); ++y)
        for (int x = 0; x < expected.width(); ++x) {
            const Rgb c = expected.get(x, y);
            if (image.GetRed(x, y) != c.r || image.GetGreen(x, y) != c.g ||
                image.GetBlue(x, y) != c.b)
                return false;
        }
    return true;
}

TEST(AnimationPreview, OpensOncePlaysStepsAndOutlivesTheGraphic) {
    TestFrame frame({}, {kShip});
    ASSERT_TRUE(pumpUntil([&] { return frame->editor().state().documentCount == 1; }));
    EXPECT_FALSE(frame->animationPreview());

    command(*frame, cmd::PreviewAnimation);
    AnimationPreviewWindow* preview = frame->animationPreview();
    ASSERT_TRUE(preview);
    ASSERT_TRUE(pumpUntil([&] { return preview->IsShownOnScreen(); }));
    command(*frame, cmd::PreviewAnimation);  // raised, not opened again
    EXPECT_EQ(frame->animationPreview(), preview);
    const Document& ship = *frame->editor().state().currentDocument;
    ASSERT_EQ(preview->player().frameCount(), 2);

    // It plays on its own: the second frame comes within a few frame times.
    ASSERT_TRUE(preview->player().playing());
    EXPECT_TRUE(pumpUntil([&] { return preview->player().frame() == 1; }));

    // The step buttons pause and walk the frames, the picture following.
    pressButton(*preview, ">");
    EXPECT_FALSE(preview->player().playing());
    const int first = preview->player().frame();
    EXPECT_TRUE(showsFrame(*preview, ship, first + 1));
    pressButton(*preview, ">");
    EXPECT_EQ(preview->player().frame(), 1 - first);
    EXPECT_TRUE(showsFrame(*preview, ship, 2 - first));
    EXPECT_FALSE(showsFrame(*preview, ship, first + 1));
    pressButton(*preview, "<");
    EXPECT_EQ(preview->player().frame(), first);
    EXPECT_TRUE(showsFrame(*preview, ship, first + 1));
    pump();
    EXPECT_EQ(preview->player().frame(), first);  // paused: the timer moves nothing

    // Its zoom and speed go to the editor's settings, which Export
    // Animation uses.
    preview->setZoom(3);
    preview->setTicksPerFrame(4);
    EXPECT_EQ(frame->editor().playbackSettings()->zoom, 3);
    EXPECT_EQ(frame->editor().playbackSettings()->ticksPerFrame, 4);
    EXPECT_TRUE(showsFrame(*preview, ship, first + 1));
    EXPECT_EQ(preview->picture().GetWidth(), ship.firstFrame->width * 3);
    // Opened again, it plays as it was left.
    preview->Close();
    ASSERT_TRUE(pumpUntil([&] { return frame->animationPreview() == nullptr; }));
    command(*frame, cmd::PreviewAnimation);
    preview = frame->animationPreview();
    ASSERT_TRUE(preview);
    EXPECT_EQ(preview->player().settings().ticksPerFrame, 4);
    EXPECT_EQ(preview->player().settings().zoom, 3);

    // A new frame is played at once.
    command(*frame, cmd::InsertNextFrame);
    EXPECT_EQ(preview->player().frameCount(), 3);

    // Closing the graphic (confirming, if it asks) empties it; its timer
    // then ticks over nothing.
    DialogScript dialogs;
    if (ship.modified)
        dialogs.message(text::kCloseUnsavedPrefix + ship.name + text::kCloseUnsavedSuffix,
                        text::kWarning, wxID_NO);
    command(*frame, cmd::Close);
    ASSERT_EQ(frame->editor().state().documentCount, 0);
    EXPECT_EQ(preview->player().frameCount(), 0);
    EXPECT_FALSE(preview->picture().IsOk());
    preview->togglePlay();
    pumpUntil([] { return false; }, 300);
    pressButton(*preview, ">");
    EXPECT_FALSE(preview->picture().IsOk());

    // The user closes it: the window forgets it and the settings stay.
    preview->Close();
    ASSERT_TRUE(pumpUntil([&] { return frame->animationPreview() == nullptr; }));
    EXPECT_EQ(frame->editor().playbackSettings()->ticksPerFrame, 4);
    EXPECT_EQ(frame->editor().playbackSettings()->zoom, 3);
}

TEST(AnimationPreview, GoesWithTheMainWindow) {
    wxWeakRef<wxFrame> preview;
    {
        TestFrame frame({}, {kShip});
        ASSERT_TRUE(pumpUntil([&] { return frame->editor().state().documentCount == 1; }));
        command(*frame, cmd::PreviewAnimation);
        preview = frame->animationPreview();
        ASSERT_TRUE(preview);
        pump();
    }
    // Gone with the main window, without asking the editor that went first.
    EXPECT_TRUE(pumpUntil([&] { return !preview; }));
}

}  // namespace
