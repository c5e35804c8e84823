// The drawing tools through the editor: press, drag, release draws one shape
// as one undo step; while dragging only the canvas shows it; Escape cancels
// it. And the paste ghost, and how the paste and fill modes are left.
#include <functional>
#include <string>
#include <vector>

#include "support/EditorFixture.h"

namespace {

class DrawingTools : public EditorFixture {
protected:
    void SetUp() override {
        EditorFixture::SetUp();
        newGraphic(16, 16);
    }
    // The graphic plane's pixels inside (0, 0)-(w, h), one string a row.
    std::vector<std::string> pixels(int w, int h) {
        std::vector<std::string> rows;
        for (int y = 0; y < h; ++y) {
            std::string row;
            for (int x = 0; x < w; ++x) row += plane().pixel(x, y) ? '#' : '.';
            rows.push_back(row);
        }
        return rows;
    }
    void drag(int x0, int y0, int x1, int y1, bool shift = false) {
        const int f = kZoomFactors[st().settings.view.Zoom];
        const auto at = [f](int g) { return g * f + f / 2; };
        e().pointer(PointerEvent{PointerKind::LeftDown, at(x0), at(y0), true, false, shift});
        e().pointer(PointerEvent{PointerKind::Motion, at(x1), at(y1), true, false, shift});
        e().pointer(PointerEvent{PointerKind::LeftUp, at(x1), at(y1), false, false, shift});
    }
    // The canvas colour of graphic pixel (x, y), as the last paints left it.
    Rgb canvas(int x, int y) {
        const int f = kZoomFactors[st().settings.view.Zoom];
        return ui.surface.screen.get(x * f + f / 2, y * f + f / 2);
    }
    int undoSteps() { return st().currentDocument->history.undoCount(); }
};

struct DragCase {
    const char* what;
    int command;
    int x0, y0, x1, y1;
    bool shift;
    std::vector<std::string> rows;  // the top left 6 x 5 pixels afterwards
};

TEST_F(DrawingTools, EachToolDrawsItsShapeForATableOfDrags) {
    const DragCase cases[] = {
        {"one-pixel line", cmd::LineTool, 2, 2, 2, 2, false,
         {"......", "......", "..#...", "......", "......"}},
        {"line", cmd::LineTool, 0, 0, 5, 2, false,
         {"##....", "..##..", "....##", "......", "......"}},
        {"line with Shift keeps level", cmd::LineTool, 0, 1, 5, 2, true,
         {"......", "######", "......", "......", "......"}},
        {"line with Shift at 45 degrees", cmd::LineTool, 4, 4, 1, 0, true,
         {"#.....", ".#....", "..#...", "...#..", "....#."}},
        {"rectangle, reversed", cmd::RectangleTool, 4, 3, 1, 0, false,
         {".####.", ".#..#.", ".#..#.", ".####.", "......"}},
        {"one-pixel rectangle", cmd::RectangleTool, 5, 4, 5, 4, false,
         {"......", "......", "......", "......", ".....#"}},
        {"square with Shift", cmd::RectangleTool, 0, 0, 4, 1, true,
         {"#####.", "#...#.", "#...#.", "#...#.", "#####."}},
        {"filled rectangle", cmd::FilledRectangleTool, 1, 2, 3, 1, false,
         {"......", ".###..", ".###..", "......", "......"}},
        {"ellipse, reversed", cmd::EllipseTool, 4, 4, 0, 0, false,
         {".###..", "#...#.", "#...#.", "#...#.", ".###.."}},
        {"circle with Shift", cmd::EllipseTool, 0, 0, 4, 2, true,
         {".###..", "#...#.", "#...#.", "#...#.", ".###.."}},
        {"one-pixel filled ellipse", cmd::FilledEllipseTool, 0, 0, 0, 0, false,
         {"#.....", "......", "......", "......", "......"}},
        {"filled ellipse", cmd::FilledEllipseTool, 0, 0, 4, 4, false,
         {".###..", "#####.", "#####.", "#####.", ".###.."}},
    };
    for (const DragCase& c : cases) {
        e().command(cmd::Erase);
        e().command(c.command);
        const int before = undoSteps();
        drag(c.x0, c.y0, c.x1, c.y1, c.shift);
        EXPECT_EQ(pixels(6, 5), c.rows) << c.what;
        EXPECT_EQ(undoSteps(), before + 1) << c.what << ": one shape, one step";
    }
}

TEST_F(DrawingTools, TheDragShowsTheShapeOnlyOnTheCanvasUntilRelease) {
    const Rgb black = paletteColour(0, false), white = paletteColour(7, false);
    e().command(cmd::RectangleTool);
    leftDown(2, 2);
    leftDrag(9, 6);
    EXPECT_EQ(plane().pixel(2, 2), 0);  // not in the graphic yet...
    EXPECT_EQ(canvas(2, 2), black);     // ...but on the canvas
    EXPECT_EQ(canvas(9, 6), black);
    EXPECT_EQ(canvas(5, 4), white);
    EXPECT_EQ(undoSteps(), 0);
    // Back to a smaller shape: the old one's pixels are painted again.
    leftDrag(4, 4);
    EXPECT_EQ(canvas(9, 6), white);
    EXPECT_EQ(canvas(4, 4), black);
    // The fixture's release is a motion without buttons: it ends the drag too.
    release(4, 4);
    EXPECT_EQ(plane().pixel(2, 2), 1);
    EXPECT_EQ(plane().pixel(4, 4), 1);
    EXPECT_EQ(plane().pixel(3, 3), 0);
    EXPECT_EQ(canvas(4, 2), black);
    EXPECT_EQ(undoSteps(), 1);
    e().command(cmd::Undo);
    EXPECT_EQ(pixels(6, 5), std::vector<std::string>(5, "......"));
}

TEST_F(DrawingTools, EscapeCancelsTheShapeInProgress) {
    const Rgb white = paletteColour(7, false);
    e().command(cmd::FilledEllipseTool);
    leftDown(1, 1);
    leftDrag(8, 8);
    e().key(kKeyEscape);
    EXPECT_EQ(canvas(4, 4), white);
    // The button still held and let go later draws nothing.
    leftDrag(9, 9);
    release(9, 9);
    EXPECT_EQ(plane().pixel(4, 4), 0);
    EXPECT_EQ(undoSteps(), 0);
    EXPECT_EQ(st().settings.view.Cursor_Mode, kFirstShapeMode + 4);  // the tool stays
}

TEST_F(DrawingTools, RightButtonResetsAndTheChosenAttributesGoIntoTheCells) {
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) plane().setPixel(x, y, 1);
    colours(2, 8, 1, 2);  // red ink, paper kept, bright on, flash kept
    e().command(cmd::LineTool);
    rightDown(0, 3);
    rightDrag(10, 3);
    e().pointer(PointerEvent{PointerKind::RightUp, 10 * 8 + 4, 3 * 8 + 4, false, false});
    for (int x = 0; x <= 10; ++x) EXPECT_EQ(plane().pixel(x, 3), 0) << x;
    EXPECT_EQ(plane().pixel(11, 3), 1);
    // The cells the line crossed: ink 2, bright on, paper and flash kept.
    EXPECT_EQ(plane().cellAttribute(0, 0), (1 << 6) | (7 << 3) | 2);
    EXPECT_EQ(plane().cellAttribute(1, 0), (1 << 6) | (7 << 3) | 2);
    EXPECT_EQ(plane().cellAttribute(0, 1), kBlankAttribute);
}

