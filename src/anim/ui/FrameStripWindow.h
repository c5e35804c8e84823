#pragma once
// The frame strip under the canvas: draws the pictures the editor hands over
// (shrunk to the strip's height when they are taller), marks the current
// frame, scrolls sideways when they do not fit, and reports a click on a
// picture. It decides nothing itself.
#include <wx/bitmap.h>
#include <wx/scrolwin.h>
#include <wx/timer.h>

#include <functional>
#include <vector>

#include "anim/FrameStrip.h"

class FrameStripWindow : public wxScrolledWindow {
public:
    FrameStripWindow(wxWindow* parent, std::function<void(int)> onPick);

    // Shows view's pictures, kept as bitmaps; the pictures are kept too (their
    // owner draws changes into them), for refreshPicture.
    void setView(const FrameStripView& view);
    // Picture index changed (an edit of that frame): drawn again a moment
    // later, once for all the changes till then. A drag changes the picture at
    // every step; the strip follows it a few times a second, and no step of
    // the drag waits for the strip to be drawn.
    void refreshPicture(int index);

    int pictureCount() const { return static_cast<int>(bitmaps.size()); }
    int current() const { return currentIndex; }

private:
    wxBitmap toBitmap(const Pixmap& picture) const;
    wxRect pictureRect(int index) const;  // in strip (unscrolled) coordinates
    void onPaint(wxPaintEvent& event);
    void onLeftDown(wxMouseEvent& event);
    void repaintStale();

    std::function<void(int)> pick;
    std::vector<std::shared_ptr<const Pixmap>> pictures;
    std::vector<wxBitmap> bitmaps;
    std::vector<bool> stale;  // redrawn from its picture at the next paint
    wxTimer staleTimer;       // runs while stale pictures wait to be shown
    int currentIndex = -1;
    int shrink = 1;
    wxSize pictureSize;
};
