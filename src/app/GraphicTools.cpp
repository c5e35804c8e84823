#include "app/GraphicTools.h"

#include <algorithm>

#include "canvas/CanvasClient.h"
#include "canvas/Clipboard.h"
#include "canvas/Fill.h"
#include "canvas/LineStepper.h"
#include "canvas/Shapes.h"
#include "canvas/Tools.h"
#include "model/Layer.h"

namespace {

// Tools applied at the pixel pressed and, for those that drag, at every
// pixel on the way while the button stays down: a quick drag leaves no gaps.
// Each button carries its own action; a point outside the graphic is
// skipped.
class StrokeTool : public GraphicTool {
public:
    StrokeTool(GraphicToolHost& host, const char* legendText)
        : GraphicTool(host), legendText(legendText) {}

    void press(const ToolPoint& p) override {
        applyAt(p.x, p.y, p.right);
        trailTo(p.x, p.y);
        host.drag() = p.right ? Drag::Right : Drag::Left;
        endOfEvent(p.x);
    }
    void move(const ToolPoint& p, bool held) override {
        if (!held) {
            host.drag() = Drag::None;
            endOfEvent(p.x);
            return;
        }
        const bool samePlace = p.x == host.trailX() && p.y == host.trailY();
        if (!samePlace && drags(p.right)) {
            Drag& drag = host.drag();
            const Drag own = p.right ? Drag::Right : Drag::Left;
            if (drag == own) {
                stepLine(host.trailX(), host.trailY(), p.x, p.y,
                         [&](int x, int y) { applyAt(x, y, p.right); });
                trailTo(p.x, p.y);
            } else if (!p.right && host.trailX() == -1) {
                // The first move after a dialog only finds its place.
                host.trailX() = p.x;
            } else {
                applyAt(p.x, p.y, p.right);
                trailTo(p.x, p.y);
                drag = own;
            }
        }
        endOfEvent(p.x);
    }
    void release(const ToolPoint& p) override { move(p, false); }
    std::string legend() const override { return legendText; }

protected:
    // What the button does at pixel (x, y) of the graphic, inside it.
    virtual void apply(int x, int y, bool right) = 0;
    virtual bool drags(bool right) const = 0;

    // A pixel tool worked on pixel (x, y): its cell takes the chosen colours.
    void afterPixel(Layer& frame, int x, int y) { host.applyAttributes(frame.attributeAt(x, y)); }