TEST_F(DrawingTools, InTheMaskViewTheyDrawOnTheMask) {
    e().command(cmd::UseMask);
    e().command(cmd::ViewMask);
    colours(2, 8, 2, 2);
    e().command(cmd::RectangleTool);
    drag(0, 0, 3, 3);
    EXPECT_EQ(plane().mask->pixel(0, 0), 1);
    EXPECT_EQ(plane().mask->pixel(3, 3), 1);
    EXPECT_EQ(plane().mask->pixel(1, 1), 0);
    EXPECT_EQ(plane().pixel(0, 0), 0);
    EXPECT_EQ(plane().cellAttribute(0, 0), kBlankAttribute);
}

TEST_F(DrawingTools, ToolsAreModesAndTheCursorToolCyclesOnlyTheFirstThree) {
    e().command(cmd::EllipseTool);
    EXPECT_EQ(st().leftTool, ToolEllipse);
    EXPECT_EQ(st().rightTool, ToolEllipse);
    EXPECT_EQ(ui.status[0], "Ellipse: ink/paper");
    e().command(cmd::CursorMode);
    EXPECT_EQ(st().settings.view.Cursor_Mode, 0);
    // A paste entered from a drawing tool goes back to it.
    e().command(cmd::LineTool);
    e().command(cmd::Copy);
    e().command(cmd::Paste);
    e().key(kKeyEscape);
    EXPECT_EQ(st().leftTool, ToolLine);
}

