#include "canvas/ui/MyWindow.h"

#include <wx/dcclient.h>

#include "app/Editor.h"
#include "canvas/ui/DcSurface.h"

// clang-format off
wxBEGIN_EVENT_TABLE(MyWindow, wxWindow)
    EVT_PAINT(MyWindow::onPaint)
    EVT_ERASE_BACKGROUND(MyWindow::onEraseBackground)
    EVT_MOTION(MyWindow::onMouse)
    EVT_LEFT_DOWN(MyWindow::onMouse)
    EVT_RIGHT_DOWN(MyWindow::onMouse)
    EVT_LEFT_DCLICK(MyWindow::onMouse)
    EVT_RIGHT_DCLICK(MyWindow::onMouse)
    EVT_KEY_DOWN(MyWindow::onKeyDown)
wxEND_EVENT_TABLE()
// clang-format on

MyWindow::MyWindow(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size)
    : wxWindow(parent, id, pos, size, 0) {}

void MyWindow::onPaint(wxPaintEvent&) {
    wxPaintDC dc(this);  // a paint handler must always open its DC
    if (!editor) return;
    // The editor renders the whole visible area; only the part the window
    // system asked for (a strip after a scroll, say) goes to the screen.
    DcSurface surface(dc, GetUpdateRegion().GetBox());
    editor->paint(surface);
}

// The editor covers every visible pixel, so clearing first would only flicker.
void MyWindow::onEraseBackground(wxEraseEvent&) {}

void MyWindow::onMouse(wxMouseEvent& event) {
    PointerEvent pointer;
    const wxEventType type = event.GetEventType();
    if (type == wxEVT_LEFT_DOWN) pointer.kind = PointerKind::LeftDown;
    else if (type == wxEVT_RIGHT_DOWN) pointer.kind = PointerKind::RightDown;
    else if (type == wxEVT_LEFT_DCLICK) pointer.kind = PointerKind::LeftDoubleClick;
    else if (type == wxEVT_RIGHT_DCLICK) pointer.kind = PointerKind::RightDoubleClick;
    else pointer.kind = PointerKind::Motion;
    // Clicking the canvas gives it the keyboard, so that its keys reach it.
    if (type != wxEVT_MOTION && FindFocus() != this) SetFocus();
    pointer.x = event.GetX();
    pointer.y = event.GetY();
    pointer.leftDown = event.LeftIsDown();
    pointer.rightDown = event.RightIsDown();
    if (editor) editor->pointer(pointer);
}

void MyWindow::onKeyDown(wxKeyEvent& event) {
    // The keypad's plus and minus zoom like the main keyboard's; the editor
    // knows them by their characters. Key-down events carry the unshifted key,
    // so on layouts where plus is Shift and "=" it arrives as "=".
    int code = event.GetKeyCode();
    if (code == WXK_NUMPAD_ADD || (code == '=' && event.ShiftDown())) code = '+';
    else if (code == WXK_NUMPAD_SUBTRACT) code = '-';
    if (editor) editor->key(code);
    event.Skip();  // menu accelerators still get every key
}
