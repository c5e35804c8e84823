// Pointer tools and the keys of the canvas.
#include <algorithm>
#include <cstdio>

#include "app/Editor.h"
#include "app/GraphicTools.h"
#include "canvas/Palette.h"

// A frame without a mask plane yields its own graphic plane even while the mask is viewed, so the
// caller can use the result without a null check.
Layer& Editor::planeOf(Layer& frame) const {
    if (st.maskInUseAndViewed() && frame.mask) return *frame.mask;
    return frame;
}

Layer& Editor::editPlane() { return planeOf(*st.currentLayer); }

// Splits the attribute byte into ink (bits 0-2), paper (bits 3-5), bright (bit 6) and flash (bit
// 7): 71 reads as I:7 P:0 B:1 F:0. The pixel must lie inside the graphic, which pointer() checks
// first.
std::string Editor::statusReadout(int x, int y) const {
    const int a = st.currentLayer->attributeAt(x, y);
    char line[128];
    std::snprintf(line, sizeof line, "P:(%d, %d) - C:(%d, %d) - Attr: %d (I:%d P:%d B:%d F:%d)", x,
                  y, x / 8, y / 8, a, a & 7, (a >> 3) & 7, (a >> 6) & 1, a >> 7);
    return line;
}

namespace {
// Floor division, so that a pointer left of or above the canvas stays outside.
int floorDiv(int value, int divisor) {
    // Plain division rounds towards zero, so -1 / 8 would give pixel 0, inside the graphic. Here
    // -1 gives -((1 + 7) / 8) = -1, and -9 gives -2.
    return value >= 0 ? value / divisor : -((-value + divisor - 1) / divisor);
}
}  // namespace

// What the graphic tools see of the editor.
class Editor::ToolHost : public GraphicToolHost {
public:
    explicit ToolHost(Editor& editor) : e(editor) {}
    Layer* frame() override { return e.haveGraphic() ? e.st.currentLayer : nullptr; }
    Layer& planeOf(Layer& frame) const override { return e.planeOf(frame); }
    bool maskViewed() const override { return e.st.maskInUseAndViewed(); }
    void applyAttributes(uint8_t& attribute) const override { e.applyAttributes(attribute); }
    void pickColours(uint8_t a) override {
        e.selectColour(Selector::Paper, (a >> 3) & 7);
        e.selectColour(Selector::Ink, a & 7);
        e.selectColour(Selector::Bright, (a >> 6) & 1);
        e.selectColour(Selector::Flash, a >> 7);
    }
    const Clipboard& clipboard() const override { return e.st.clipboard; }
    // The trail, drag and zone accessors return references, so what a tool writes through them
    // changes the editor's state directly.
    int& trailX() override { return e.st.lastToolX; }
    int& trailY() override { return e.st.lastToolY; }
    Drag& drag() override { return e.st.drag; }
    Rect& zone() override { return e.st.selection; }
    ZoneState& zoneState() override { return e.st.selectionState; }
    void invalidate(const Rect& pixels) override { e.invalidatePixels(pixels); }
    // A preview asked for inside an edit is drawn once the edit is closed,
    // over the graphic as the edit left it.
    void showPreview() override {
        if (e.openEdit) e.previewPending = true;
        else e.showToolPreview();
    }
    void hidePreview() override {
        e.previewPending = false;
        e.hideOverlay();
    }
    bool previewShown() const override { return e.overlay.frame != nullptr; }
    // Only sets a flag: runGraphicTool leaves the mode once the tool's own call has returned and
    // its edit is closed.
    void leaveMode() override { e.leavePending = true; }

private:
    Editor& e;
};

void Editor::chooseGraphicTool(int mode) {
    // One host is made at the first choice of a tool and serves the later tools too.
    if (!toolHost) toolHost = std::make_unique<ToolHost>(*this);
    graphicTool = makeGraphicTool(mode, *toolHost);
}

