// The status bar draws its own fields: what the screen shows follows the
// texts, and a text too long for its field is cut with an ellipsis.
#include <gtest/gtest.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/statusbr.h>

#include "UiTestSupport.h"

namespace {

using uitest::pump;
using uitest::pumpUntil;
using uitest::TestFrame;

// Field number of the bar as the screen shows it.
wxImage grabField(wxStatusBar& bar, int number) {
    wxRect rect;
    bar.GetFieldRect(number, rect);
    wxBitmap bitmap(rect.width, rect.height, 24);
    {
        wxClientDC source(&bar);
        wxMemoryDC dc(bitmap);
        dc.Blit(0, 0, rect.width, rect.height, &source, rect.x, rect.y);
    }
    return bitmap.ConvertToImage();
}

bool same(const wxImage& a, const wxImage& b) {
    return a.GetSize() == b.GetSize() &&
           std::equal(a.GetData(), a.GetData() + a.GetWidth() * a.GetHeight() * 3, b.GetData());
}

bool blank(const wxImage& image) {
    for (int i = 3; i < image.GetWidth() * image.GetHeight() * 3; ++i)
        if (image.GetData()[i] != image.GetData()[i % 3]) return false;
    return true;
}

TEST(StatusBar, TheScreenFollowsTheTexts) {
    TestFrame frame;
    wxStatusBar& bar = *frame->GetStatusBar();
    frame->SetStatusText("", 1);
    pump();
    const wxImage empty = grabField(bar, 1);
    EXPECT_TRUE(blank(empty));

    frame->SetStatusText("P:(24, 16) - C:(3, 2)", 1);
    wxImage first;
    ASSERT_TRUE(pumpUntil([&] { return !blank(first = grabField(bar, 1)); }));
    // Another text shows otherwise; the first again shows as it did.
    frame->SetStatusText("P:(25, 16) - C:(3, 2)", 1);
    ASSERT_TRUE(pumpUntil([&] { return !same(grabField(bar, 1), first); }));
    frame->SetStatusText("P:(24, 16) - C:(3, 2)", 1);
    EXPECT_TRUE(pumpUntil([&] { return same(grabField(bar, 1), first); }));
    // An empty text leaves the field blank again.
    frame->SetStatusText("", 1);
    EXPECT_TRUE(pumpUntil([&] { return blank(grabField(bar, 1)); }));
}

TEST(StatusBar, ALongTextIsCutWithAnEllipsis) {
    TestFrame frame;
    wxStatusBar& bar = *frame->GetStatusBar();
    frame->SetStatusText("short", 2);
    pump();
    bar.Update();
    EXPECT_FALSE(bar.GetField(2).IsEllipsized());
    frame->SetStatusText(wxString('W', 400), 2);
    pump();
    bar.Update();
    EXPECT_TRUE(bar.GetField(2).IsEllipsized());
    EXPECT_EQ(bar.GetStatusText(2), wxString('W', 400));  // the text itself is kept
}

}  // namespace