// ---- Paste and fill modes ----

class PasteMode : public DrawingTools {
protected:
    // The clipboard: a 2 x 2 block of set pixels copied from (0, 0).
    void SetUp() override {
        DrawingTools::SetUp();
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 2; ++x) plane().setPixel(x, y, 1);
        refreshPreviews();
        cursorMode(1);
        rightDown(0, 0);
        rightDown(1, 1);
        e().command(cmd::Copy);
        ASSERT_TRUE(st().clipboard.valid());
        rightDown(5, 5);  // drops the zone
    }
};

TEST_F(PasteMode, TheClipboardFollowsThePointerBeforeTheClick) {
    const Rgb black = paletteColour(0, false), white = paletteColour(7, false);
    e().command(cmd::Paste);
    EXPECT_EQ(ui.status[0], "Paste/Cancel paste - Esc or right click leaves");
    release(9, 9);  // a motion without buttons
    EXPECT_EQ(canvas(9, 9), black);
    EXPECT_EQ(canvas(10, 10), black);
    EXPECT_EQ(plane().pixel(9, 9), 0);  // a ghost only
    release(12, 3);
    EXPECT_EQ(canvas(9, 9), white);  // it moved on
    EXPECT_EQ(canvas(13, 4), black);
    // The pointer leaving the canvas takes it away.
    e().pointer(PointerEvent{PointerKind::Leave, 0, 0, false, false});
    EXPECT_EQ(canvas(13, 4), white);
    // A click stamps it, once.
    leftDown(12, 3);
    release(12, 3);
    EXPECT_EQ(plane().pixel(13, 4), 1);
    EXPECT_EQ(undoSteps(), 1);
}

TEST_F(PasteMode, EscapeRightClickOrAnotherToolLeaveIt) {
    struct Leave {
        const char* what;
        std::function<void()> leave;
    } ways[] = {
        {"Escape", [this] { e().key(kKeyEscape); }},
        {"right click outside the graphic", [this] { e().rightClickOutsideCanvas(); }},
        {"right click on it", [this] { rightDown(3, 3); }},
        {"another tool", [this] { e().command(cmd::RectangleTool); }},
    };
    const Rgb white = paletteColour(7, false);
    for (const Leave& way : ways) {
        cursorMode(0);
        e().command(cmd::Paste);
        release(9, 9);
        way.leave();
        EXPECT_NE(st().leftTool, ToolPaste) << way.what;
        EXPECT_EQ(canvas(9, 9), white) << way.what << ": the ghost goes";
        EXPECT_EQ(plane().pixel(9, 9), 0) << way.what;
    }
    // Fill and Textured fill leave on Escape as well.
    for (int command : {cmd::Fill, cmd::TexturedFill}) {
        cursorMode(2);
        e().command(command);
        e().key(kKeyEscape);
        EXPECT_EQ(st().settings.view.Cursor_Mode, 2);
    }
    EXPECT_EQ(undoSteps(), 0);
}

TEST_F(DrawingTools, FillAppliesTheChosenAttributesToTheCellsItChanges) {
    // A ring of set pixels just inside cell (0, 0): the fill stays in it.
    for (int i = 0; i < 8; ++i) {
        plane().setPixel(i, 0, 1);
        plane().setPixel(i, 7, 1);
        plane().setPixel(0, i, 1);
        plane().setPixel(7, i, 1);
    }
    refreshPreviews();
    colours(1, 6, 2, 1);  // blue ink on yellow paper, bright kept, flash on
    e().command(cmd::Fill);
    leftDown(3, 3);
    EXPECT_EQ(plane().pixel(3, 3), 1);
    EXPECT_EQ(plane().cellAttribute(0, 0), 0x80 | (6 << 3) | 1);
    EXPECT_EQ(plane().cellAttribute(1, 0), kBlankAttribute);  // untouched
    // With every selector on keep, a fill leaves the attributes alone.
    colours(8, 8, 2, 2);
    leftDown(12, 12);
    EXPECT_EQ(plane().pixel(12, 12), 1);
    EXPECT_EQ(plane().cellAttribute(1, 1), kBlankAttribute);
}

}  // namespace
