// Pointer tools, cursor modes, colour selectors and the canvas keys.
#include "support/EditorFixture.h"

namespace {

// The value of the one button of a selector the editor says is chosen (not
// to be pressed); -1 with none, -2 with more than one.
int disabledButton(const Editor& editor, int base, int count) {
    int found = -1;
    for (int v = 0; v < count; ++v)
        if (!editor.commandState(base + v).enabled) {
            if (found != -1) return -2;
            found = v;
        }
    return found;
}

class Tools : public EditorFixture {
protected:
    void SetUp() override {
        EditorFixture::SetUp();
        newGraphic(32, 32);
    }
    Layer& plane() { return *st().currentLayer; }
};

TEST_F(Tools, EachSelectorHasExactlyOneDisabledButton) {
    EXPECT_EQ(disabledButton(e(), cmd::InkFirst, 9), 8);
    EXPECT_EQ(disabledButton(e(), cmd::PaperFirst, 9), 8);
    EXPECT_EQ(disabledButton(e(), cmd::BrightFirst, 3), 2);
    EXPECT_EQ(disabledButton(e(), cmd::FlashFirst, 3), 2);
    e().command(cmd::InkFirst + 2);
    EXPECT_EQ(st().settings.colours.Ink, 2);
    EXPECT_EQ(disabledButton(e(), cmd::InkFirst, 9), 2);
    e().command(cmd::FlashFirst + 1);
    EXPECT_EQ(disabledButton(e(), cmd::FlashFirst, 3), 1);
    EXPECT_EQ(disabledButton(e(), cmd::InkFirst, 9), 2);
}

TEST_F(Tools, AttributeApplicationKeepsTheKeepValues) {
    struct Case {
        int ink, paper, bright, flash;
        uint8_t before, after;
    } cases[] = {
        {8, 8, 2, 2, 56, 56},  {2, 8, 2, 2, 56, 58},  {8, 1, 2, 2, 0xFF, 0xCF},
        {8, 8, 1, 2, 56, 120}, {8, 8, 2, 1, 56, 184}, {5, 0, 1, 1, 56, 0xC5},
    };
    for (const auto& c : cases) {
        colours(c.ink, c.paper, c.bright, c.flash);
        plane().cellAttribute(0, 0) = c.before;
        leftDown(0, 0);
        EXPECT_EQ(plane().cellAttribute(0, 0), c.after) << int(c.before);
    }
}

TEST_F(Tools, RedrawsOnePixelOrTheWholeCell) {
    leftDown(1, 1);
    release(1, 1);
    EXPECT_EQ(ui.surface.screen.get(8, 8), (Rgb{0, 0, 0}));          // the pixel, at x8
    EXPECT_EQ(ui.surface.screen.get(16, 16), (Rgb{200, 196, 200}));  // its neighbour
    // Paper 2 changes the attribute: the whole cell is redrawn in red.
    e().command(cmd::PaperFirst + 2);
    leftDown(3, 3);
    EXPECT_EQ(ui.surface.screen.get(0, 0), (Rgb{200, 0, 0}));
    EXPECT_EQ(ui.surface.screen.get(8, 8), (Rgb{0, 0, 0}));
}

TEST_F(Tools, DragDrawsTheSteppedLine) {
    leftDown(0, 0);
    leftDrag(5, 2);
    const bool want[3][6] = {{1, 1, 0, 0, 0, 0}, {0, 0, 1, 1, 0, 0}, {0, 0, 0, 0, 1, 1}};
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 6; ++x) EXPECT_EQ(plane().pixel(x, y), want[y][x]) << x << "," << y;
    EXPECT_EQ(st().currentDocument->history.undoCount(), 1);  // one snapshot for the whole drag
    leftDrag(8, 5);                          // |dx| = |dy|: one pixel per step on the diagonal
    for (int i = 1; i <= 3; ++i) EXPECT_EQ(plane().pixel(5 + i, 2 + i), 1);
    EXPECT_EQ(plane().pixel(6, 2), 0);
}

TEST_F(Tools, DragLeavingTheGraphicKeepsTheInsidePart) {
    leftDown(30, 5);
    // Far outside to the right and back in: nothing outside is touched, the
    // part of the line inside is drawn.
    e().pointer(PointerEvent{PointerKind::Motion, 40 * 8, 5 * 8, true, false});
    EXPECT_EQ(plane().pixel(31, 5), 1);
    e().pointer(PointerEvent{PointerKind::Motion, -3 * 8, 5 * 8, true, false});
    for (int x = 0; x < 32; ++x) EXPECT_EQ(plane().pixel(x, 5), 1) << x;
    e().pointer(PointerEvent{PointerKind::Motion, 2 * 8, 40 * 8, true, false});
    EXPECT_EQ(ui.status[1].rfind("P:(30, 5)", 0), 0u);  // no read-out outside
}

