// The frame strip in the real window: it appears with a graphic, shows every
// frame with the current one marked, a click selects a frame, and the check
// item hides it; the window at its smallest still shows the colour rows.
#include "UiTestSupport.h"
#include "anim/ui/FrameStripWindow.h"
#include "app/CommandIds.h"

namespace {

using namespace uitest;

const std::string kShip = std::string(TILMORA_FIXTURES) + "/files/ship.TLM";

void clickStrip(FrameStripWindow& strip, int x, int y) {
    wxMouseEvent event(wxEVT_LEFT_DOWN);
    event.SetPosition(wxPoint(x, y));
    event.SetEventObject(&strip);
    strip.ProcessWindowEvent(event);
}

TEST(FrameStripWindow, ShowsTheFramesAndAClickSelectsOne) {
    TestFrame frame({}, {kShip});
    pumpUntil([&] { return frame->editor().state().documentCount == 1; });
    pump();
    FrameStripWindow& strip = *frame->frameStripWindow();
    ASSERT_TRUE(strip.IsShown());
    EXPECT_EQ(strip.pictureCount(), 2);
    EXPECT_EQ(strip.current(), 0);

    // The ship is 16 pixels tall, shown at twice its size: the second
    // picture starts after a gap, the first picture (32) and a gap.
    clickStrip(strip, kStripGap + 32 + kStripGap + 10, kStripGap + 10);
    pump();
    EXPECT_EQ(frame->editor().state().currentFrame, 2);
    EXPECT_EQ(strip.current(), 1);
    EXPECT_EQ(frame->GetTitle(), "ship - [2/2]");
    // A click on a gap does nothing.
    clickStrip(strip, kStripGap + 32 + 1, kStripGap + 10);
    EXPECT_EQ(frame->editor().state().currentFrame, 2);

    command(*frame, cmd::FrameStrip);
    pump();
    EXPECT_FALSE(strip.IsShown());
    command(*frame, cmd::FrameStrip);
    pump();
    EXPECT_TRUE(strip.IsShown());

    // Closing the graphic takes the strip away.
    command(*frame, cmd::Close);
    pump();
    EXPECT_FALSE(strip.IsShown());
}

TEST(FrameStripWindow, AtTheSmallestWindowTheColourRowsStillShow) {
    TestFrame frame({}, {kShip});
    pumpUntil([&] { return frame->editor().state().documentCount == 1; });
    frame->SetSize(frame->GetMinSize());
    pump();
    const wxRect client(wxPoint(0, 0), frame->GetClientSize());
    const wxRect strip = frame->frameStripWindow()->GetRect();
    EXPECT_TRUE(client.Contains(strip))
        << strip.y << "+" << strip.height << " in " << client.height;
    wxWindow* button = frame->colourButton(cmd::InkFirst);
    ASSERT_TRUE(button);
    const wxRect buttonRect(frame->ScreenToClient(button->GetScreenPosition()), button->GetSize());
    EXPECT_TRUE(client.Contains(buttonRect));
    EXPECT_GE(buttonRect.y, strip.GetBottom());
}

}  // namespace
