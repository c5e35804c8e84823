/*
 * Draws a picture in a vertically scrolling window and reports clicks in the picture's own pixels.
 * showPicture turns the picture into a bitmap and sets the scrolled size and the window's width;
 * onPaint draws that bitmap, and onLeftDown undoes the scrolling before it passes the click on.
 */
#include "map/ui/TilePanelWindow.h"

#include <wx/dcclient.h>
#include <wx/image.h>

#include "app/CommandIds.h"

TilePanelWindow::TilePanelWindow(wxWindow* parent, std::function<void(int x, int y)> onClick)
    : wxScrolledWindow(parent, cmd::TilePanel, wxDefaultPosition, wxSize(140, 64),
                       wxSUNKEN_BORDER | wxVSCROLL),
      click(std::move(onClick)) {
    SetBackgroundColour(wxColour(96, 96, 96));
    Bind(wxEVT_PAINT, &TilePanelWindow::onPaint, this);
    Bind(wxEVT_LEFT_DOWN, &TilePanelWindow::onLeftDown, this);
}

void TilePanelWindow::showPicture(const Pixmap& picture) {
    wxImage image(picture.width(), picture.height(), false);
    for (int y = 0; y < picture.height(); ++y)
        std::copy(picture.row(y), picture.row(y) + picture.width() * 3,
                  image.GetData() + static_cast<size_t>(y) * picture.width() * 3);
    bitmap = wxBitmap(image);
    SetVirtualSize(picture.width(), picture.height());
    SetScrollRate(0, 8);
    const int scrollBar = 20;
    const wxSize wanted(picture.width() + scrollBar, -1);
    // The parent is laid out again only when the width changes: a picture 128 pixels wide asks for
    // 148, and another of that width leaves the layout alone.
    if (GetMinSize().x != wanted.x) {
        SetMinSize(wxSize(wanted.x, 64));
        if (GetParent()) GetParent()->Layout();
    }
    Refresh();
}

void TilePanelWindow::onPaint(wxPaintEvent&) {
    wxPaintDC dc(this);
    DoPrepareDC(dc);
    if (bitmap.IsOk()) dc.DrawBitmap(bitmap, 0, 0);
}

void TilePanelWindow::onLeftDown(wxMouseEvent& event) {
    int x = 0, y = 0;
    CalcUnscrolledPosition(event.GetX(), event.GetY(), &x, &y);
    if (click) click(x, y);
    // Skip lets wxWidgets go on with its own handling of the press.
    event.Skip();
}
