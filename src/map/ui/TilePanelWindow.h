#pragma once
// The tile panel beside the canvas: the tile set as the editor rendered it,
// scrolled when it is taller than the window. A click hands the picture's
// pixel to a callback (Editor::tilePanelClick).
#include <functional>

#include <wx/bitmap.h>
#include <wx/scrolwin.h>

#include "model/Pixmap.h"

class TilePanelWindow : public wxScrolledWindow {
public:
    TilePanelWindow(wxWindow* parent, std::function<void(int x, int y)> onClick);
    // Shows picture (copied); the window keeps its width to the picture's.
    void showPicture(const Pixmap& picture);

private:
    void onPaint(wxPaintEvent& event);
    void onLeftDown(wxMouseEvent& event);

    std::function<void(int, int)> click;
    wxBitmap bitmap;
};