template <typename Call>
void Editor::runGraphicTool(Call call) {
    if (!graphicTool) return;
    {
        // The inner braces end the edit before the pending preview and the pending leave are
        // handled below. Calls with the same dragEditKey belong to one drag.
        Edit edit(*this, EditPixels, dragEditKey);
        call(*graphicTool);
    }
    if (previewPending) {
        previewPending = false;
        showToolPreview();
    }
    if (leavePending) {
        leavePending = false;
        leaveToolMode();
    }
}

void Editor::pointer(const PointerEvent& event) {
    if (!haveGraphic() || !st.currentLayer) return;
    if (mapShown()) {
        mapPointer(event);
        return;
    }
    // Handled before the position is worked out, and outside runGraphicTool, so no edit is opened
    // for it.
    if (event.kind == PointerKind::Leave) {
        if (graphicTool) graphicTool->leave();
        return;
    }
    const int x = floorDiv(event.x, factor()), y = floorDiv(event.y, factor());
    // The read-out never reads a cell outside the graphic.
    if (st.currentLayer->contains(x, y)) {
        ui.setStatus(1, statusReadout(x, y));
        ui.setStatus(2, byteMapReadout(x, y));
    }
    ToolPoint p;
    p.x = x;
    p.y = y;
    p.shift = event.shift;
    p.leftDown = event.leftDown;
    p.rightDown = event.rightDown;
    // A button held: the left one when both are.
    const bool held = event.leftDown || event.rightDown;
    // On a release the event may show no button down any more, so the side comes from the drag in
    // progress.
    p.right = held ? !event.leftDown : st.drag == Drag::Right;
    // A second button going down during a drag is no new press: with the left held, p.right is
    // false, so RightDown fails the test and is passed on as a move.
    const bool pressed =
        held && (p.right ? event.kind == PointerKind::RightDown ||
                               event.kind == PointerKind::RightDoubleClick
                         : event.kind == PointerKind::LeftDown ||
                               event.kind == PointerKind::LeftDoubleClick);
    if (pressed) {
        // Each press starts one undo step, which the drag adds to.
        dragEditKey = EditHistory::nextId();
        runGraphicTool([&](ToolObject& tool) { tool.press(p); });
    } else if (!held && (event.kind == PointerKind::LeftUp || event.kind == PointerKind::RightUp)) {
        runGraphicTool([&](ToolObject& tool) { tool.release(p); });
    } else {
        runGraphicTool([&](ToolObject& tool) { tool.move(p, held); });
    }
    showLegend();
}

// A setting above its range leaves those bits as they are. With Ink 2, Paper 8, Bright 1 and Flash
// 2, attribute 56 becomes 58, then 122. Nothing changes while the mask is viewed.
void Editor::applyAttributes(uint8_t& a) const {
    if (st.viewMask) return;
    const ColourSettings& c = st.settings.colours;
    if (c.Ink <= 7) a = static_cast<uint8_t>((a & 0xF8) | c.Ink);
    if (c.Paper <= 7) a = static_cast<uint8_t>((a & 0xC7) | (c.Paper << 3));
    if (c.Bright <= 1) a = static_cast<uint8_t>((a & 0xBF) | (c.Bright << 6));
    if (c.Flash <= 1) a = static_cast<uint8_t>((a & 0x7F) | (c.Flash << 7));
}

void Editor::key(int keyCode) {
    // On a map, mapKey has first call on the key; those it declines fall through to the keys
    // below.
    if (mapShown() && mapKey(keyCode)) return;
    switch (keyCode) {
        case kKeyEscape:
            // The tool's own use of it (a shape in progress goes); else the
            // paste and fill modes end.
            if (!graphicTool || !graphicTool->key(keyCode)) leaveToolMode();
            break;
        case '+': zoomIn(); break;
        case '-': zoomOut(); break;
        case '1': setCursorMode(0); break;
        case '2': setCursorMode(1); break;
        case '3': setCursorMode(2); break;
        default: break;
    }
}