TEST_F(Tools, RightButtonResetsAndDoubleClickAppliesTwice) {
    cursorMode(1);
    leftDown(2, 2);
    e().pointer(PointerEvent{PointerKind::LeftDoubleClick, 2 * 8, 2 * 8, true, false});
    EXPECT_EQ(plane().pixel(2, 2), 0);
    EXPECT_EQ(st().currentDocument->history.undoCount(), 2);
    cursorMode(0);
    leftDown(4, 4);
    release(4, 4);
    rightDown(4, 4);
    EXPECT_EQ(plane().pixel(4, 4), 0);
}

// Until the second click, the first corner of a zone is marked on the canvas
// (in the highlight colours), but not in the frame's picture (the frame
// strip's, and what Export Image writes).
TEST_F(Tools, TheFirstCornerIsMarkedUntilTheZoneCloses) {
    const Rgb paper{200, 196, 200}, marked{220, 216, 220};
    cursorMode(1);
    rightDown(10, 3);
    EXPECT_EQ(ui.surface.screen.get(10 * 8 + 3, 3 * 8 + 3), marked);
    EXPECT_EQ(ui.surface.screen.get(11 * 8 + 3, 3 * 8 + 3), paper);
    EXPECT_EQ(stripColour(10, 3), paper);
    EXPECT_EQ(ui.pointerShape, PointerShape::Zone);
    // A command that takes the whole frame drops the corner, and its mark.
    e().command(cmd::Copy);
    EXPECT_EQ(st().selectionState, ZoneState::None);
    EXPECT_EQ(ui.surface.screen.get(10 * 8 + 3, 3 * 8 + 3), paper);
    cursorMode(0);
    EXPECT_EQ(ui.pointerShape, PointerShape::Pencil);
}

TEST_F(Tools, ZoneCornersAndItsThreeStates) {
    cursorMode(1);
    EXPECT_EQ(ui.status[0], "Toggle Pixel/Select zone");
    rightDown(10, 3);
    EXPECT_EQ(ui.status[0], "Toggle Pixel/Close selection");
    rightDrag(12, 3);  // the zone tool never drags
    EXPECT_EQ(st().selectionState, ZoneState::FirstCorner);
    release(12, 3);
    rightDown(2, 7);
    EXPECT_EQ(st().selectionState, ZoneState::Closed);
    EXPECT_EQ(st().selection.x0, 2);
    EXPECT_EQ(st().selection.y0, 3);
    EXPECT_EQ(st().selection.x1, 11);
    EXPECT_EQ(st().selection.y1, 8);
    EXPECT_EQ(ui.status[0], "Toggle Pixel/Discard selection");
    EXPECT_EQ(ui.surface.screen.get(2 * 8, 3 * 8), (Rgb{220, 216, 220}));
    EXPECT_EQ(st().currentDocument->history.undoCount(), 0);
    EXPECT_EQ(st().currentDocument->modified, 0);
    release(2, 7);
    rightDown(30, 30);
    EXPECT_EQ(st().selectionState, ZoneState::None);
    EXPECT_EQ(st().selection.x1, 0);
    EXPECT_EQ(ui.surface.screen.get(2 * 8, 3 * 8), (Rgb{200, 196, 200}));
}

TEST_F(Tools, GetAttributesPicksTheCell) {
    cursorMode(2);
    EXPECT_EQ(ui.status[0], "Set Attributes/Get Attributes");
    plane().cellAttribute(1, 1) = 0xC5;
    rightDown(9, 9);
    EXPECT_EQ(st().settings.colours.Ink, 5);
    EXPECT_EQ(st().settings.colours.Paper, 0);
    EXPECT_EQ(st().settings.colours.Bright, 1);
    EXPECT_EQ(st().settings.colours.Flash, 1);
    EXPECT_EQ(disabledButton(e(), cmd::InkFirst, 9), 5);
    EXPECT_EQ(disabledButton(e(), cmd::PaperFirst, 9), 0);
    EXPECT_EQ(disabledButton(e(), cmd::BrightFirst, 3), 1);
    EXPECT_EQ(disabledButton(e(), cmd::FlashFirst, 3), 1);
    EXPECT_EQ(st().currentDocument->history.undoCount(), 0);
    EXPECT_EQ(st().currentDocument->modified, 0);
    // Set attributes paints them back elsewhere.
    release(9, 9);
    leftDown(20, 20);
    EXPECT_EQ(plane().cellAttribute(2, 2), 0xC5);
    EXPECT_EQ(plane().pixel(20, 20), 0);
}

