#pragma once
// The editing canvas: a plain window as large as the zoomed graphic, inside
// the main window's scrolled area. It paints what its client renders and
// hands pointer and key events to it.
#include <wx/window.h>

#include "canvas/CanvasClient.h"
#include "canvas/ui/ScreenImage.h"

class MyWindow : public wxWindow {
public:
    MyWindow(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size);

    // Who paints and receives the events; until it is set the canvas shows
    // nothing.
    void setClient(CanvasClient* owner) { client = owner; }

    // The part of the canvas the scrolled window shows (no damaged area).
    CanvasView visibleArea() const;

    // What the last paint left on screen, kept for the next; for tests.
    const ScreenImage& screenImage() const { return screen; }

private:
    void onPaint(wxPaintEvent& event);
    void onEraseBackground(wxEraseEvent& event);
    void onMouse(wxMouseEvent& event);
    void onKeyDown(wxKeyEvent& event);
    void onWheel(wxMouseEvent& event);

    CanvasClient* client = nullptr;
    ScreenImage screen;

    wxDECLARE_EVENT_TABLE();
};
