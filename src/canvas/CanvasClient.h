#pragma once
// What the canvas window hands on: its pointer and key events, and its paints.
#include "canvas/CanvasSurface.h"

// LeftUp and RightUp: the button was let go; Leave: the pointer left the
// canvas (a drag under a held button goes on with motions from outside).
enum class PointerKind {
    Motion, LeftDown, RightDown, LeftDoubleClick, RightDoubleClick, LeftUp, RightUp, Leave
};

struct PointerEvent {
    PointerKind kind = PointerKind::Motion;
    int x = 0;  // canvas-window pixels
    int y = 0;
    bool leftDown = false;
    bool rightDown = false;
    bool shift = false;
};

constexpr int kKeyEscape = 27;

class CanvasClient {
public:
    virtual ~CanvasClient() = default;
    virtual void pointer(const PointerEvent& event) = 0;
    // Key codes of the canvas: the characters "+", "-", "1", "2", "3" (the window
    // passes the keypad plus and minus as "+" and "-"), and kKeyEscape.
    virtual void key(int keyCode) = 0;
    // Paints the damaged part of the visible canvas onto surface.
    virtual void paint(CanvasSurface& surface, const CanvasView& view) = 0;
    // The mouse wheel turned by notches (positive: away from the user, up),
    // with Shift (sideways) or Ctrl (zoom) held.
    virtual void wheel(int notches, bool sideways, bool zoom) = 0;
};
