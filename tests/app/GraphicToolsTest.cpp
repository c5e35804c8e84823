// The graphic's tools as objects: they work on whatever host gives them a
// frame, without an editor, and reach the graphic only through their calls.
#include <gtest/gtest.h>

#include "app/GraphicTools.h"
#include "canvas/CanvasClient.h"
#include "canvas/Clipboard.h"
#include "model/Layer.h"

namespace {

// Feeds presses, moves and releases straight to a tool and reads the outcome from a host that
// holds a single 16 x 16 layer. The trail position, drag, zone and zone state live in the host and
// are handed out by reference, so what a tool writes there lasts until its next call. A preview
// runs in a circle: the tool asks the host to show it, and the host calls the tool's drawPreview
// with a scratch layer. A test that previews must therefore set the host's tool pointer first.
class FakeHost : public GraphicToolHost {
public:
    FakeHost() : layer(makeLayer(16, 16)) {}
    Layer* frame() override { return layer.get(); }
    // There is no mask here: the plane to draw on is the frame itself, which lets the tests count
    // pixels in one layer.
    Layer& planeOf(Layer& f) const override { return f; }
    bool maskViewed() const override { return false; }
    // A fixed value, so that a test can recognise a cell the tool has coloured.
    void applyAttributes(uint8_t& attribute) const override { attribute = 0x47; }
    void pickColours(uint8_t attribute) override { picked = attribute; }
    const Clipboard& clipboard() const override { return board; }
    int& trailX() override { return x; }
    int& trailY() override { return y; }
    Drag& drag() override { return dragging; }
    Rect& zone() override { return zoneRect; }
    ZoneState& zoneState() override { return state; }
    void invalidate(const Rect&) override {}
    void showPreview() override {
        // The shape is drawn into a scratch layer that is dropped on return. Only its rectangle is
        // kept, and an empty one means no preview.
        auto copy = makeLayer(layer->width, layer->height);
        copy->cells = layer->cells;
        preview = tool->drawPreview(*copy);
        ++previews;
    }
    void hidePreview() override { preview = Rect{}; }
    bool previewShown() const override { return !preview.empty(); }
    void leaveMode() override { left = true; }

    std::unique_ptr<Layer> layer;
    GraphicTool* tool = nullptr;
    Clipboard board;
    int x = -1, y = 0;
    Drag dragging = Drag::None;
    Rect zoneRect;
    ZoneState state = ZoneState::None;
    Rect preview;
    int previews = 0;
    int picked = -1;
    bool left = false;
};

// leftDown says whether the button is held, whichever one it is, and right picks the button. So
// at(3, 4, false, true) is the right button coming up: right is set, both held flags are clear.
ToolPoint at(int x, int y, bool leftDown, bool right = false) {
    ToolPoint p;
    p.x = x;
    p.y = y;
    p.right = right;
    p.leftDown = leftDown && !right;
    p.rightDown = leftDown && right;
    return p;
}

int setPixels(const Layer& layer) {
    int n = 0;
    for (int y = 0; y < layer.height; ++y)
        for (int x = 0; x < layer.width; ++x) n += layer.pixel(x, y);
    return n;
}

TEST(GraphicTools, APixelDragLeavesNoGapsAndColoursTheCells) {
    FakeHost host;
    auto tool = makeGraphicTool(0, host);
    tool->press(at(0, 0, true));
    tool->move(at(9, 0, true), true);  // a quick move: the pixels between too
    tool->release(at(9, 0, false));
    // Both ends count: x 0 to 9 is 10 pixels.
    EXPECT_EQ(setPixels(*host.layer), 10);
    EXPECT_EQ(host.layer->cellAttribute(1, 0), 0x47);
    EXPECT_EQ(host.dragging, Drag::None);
    // The right button resets, along the way as well.
    tool->press(at(9, 0, true, true));
    tool->move(at(5, 0, true, true), true);
    // Going back from 9 to 5 clears 9, 8, 7, 6 and 5, which leaves x 0 to 4.
    EXPECT_EQ(setPixels(*host.layer), 5);
}

TEST(GraphicTools, AShapeStaysAPreviewUntilItsButtonComesUp) {
    FakeHost host;
    auto tool = makeGraphicTool(7, host);  // rectangle
    // showPreview calls through this pointer, which is null until set here.
    host.tool = tool.get();
    tool->press(at(2, 2, true));
    tool->move(at(6, 5, true), true);
    EXPECT_EQ(setPixels(*host.layer), 0);
    // The far edge is exclusive: the drag reached x 6, so x1 is 7.
    EXPECT_EQ(host.preview.x1, 7);
    tool->release(at(6, 5, false));
    // The outline spans x 2-6 and y 2-5: two rows of 5, and two sides of 2 between them, 14 in
    // all.
    EXPECT_EQ(setPixels(*host.layer), 2 * 5 + 2 * 2);
    EXPECT_TRUE(host.preview.empty());
    // Escape drops a shape in progress, and only then is the key the tool's.
    tool->press(at(0, 0, true));
    EXPECT_TRUE(tool->key(kKeyEscape));
    // The button still comes up after Escape, and that release must not draw: the count stays 14.
    tool->release(at(8, 8, false));
    EXPECT_EQ(setPixels(*host.layer), 14);
    EXPECT_FALSE(tool->key(kKeyEscape));
}

TEST(GraphicTools, TheZoneGoesCornerCloseDropUnderTheRightButton) {
    FakeHost host;
    auto tool = makeGraphicTool(1, host);
    EXPECT_EQ(tool->legend(), "Toggle Pixel/Select zone");
    tool->press(at(3, 4, true, true));
    tool->release(at(3, 4, false, true));
    EXPECT_EQ(tool->legend(), "Toggle Pixel/Close selection");
    tool->press(at(1, 9, true, true));
    EXPECT_EQ(host.state, ZoneState::Closed);
    // The second corner (1, 9) is left of the first (3, 4), so the zone is put in order: x0 is the
    // smaller x, and y1 is 9 + 1.
    EXPECT_EQ(host.zoneRect.x0, 1);
    EXPECT_EQ(host.zoneRect.y1, 10);
    EXPECT_EQ(setPixels(*host.layer), 0);  // the right button draws nothing
}

TEST(GraphicTools, TheModeToolsLeaveUnderTheRightButton) {
    for (int mode : {3, 4, 5}) {
        // A new host each time, since left stays true once a tool has set it.
        FakeHost host;
        auto tool = makeGraphicTool(mode, host);
        EXPECT_NE(tool->legend().find(" - Esc or right click leaves"), std::string::npos);
        tool->press(at(1, 1, true, true));
        EXPECT_TRUE(host.left) << mode;
    }
}

}  // namespace