TEST_F(Tools, ModeTwoTogglesPlanesWhenTheMaskIsViewed) {
    e().command(cmd::UseMask);
    e().command(cmd::ViewMask);
    e().command(cmd::InkFirst + 2);
    cursorMode(2);
    EXPECT_EQ(ui.status[0], "Toggle mask/Toggle graphic");
    leftDown(1, 1);
    EXPECT_EQ(plane().mask->pixel(1, 1), 1);
    release(1, 1);
    rightDown(1, 1);
    EXPECT_EQ(plane().pixel(1, 1), 1);
    EXPECT_EQ(plane().cellAttribute(0, 0), 56);  // no attribute changes
    EXPECT_EQ(st().currentDocument->history.undoCount(), 3);  // Use mask and two toggles
}

TEST_F(Tools, StatusReadout) {
    e().pointer(PointerEvent{PointerKind::Motion, 17 * 8 + 3, 9 * 8, false, false});
    EXPECT_EQ(ui.status[1], "P:(17, 9) - C:(2, 1) - Attr: 56 (I:0 P:7 B:0 F:0)");
    EXPECT_EQ(ui.status[0], "Set Pixel/Reset Pixel");
}

TEST_F(Tools, FirstMotionAfterAFileDialogOnlyRecordsX) {
    e().command(cmd::Save);  // a file dialog, cancelled
    leftDrag(6, 6);
    EXPECT_EQ(plane().pixel(6, 6), 0);
    EXPECT_EQ(st().lastToolX, 6);
    leftDrag(7, 6);
    EXPECT_EQ(plane().pixel(7, 6), 1);
}

TEST_F(Tools, LeavingTheCanvasEndsTheDrag) {
    leftDown(0, 0);
    e().resetDrag();
    leftDrag(6, 0);  // back on the canvas with the button held: no line
    EXPECT_EQ(plane().pixel(6, 0), 1);
    EXPECT_EQ(plane().pixel(3, 0), 0);
}

TEST_F(Tools, CursorModeKeysAndCycle) {
    e().key('2');
    EXPECT_EQ(st().leftTool, ToolTogglePixel);
    EXPECT_EQ(st().rightTool, ToolZone);
    e().key('3');
    EXPECT_EQ(st().settings.view.Cursor_Mode, 2);
    e().command(cmd::CursorMode);
    EXPECT_EQ(st().settings.view.Cursor_Mode, 0);
    EXPECT_EQ(ui.status[0], "Set Pixel/Reset Pixel");
    e().command(cmd::Fill);
    EXPECT_EQ(ui.status[0], "Fill/Cancel fill - Esc or right click leaves");
    e().command(cmd::CursorMode);
    EXPECT_EQ(st().settings.view.Cursor_Mode, 0);
    e().key('1');
    e().key('+');
    EXPECT_EQ(st().settings.view.Zoom, 6);
    e().key('x');  // other keys do nothing
    EXPECT_EQ(st().settings.view.Zoom, 6);
}

TEST_F(Tools, CancelReturnsToThePreviousMode) {
    cursorMode(2);
    e().command(cmd::Copy);
    e().command(cmd::Paste);  // remembers mode 2
    EXPECT_EQ(ui.status[0], "Paste/Cancel paste - Esc or right click leaves");
    leftDown(1, 1);
    release(1, 1);
    rightDown(1, 1);
    EXPECT_EQ(st().settings.view.Cursor_Mode, 2);
    // The paste put back what was there: nothing changed, nothing recorded.
    EXPECT_EQ(st().currentDocument->history.undoCount(), 0);
}

TEST_F(Tools, AssemblerItemsAndAbout) {
    e().command(cmd::AsmFirst + 6);
    EXPECT_EQ(ui.status[0], "TASM, hex");
    EXPECT_EQ(st().settings.output.custom.AsmType, 6);
    e().command(cmd::AsmFirst + 6);
    EXPECT_TRUE(e().commandState(cmd::AsmFirst + 6).checked);
    for (int i = 0; i < 8; ++i) {
        if (i == 6) continue;
        EXPECT_FALSE(e().commandState(cmd::AsmFirst + i).checked) << i;
    }
    e().command(cmd::About);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].caption, "About Tilmora");
    EXPECT_EQ(ui.messages[0].text.rfind("Tilmora - version 1.20\n", 0), 0u);
}

}  // namespace
