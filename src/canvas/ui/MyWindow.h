#pragma once
// The editing canvas: a plain window as large as the zoomed graphic, inside
// the main window's scrolled area. It paints what the editor rendered and
// hands pointer and key events to the editor.
#include <wx/window.h>

class Editor;

class MyWindow : public wxWindow {
public:
    MyWindow(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size);

    // The editor that paints and receives the events; set by the main window
    // once the editor exists. Until then the canvas shows nothing.
    void setEditor(Editor* owner) { editor = owner; }

private:
    void onPaint(wxPaintEvent& event);
    void onEraseBackground(wxEraseEvent& event);
    void onMouse(wxMouseEvent& event);
    void onKeyDown(wxKeyEvent& event);

    Editor* editor = nullptr;

    wxDECLARE_EVENT_TABLE();
};
