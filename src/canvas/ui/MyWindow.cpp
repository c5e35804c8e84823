#include "canvas/ui/MyWindow.h"

#include <wx/dcclient.h>
#include <wx/graphics.h>
#include <wx/scrolwin.h>

#include "canvas/ui/DcSurface.h"

static_assert(WXK_ESCAPE == kKeyEscape, "the canvas passes Escape on as it is");

// clang-format off
wxBEGIN_EVENT_TABLE(MyWindow, wxWindow)
    EVT_PAINT(MyWindow::onPaint)
    EVT_ERASE_BACKGROUND(MyWindow::onEraseBackground)
    EVT_MOTION(MyWindow::onMouse)
    EVT_LEFT_DOWN(MyWindow::onMouse)
    EVT_RIGHT_DOWN(MyWindow::onMouse)
    EVT_LEFT_DCLICK(MyWindow::onMouse)
    EVT_RIGHT_DCLICK(MyWindow::onMouse)
    EVT_LEFT_UP(MyWindow::onMouse)
    EVT_RIGHT_UP(MyWindow::onMouse)
    EVT_LEAVE_WINDOW(MyWindow::onMouse)
    EVT_KEY_DOWN(MyWindow::onKeyDown)
    EVT_MOUSEWHEEL(MyWindow::onWheel)
wxEND_EVENT_TABLE()
// clang-format on

MyWindow::MyWindow(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size)
    : wxWindow(parent, id, pos, size, 0) {
    // The paint covers every damaged pixel: no background to erase first, so
    // the toolkit makes no drawing context of its own for each paint.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
}

CanvasView MyWindow::visibleArea() const {
    CanvasView view;
    // The canvas is the scrolled window's only child: what that window shows
    // of it is the visible part.
    if (auto* scroller = dynamic_cast<wxScrolledWindow*>(GetParent())) {
        scroller->GetViewStart(&view.viewX, &view.viewY);  // units of one pixel
        scroller->GetClientSize(&view.clientWidth, &view.clientHeight);
    } else {
        GetClientSize(&view.clientWidth, &view.clientHeight);
    }
    return view;
}

void MyWindow::onPaint(wxPaintEvent&) {
    wxPaintDC dc(this);  // a paint handler must always open its DC
    if (!client) return;
    // Only the parts the window system asked for (what the editor invalidated,
    // or a strip after a scroll) are rendered, into the kept screen image, and
    // only they are sent to the screen. Many small parts are painted as the
    // box around them.
    CanvasView view = visibleArea();
    const wxRegion& region = GetUpdateRegion();
    const wxRect box = region.GetBox();
    wxGraphicsContext* gc = dc.GetGraphicsContext();
    auto* cr = gc ? static_cast<cairo_t*>(gc->GetNativeContext()) : nullptr;
    if (!cr) {  // a toolkit without cairo: convert and draw as a bitmap
        view.damaged = Rect::sized(box.x, box.y, box.width, box.height);
        DcSurface surface(dc, box);
        client->paint(surface, view);
        return;
    }
    BufferSurface& surface = screen.beginPaint(view);
    constexpr int kMostParts = 8;
    int parts = 0;
    for (wxRegionIterator it(region); it; ++it) ++parts;
    if (parts > kMostParts || parts == 0) {
        view.damaged = Rect::sized(box.x, box.y, box.width, box.height);
        client->paint(surface, view);
        screen.show(cr, view.damaged);
        return;
    }
    for (wxRegionIterator it(region); it; ++it) {
        view.damaged = Rect::sized(it.GetX(), it.GetY(), it.GetW(), it.GetH());
        client->paint(surface, view);
    }
    // The image outside the region may be stale; the region clips the fill.
    screen.show(cr, Rect::sized(box.x, box.y, box.width, box.height));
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
    else if (type == wxEVT_LEFT_UP) pointer.kind = PointerKind::LeftUp;
    else if (type == wxEVT_RIGHT_UP) pointer.kind = PointerKind::RightUp;
    else if (type == wxEVT_LEAVE_WINDOW) pointer.kind = PointerKind::Leave;
    else pointer.kind = PointerKind::Motion;
    // Clicking the canvas gives it the keyboard, so that its keys reach it.
    const bool press = type == wxEVT_LEFT_DOWN || type == wxEVT_RIGHT_DOWN ||
                       type == wxEVT_LEFT_DCLICK || type == wxEVT_RIGHT_DCLICK;
    if (press && FindFocus() != this) SetFocus();
    pointer.x = event.GetX();
    pointer.y = event.GetY();
    pointer.leftDown = event.LeftIsDown();
    pointer.rightDown = event.RightIsDown();
    pointer.shift = event.ShiftDown();
    if (client) client->pointer(pointer);
}

void MyWindow::onWheel(wxMouseEvent& event) {
    if (!client || event.GetWheelDelta() == 0) return;
    const int notches = event.GetWheelRotation() / event.GetWheelDelta();
    const bool sideways = event.ShiftDown() || event.GetWheelAxis() == wxMOUSE_WHEEL_HORIZONTAL;
    // A horizontal wheel counts towards the right; the editor's sideways
    // notches count towards the left, as Shift with an ordinary wheel does.
    const int signedNotches = event.GetWheelAxis() == wxMOUSE_WHEEL_HORIZONTAL ? -notches : notches;
    if (signedNotches != 0) client->wheel(signedNotches, sideways, event.ControlDown());
}

void MyWindow::onKeyDown(wxKeyEvent& event) {
    // The keypad's plus and minus zoom like the main keyboard's; the editor
    // knows them by their characters. Key-down events carry the unshifted key,
    // so on layouts where plus is Shift and "=" it arrives as "=".
    int code = event.GetKeyCode();
    if (code == WXK_NUMPAD_ADD || (code == '=' && event.ShiftDown())) code = '+';
    else if (code == WXK_NUMPAD_SUBTRACT) code = '-';
    // Keys held with Ctrl or Alt are accelerators (Ctrl-1 picks a graphic),
    // never the canvas's own keys.
    if (client && !event.ControlDown() && !event.AltDown() && !event.MetaDown()) client->key(code);
    event.Skip();  // menu accelerators still get every key
}
