#pragma once
// A tool as an object: what it does when a button goes down, the pointer
// moves and the button comes up, which keys it takes, what it shows over the
// picture while it works and the legend the status bar shows for it. The
// view it works in turns pointer positions into the tool's own units
// (pixels of a graphic, tiles of a map) and wraps each call in one edit, so
// that a tool only changes what it works on; the edit records the change
// (one undo step per press-to-release) and redraws what changed.
#include <string>
#include <vector>

#include "model/Rect.h"

struct ToolPoint {
    int x = 0;  // in the tool's units
    int y = 0;
    bool right = false;  // the right button (else the left) is the one held
    bool shift = false;
    // The buttons down now (a release has its button up).
    bool leftDown = false;
    bool rightDown = false;
};

// What a tool shows over the picture, in its units: rectangles outlined (a
// rectangle being dragged, a selection) and the area of a ghost (a paste
// about to land), which the view draws from what the tool carries.
struct ToolOverlay {
    std::vector<Rect> frames;
    Rect ghost;

    bool operator==(const ToolOverlay& o) const {
        if (frames.size() != o.frames.size()) return false;
        for (size_t i = 0; i < frames.size(); ++i)
            if (frames[i].x0 != o.frames[i].x0 || frames[i].y0 != o.frames[i].y0 ||
                frames[i].x1 != o.frames[i].x1 || frames[i].y1 != o.frames[i].y1)
                return false;
        return ghost.x0 == o.ghost.x0 && ghost.y0 == o.ghost.y0 && ghost.x1 == o.ghost.x1 &&
               ghost.y1 == o.ghost.y1;
    }
    bool operator!=(const ToolOverlay& o) const { return !(*this == o); }
    // Everything it covers.
    Rect bounds() const {
        Rect r = ghost;
        for (const Rect& f : frames) r = r.merged(f);
        return r;
    }
};

class ToolObject {
public:
    virtual ~ToolObject() = default;
    // A button went down at p.
    virtual void press(const ToolPoint& p) { (void)p; }
    // The pointer moved to p; held: a button is down (a drag).
    virtual void move(const ToolPoint& p, bool held) {
        (void)p;
        (void)held;
    }
    // The button held came up at p.
    virtual void release(const ToolPoint& p) { (void)p; }
    // A key of the view (Escape, kKeyEscape); true when the tool used it.
    virtual bool key(int code) {
        (void)code;
        return false;
    }
    // Ends whatever the tool has under way without changing anything (the
    // tool is put down, another document comes on show).
    virtual void cancel() {}
    virtual ToolOverlay overlay() const { return {}; }
    // The status bar's legend while the tool is chosen.
    virtual std::string legend() const = 0;
};
