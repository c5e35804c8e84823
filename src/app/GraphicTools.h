#pragma once
// The graphic's tools, one object per cursor mode, on the general tool
// interface: pixels (set and reset), toggle and the zone, attributes, paste,
// fill and textured fill, and the five shapes. Each takes both buttons
// (ToolPoint::right says which one pressed) and works in graphic pixels. The
// editor turns pointer events into their calls, wraps each call in one edit
// (one undo step per press-to-release) and gives them what they work on
// through a GraphicToolHost.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/EditorState.h"
#include "canvas/ToolObject.h"

class Clipboard;
struct Layer;

// What the tools work on, and the editor's services they use.
class GraphicToolHost {
public:
    virtual ~GraphicToolHost() = default;
    // The frame on show (its graphic plane); null with no graphic.
    virtual Layer* frame() = 0;
    // The plane of frame that pixels are drawn in: its mask while the mask
    // is in use and viewed.
    virtual Layer& planeOf(Layer& frame) const = 0;
    virtual bool maskViewed() const = 0;
    // A cell a tool changed takes the chosen colours.
    virtual void applyAttributes(uint8_t& attribute) const = 0;
    // Get attributes: the attribute's colours become the chosen ones.
    virtual void pickColours(uint8_t attribute) = 0;
    virtual const Clipboard& clipboard() const = 0;
    // Where the last stroke was applied (x -1: nowhere since a dialog took
    // the pointer) and which button drags.
    virtual int& trailX() = 0;
    virtual int& trailY() = 0;
    virtual Drag& drag() = 0;
    // The zone of cursor mode 1.
    virtual Rect& zone() = 0;
    virtual ZoneState& zoneState() = 0;
    // Paint these graphic pixels again (marks that are not in the graphic).
    virtual void invalidate(const Rect& pixels) = 0;
    // The tool's preview (GraphicTool::drawPreview) changed, or went.
    virtual void showPreview() = 0;
    virtual void hidePreview() = 0;
    virtual bool previewShown() const = 0;
    // The tool is done: the editor goes back to the mode the paste or fill
    // mode was entered from, once the call returns.
    virtual void leaveMode() = 0;
};

class GraphicTool : public ToolObject {
public:
    explicit GraphicTool(GraphicToolHost& host) : host(host) {}
    // The pointer left the canvas (a drag goes on).
    virtual void leave() {}
    // Draws what the tool would do into copy, a copy of the frame on show,
    // for the canvas to show over the graphic; returns the pixels it covers.
    virtual Rect drawPreview(Layer& copy) const {
        (void)copy;
        return {};
    }

protected:
    GraphicToolHost& host;
};

// The tool of cursor mode 0-10 (see kCursorModes).
std::unique_ptr<GraphicTool> makeGraphicTool(int mode, GraphicToolHost& host);
