/*
 * Draws a colour swatch as a button and turns a press and release inside it into a button event.
 * The enabled state alone picks the picture: the label, or the chosen bitmap in its frame. The
 * mouse handlers and DoEnable change the pressed flag and ask for a repaint, where onPaint reads
 * it.
 */
#include "app/ui/SwatchButton.h"

#include <wx/dcclient.h>
#include <wx/settings.h>

namespace {
constexpr int kMargin = 4;  // room round the swatch for the chosen frame
}

SwatchButton::SwatchButton(wxWindow* parent, wxWindowID id, const wxBitmap& labelBitmap,
                           const wxBitmap& chosenBitmap)
    : wxWindow(parent, id, wxDefaultPosition, wxDefaultSize, wxBORDER_NONE),
      label(labelBitmap),
      chosen(chosenBitmap) {
    // Nothing is erased before a paint now, so onPaint has to fill the whole area.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    SetInitialSize();
    Bind(wxEVT_PAINT, &SwatchButton::onPaint, this);
    Bind(wxEVT_LEFT_DOWN, &SwatchButton::onLeftDown, this);
    Bind(wxEVT_LEFT_UP, &SwatchButton::onLeftUp, this);
}

wxSize SwatchButton::DoGetBestClientSize() const {
    // A swatch 16 wide asks for 24: onPaint centres it at 4, and the black frame, 4 further out,
    // just reaches the edge.
    return wxSize(label.GetWidth() + 2 * kMargin, label.GetHeight() + 2 * kMargin);
}

void SwatchButton::DoEnable(bool enable) {
    wxWindow::DoEnable(enable);
    // A press cut short by disabling must not become a click later.
    pressed = false;
    Refresh();
}

void SwatchButton::onPaint(wxPaintEvent&) {
    wxPaintDC dc(this);
    const wxSize size = GetClientSize();
    dc.SetBackground(wxBrush(GetParent()->GetBackgroundColour()));
    dc.Clear();
    const bool isChosen = !IsEnabled();
    const wxBitmap& swatch = isChosen ? chosen : label;
    const int x = (size.x - swatch.GetWidth()) / 2, y = (size.y - swatch.GetHeight()) / 2;
    if (isChosen) {
        // Black outside, white inside: it reads on light and dark themes.
        dc.SetPen(*wxTRANSPARENT_PEN);
        dc.SetBrush(*wxBLACK_BRUSH);
        dc.DrawRectangle(x - 4, y - 4, swatch.GetWidth() + 8, swatch.GetHeight() + 8);
        dc.SetBrush(*wxWHITE_BRUSH);
        dc.DrawRectangle(x - 2, y - 2, swatch.GetWidth() + 4, swatch.GetHeight() + 4);
    }
    dc.DrawBitmap(swatch, x + (pressed ? 1 : 0), y + (pressed ? 1 : 0), false);
}

void SwatchButton::onLeftDown(wxMouseEvent& event) {
    pressed = true;
    Refresh();
    event.Skip();
}

void SwatchButton::onLeftUp(wxMouseEvent& event) {
    const bool wasPressed = pressed;
    pressed = false;
    Refresh();
    event.Skip();
    if (!wasPressed || !IsEnabled() || !GetClientRect().Contains(event.GetPosition())) return;
    wxCommandEvent click(wxEVT_BUTTON, GetId());
    click.SetEventObject(this);
    // Sent last, with pressed already cleared, since a handler may disable this button.
    ProcessWindowEvent(click);
}
