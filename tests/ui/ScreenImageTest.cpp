// What the real window shows after a paint from its kept screen image is what
// the editor renders, at small and large zooms and after a partial
// paint.
#include "UiTestSupport.h"
#include "app/CommandIds.h"
#include "canvas/Palette.h"

namespace {

using namespace uitest;

// The visible part of the canvas as the screen shows it, and as the editor
// renders it; pixels the canvas does not cover are left out.
int differingPixels(TheFrame& frame) {
    const CanvasView view = frame.canvasView();
    const wxImage rendered = renderVisibleCanvas(frame);
    wxBitmap bitmap(view.clientWidth, view.clientHeight, 24);
    {
        wxClientDC source(frame.canvasWindow());
        wxMemoryDC dc(bitmap);
        dc.Blit(0, 0, view.clientWidth, view.clientHeight, &source, view.viewX, view.viewY);
    }
    const wxImage shown = bitmap.ConvertToImage();
    int differing = 0;
    for (int y = 0; y < view.clientHeight; ++y)
        for (int x = 0; x < view.clientWidth; ++x) {
            const wxColour want(rendered.GetRed(x, y), rendered.GetGreen(x, y),
                                rendered.GetBlue(x, y));
            if (want == wxColour(255, 0, 255)) continue;
            if (want != wxColour(shown.GetRed(x, y), shown.GetGreen(x, y), shown.GetBlue(x, y)))
                ++differing;
        }
    return differing;
}

TEST(ScreenImage, TheWindowShowsWhatTheEditorRenders) {
    TestFrame frame({"Pixel_grid=1;", "Character_grid=1;"}, {TILMORA_FIXTURES "/files/ship.TLM"});
    ASSERT_EQ(frame->editor().state().documentCount, 1);
    for (int zoom : {0, 2, 4, 9, 12}) {
        SCOPED_TRACE(zoom);
        command(*frame, cmd::ZoomFirst + zoom);
        frame->canvasWindow()->Refresh(false);
        frame->canvasWindow()->Update();
        pump();
        EXPECT_EQ(differingPixels(*frame), 0);
        // A block drawn afterwards reaches the screen through a partial paint.
        leftClick(*frame, 60 + kZoomFactors[zoom] * 2, 40 + kZoomFactors[zoom] * 2);
        frame->canvasWindow()->Update();
        pump();
        EXPECT_EQ(differingPixels(*frame), 0);
    }
}

}  // namespace