    const char* legendText;

private:
    void applyAt(int x, int y, bool right) {
        Layer* frame = host.frame();
        if (frame && frame->contains(x, y)) apply(x, y, right);
    }
    void trailTo(int x, int y) {
        host.trailX() = x;
        host.trailY() = y;
    }
    void endOfEvent(int x) {
        if (host.trailX() == -1) host.trailX() = x;
    }
};

// Mode 0: the left button sets pixels, the right one resets them.
class PixelTool : public StrokeTool {
public:
    using StrokeTool::StrokeTool;

protected:
    void apply(int x, int y, bool right) override {
        Layer& frame = *host.frame();
        host.planeOf(frame).setPixel(x, y, right ? 0 : 1);
        afterPixel(frame, x, y);
    }
    bool drags(bool) const override { return true; }
};

// Mode 1: the left button toggles pixels; the right one places the zone's
// first corner, closes the zone and drops it, click by click.
class ToggleAndZoneTool : public StrokeTool {
public:
    using StrokeTool::StrokeTool;
    std::string legend() const override {
        return kZoneLegends[static_cast<int>(host.zoneState())];
    }

protected:
    void apply(int x, int y, bool right) override {
        if (right) {
            zoneClick(x, y);
            return;
        }
        Layer& frame = *host.frame();
        Layer& plane = host.planeOf(frame);
        plane.setPixel(x, y, !plane.pixel(x, y));
        afterPixel(frame, x, y);
    }
    bool drags(bool right) const override { return !right; }

private:
    void zoneClick(int x, int y) {
        Rect& zone = host.zone();
        ZoneState& state = host.zoneState();
        switch (state) {
            case ZoneState::None:
                zone = {x, y, 0, 0};
                state = ZoneState::FirstCorner;
                host.invalidate(Rect::sized(x, y, 1, 1));  // the corner's mark
                break;
            case ZoneState::FirstCorner:
                zone = {std::min(zone.x0, x), std::min(zone.y0, y), std::max(zone.x0, x) + 1,
                        std::max(zone.y0, y) + 1};
                state = ZoneState::Closed;
                host.invalidate(zone);
                break;
            case ZoneState::Closed: {
                const Rect dropped = zone;
                state = ZoneState::None;
                zone = Rect{};
                host.invalidate(dropped);
                break;
            }
        }
    }
};

// Mode 2: the left button gives cells the chosen colours, the right one
// takes a cell's colours as the chosen ones. In the mask view they toggle
// the mask and the graphic instead.
class AttributesTool : public StrokeTool {
public:
    using StrokeTool::StrokeTool;
    std::string legend() const override {
        return host.maskViewed() ? kMaskViewLegend : legendText;
    }

protected:
    void apply(int x, int y, bool right) override {
        Layer& frame = *host.frame();
        if (host.maskViewed()) {
            Layer* plane = right ? &frame : frame.mask.get();
            if (plane) plane->setPixel(x, y, !plane->pixel(x, y));
            afterPixel(frame, x, y);
        } else if (!right) {
            afterPixel(frame, x, y);
        } else {
            host.pickColours(frame.attributeAt(x, y));
        }
    }
    bool drags(bool) const override { return true; }
};

// The paste and fill modes: the left button does it, the right one leaves
// the mode, as Escape does.
class ModeTool : public StrokeTool {
public:
    using StrokeTool::StrokeTool;
    std::string legend() const override { return std::string(modeLegend()) + kLeaveModeHint; }

protected:
    virtual const char* modeLegend() const { return legendText; }
    void apply(int x, int y, bool right) override {
        if (right) host.leaveMode();
        else use(x, y);
    }
    virtual void use(int x, int y) = 0;
    bool drags(bool) const override { return false; }
};

// Mode 3: the clipboard lands where the left button presses; until then it
// shows, as a ghost, where it would land.
class PasteTool : public ModeTool {
public:
    using ModeTool::ModeTool;
    void press(const ToolPoint& p) override {
        ModeTool::press(p);
        if (!p.right) showGhost(p.x, p.y);
    }
    void move(const ToolPoint& p, bool held) override {
        ModeTool::move(p, held);
        if (!held && (p.x != ghostX || p.y != ghostY || !host.previewShown())) showGhost(p.x, p.y);
    }
    void leave() override { hideGhost(); }
    void cancel() override { hideGhost(); }
    Rect drawPreview(Layer& copy) const override {
        return host.clipboard()
            .paste(host.planeOf(copy), copy, ghostX, ghostY, !host.maskViewed())
            .cellPixels();
    }

protected:
    void use(int x, int y) override {
        if (!host.clipboard().valid()) return;
        Layer& frame = *host.frame();
        host.clipboard().paste(host.planeOf(frame), frame, x, y, !host.maskViewed());
    }

private:
    void showGhost(int x, int y) {
        const Layer* frame = host.frame();
        if (!frame || !frame->contains(x, y) || !host.clipboard().valid()) {
            hideGhost();
            return;
        }
        ghostX = x;
        ghostY = y;
        host.showPreview();
    }
    void hideGhost() {
        ghostX = ghostY = -1;
        host.hidePreview();
    }
    int ghostX = -1, ghostY = -1;
};

// Modes 4 and 5: a flood fill, plain or with the clipboard as its pattern.
// The cells whose pixels the fill changes take the chosen colours, as under
// the pixel tools.
class FillTool : public ModeTool {
public:
    FillTool(GraphicToolHost& host, const char* legendText, bool pattern)
        : ModeTool(host, legendText), pattern(pattern) {}
    void press(const ToolPoint& p) override {
        pointerSeen = true;
        ModeTool::press(p);
    }
    void move(const ToolPoint& p, bool held) override {
        pointerSeen = true;
        ModeTool::move(p, held);
    }

protected:
    // Textured fill reads a little differently once the pointer is over the
    // canvas.
    const char* modeLegend() const override {
        return pattern && pointerSeen ? kPatternFillPointerLegend : legendText;
    }
    void use(int x, int y) override {
        Layer& frame = *host.frame();
        Layer& plane = host.planeOf(frame);
        before = plane.cells;  // into the vector kept from the last fill
        const FillResult filled = floodFill(plane, x, y, pattern ? &host.clipboard() : nullptr);
        const Rect cells = filled.cells();
        for (int row = cells.y0; row < cells.y1; ++row)
            for (int col = cells.x0; col < cells.x1; ++col) {
                const auto at =
                    static_cast<std::ptrdiff_t>(row * plane.widthChars + col) * kCellBytes;
                if (!std::equal(plane.cells.begin() + at, plane.cells.begin() + at + 8,
                                before.begin() + at))
                    host.applyAttributes(frame.cellAttribute(col, row));
            }
    }

private:
    bool pattern;
    bool pointerSeen = false;
    std::vector<uint8_t> before;
};

// Modes 6-10: a line, rectangle or ellipse dragged out from the pixel
// pressed to the pointer (constrained while Shift is held), shown over the
// graphic until its button comes up, when the graphic gets it. The left
// button draws with ink (sets pixels), the right one with paper.
class ShapeTool : public GraphicTool {
public:
    ShapeTool(GraphicToolHost& host, const char* legendText, ShapeKind kind)
        : GraphicTool(host), legendText(legendText), kind(kind) {}

    void press(const ToolPoint& p) override {
        if (active) {
            follow(p);  // the other button: the shape's own decides
            return;
        }
        Layer* frame = host.frame();
        if (!frame) return;
        active = true;
        ink = !p.right;
        x0 = x1 = p.x;
        y0 = y1 = p.y;
        startedOn = frame;
        host.showPreview();
    }
    void move(const ToolPoint& p, bool) override {
        if (active) follow(p);
    }
    void release(const ToolPoint& p) override {
        if (active) follow(p);
    }
    bool key(int code) override {
        if (code != kKeyEscape || !active) return false;
        cancel();
        return true;
    }
    void cancel() override {
        if (!active) return;
        active = false;
        host.hidePreview();
    }
    Rect drawPreview(Layer& copy) const override { return draw(copy); }
    std::string legend() const override { return legendText; }

private:
    // The shape's own button still held: the far end follows the pointer.
    // Let go (or the other button pressed alone): the shape goes in.
    void follow(const ToolPoint& p) {
        int x = p.x, y = p.y;
        if (p.shift) constrainShape(kind, x0, y0, x, y);
        const bool moved = x != x1 || y != y1;
        x1 = x;
        y1 = y;
        if (ink ? p.leftDown : p.rightDown) {
            if (moved) host.showPreview();
            return;
        }
        active = false;
        host.hidePreview();
        Layer* frame = host.frame();
        if (frame && frame == startedOn) draw(*frame);
    }
    Rect draw(Layer& frame) const {
        const ShapePixels pixels(kind, x0, y0, x1, y1);
        Layer& plane = host.planeOf(frame);
        const int bit = ink ? 1 : 0;
        pixels.forEach([&](int x, int y) {
            if (!frame.contains(x, y)) return;
            plane.setPixel(x, y, bit);
            host.applyAttributes(frame.attributeAt(x, y));
        });
        return pixels.bounds();
    }

    const char* legendText;
    ShapeKind kind;
    bool active = false;
    bool ink = true;
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    const Layer* startedOn = nullptr;
};

}  // namespace

std::unique_ptr<GraphicTool> makeGraphicTool(int mode, GraphicToolHost& host) {
    if (mode < 0 || mode >= kCursorModeCount) mode = 0;
    const char* legend = kCursorModes[mode].legend;
    switch (mode) {
        case 1: return std::make_unique<ToggleAndZoneTool>(host, legend);
        case 2: return std::make_unique<AttributesTool>(host, legend);
        case 3: return std::make_unique<PasteTool>(host, legend);
        case 4: return std::make_unique<FillTool>(host, legend, false);
        case 5: return std::make_unique<FillTool>(host, legend, true);
        case 6: return std::make_unique<ShapeTool>(host, legend, ShapeKind::Line);
        case 7: return std::make_unique<ShapeTool>(host, legend, ShapeKind::Rectangle);
        case 8: return std::make_unique<ShapeTool>(host, legend, ShapeKind::FilledRectangle);
        case 9: return std::make_unique<ShapeTool>(host, legend, ShapeKind::Ellipse);
        case 10: return std::make_unique<ShapeTool>(host, legend, ShapeKind::FilledEllipse);
        default: return std::make_unique<PixelTool>(host, legend);
    }
}
