// Copy, Paste, Fill, Textured Fill and Erase through the editor, with the
// pointer where the user would use it.
#include <string>
#include <vector>

#include "support/EditorFixture.h"

namespace {

const Rgb kPaper{200, 196, 200}, kInk{0, 0, 0};

class ClipboardCommands : public EditorFixture {
protected:
    void SetUp() override {
        EditorFixture::SetUp();
        newGraphic(32, 24);
    }
    Layer& plane() { return *st().currentLayer; }

    // Closes a zone from (x0, y0) to (x1, y1) inclusive with two Zone clicks.
    void closeZone(int x0, int y0, int x1, int y1) {
        e().key('2');
        rightDown(x0, y0);
        rightDown(x1, y1);
        ASSERT_EQ(st().selectionState, ZoneState::Closed);
    }
    // What the canvas shows at graphic pixel (x, y), at zoom x8.
    Rgb shown(int x, int y) { return ui.surface.screen.get(x * 8 + 3, y * 8 + 3); }
    void drawRows(const std::vector<std::string>& rows, int left, int top) {
        for (size_t y = 0; y < rows.size(); ++y)
            for (size_t x = 0; x < rows[y].size(); ++x)
                plane().setPixel(left + static_cast<int>(x), top + static_cast<int>(y),
                                 rows[y][x] == '#');
        refreshPreviews();
    }
};

TEST_F(ClipboardCommands, CopyWithoutAClosedZoneTakesTheWholeFrame) {
    e().key('2');
    rightDown(5, 5);  // first corner only
    ASSERT_EQ(ui.status[0], "Toggle Pixel/Close selection");
    plane().setPixel(31, 23, 1);
    e().command(cmd::Copy);
    EXPECT_EQ(st().selectionState, ZoneState::None);
    EXPECT_EQ(st().selection.x1, 32);
    EXPECT_EQ(st().selection.y1, 24);
    ASSERT_TRUE(st().clipboard.valid());
    EXPECT_EQ(st().clipboard.layer().width, 32);
    EXPECT_EQ(st().clipboard.layer().height, 24);
    EXPECT_EQ(st().clipboard.layer().pixel(31, 23), 1);
    // Copy says nothing, changes nothing and takes no snapshot.
    EXPECT_EQ(ui.status[0], "Toggle Pixel/Close selection");
    EXPECT_EQ(st().currentDocument->modified, 0);
    EXPECT_EQ(st().currentDocument->history.undoCount(), 0);
}

TEST_F(ClipboardCommands, PasteStampsTheZoneAndBringsAttributesWhenAligned) {
    plane().cellAttribute(0, 0) = 0x42;
    plane().cellAttribute(1, 0) = 0x0A;  // red ink on blue paper
    plane().setPixel(3, 2, 1);
    plane().setPixel(10, 5, 1);
    closeZone(3, 2, 10, 5);
    e().command(cmd::Copy);
    EXPECT_EQ(st().selectionState, ZoneState::Closed);  // the zone stays closed
    EXPECT_EQ(st().clipboard.xOffset(), 3);
    EXPECT_EQ(st().clipboard.yOffset(), 2);

    e().command(cmd::Paste);
    EXPECT_EQ(st().settings.view.Cursor_Mode, 3);
    struct Case {
        int x, y;
        bool attributes;
    } cases[] = {{19, 10, true}, {20, 18, false}};
    for (const Case& c : cases) {
        const int undoBefore = st().currentDocument->history.undoCount();
        leftDown(c.x, c.y);
        release(c.x, c.y);
        EXPECT_EQ(plane().pixel(c.x, c.y), 1);
        EXPECT_EQ(plane().pixel(c.x + 7, c.y + 3), 1);
        EXPECT_EQ(plane().pixel(c.x + 1, c.y), 0);
        EXPECT_EQ(plane().cellAttribute(c.x / 8, c.y / 8), c.attributes ? 0x42 : 56) << c.x;
        EXPECT_EQ(plane().cellAttribute(c.x / 8 + 1, c.y / 8), c.attributes ? 0x0A : 56) << c.x;
        EXPECT_EQ(st().currentDocument->history.undoCount(), undoBefore + 1);
        EXPECT_EQ(st().currentDocument->modified, 1);
        EXPECT_EQ(shown(c.x + 7, c.y + 3), c.attributes ? (Rgb{200, 0, 0}) : kInk) << c.x;
    }
    // The mode stays for the next paste.
    EXPECT_EQ(st().settings.view.Cursor_Mode, 3);
    e().command(cmd::Undo);
    EXPECT_EQ(plane().pixel(20, 18), 0);
    EXPECT_EQ(plane().pixel(19, 10), 1);
}

TEST_F(ClipboardCommands, MaskPixelsPasteIntoTheEditedPlaneWithoutAttributes) {
    e().command(cmd::UseMask);
    e().command(cmd::ViewMask);
    plane().mask->setPixel(0, 0, 1);
    plane().cellAttribute(0, 0) = 0x42;
    closeZone(0, 0, 7, 7);
    e().command(cmd::Copy);
    EXPECT_TRUE(st().clipboard.fromMask());

    e().command(cmd::ViewMask);  // back to the graphic plane
    e().command(cmd::Paste);
    leftDown(16, 8);
    EXPECT_EQ(plane().pixel(16, 8), 1);
    EXPECT_EQ(plane().mask->pixel(16, 8), 0);
    EXPECT_EQ(plane().cellAttribute(2, 1), 56);
}

TEST_F(ClipboardCommands, GraphicPixelsPastedIntoTheMaskLeaveAttributesAlone) {
    plane().setPixel(1, 0, 1);
    plane().cellAttribute(0, 0) = 0x42;
    e().command(cmd::Copy);  // whole frame, aligned
    ASSERT_FALSE(st().clipboard.fromMask());
    plane().setPixel(1, 0, 0);
    plane().cellAttribute(0, 0) = 56;
    e().command(cmd::UseMask);
    e().command(cmd::ViewMask);
    e().command(cmd::Paste);
    leftDown(0, 0);
    EXPECT_EQ(plane().mask->pixel(1, 0), 1);
    EXPECT_EQ(plane().pixel(1, 0), 0);
    EXPECT_EQ(plane().cellAttribute(0, 0), 56);
}

TEST_F(ClipboardCommands, ModesAreEnteredAndLeft) {
    e().command(cmd::Copy);  // something to paste and fill with
    struct Case {
        int command, mode, tool;
        const char* legend;
    } cases[] = {
        {cmd::Paste, 3, ToolPaste, "Paste/Cancel paste - Esc or right click leaves"},
        {cmd::Fill, 4, ToolFill, "Fill/Cancel fill - Esc or right click leaves"},
        {cmd::TexturedFill, 5, ToolPatternFill,
         "Pattern fill/Cancel fill - Esc or right click leaves"},
    };
    for (const Case& c : cases) {
        e().key('2');  // start from mode 1
        e().command(c.command);
        EXPECT_EQ(st().settings.view.Cursor_Mode, c.mode);
        EXPECT_EQ(st().leftTool, c.tool);
        EXPECT_EQ(st().rightTool, ToolCancel);
        EXPECT_EQ(ui.status[0], c.legend);
        // The same command leaves it for the mode it came from.
        e().command(c.command);
        EXPECT_EQ(st().settings.view.Cursor_Mode, 1);
        EXPECT_EQ(ui.status[0], "Toggle Pixel/Select zone");
        // So does the right button (Cancel), without an undo snapshot.
        e().command(c.command);
        rightDown(4, 4);
        EXPECT_EQ(st().settings.view.Cursor_Mode, 1) << c.legend;
        EXPECT_EQ(st().currentDocument->history.undoCount(), 0);
        // And a digit key goes straight to its mode.
        e().command(c.command);
        e().key('3');
        EXPECT_EQ(st().settings.view.Cursor_Mode, 2);
    }
    // From one of these modes straight to another keeps the older mode 0.
    e().key('1');
    e().command(cmd::Paste);
    e().command(cmd::Fill);
    EXPECT_EQ(st().settings.view.Cursor_Mode, 4);
    e().command(cmd::Fill);
    EXPECT_EQ(st().settings.view.Cursor_Mode, 0);
    EXPECT_EQ(ui.status[0], "Set Pixel/Reset Pixel");
}

TEST_F(ClipboardCommands, PasteAndTexturedFillNeedTheClipboardAndAllNeedAGraphic) {
    ASSERT_FALSE(st().clipboard.valid());
    ui.status[0] = "before";
    e().command(cmd::Paste);
    e().command(cmd::TexturedFill);
    EXPECT_EQ(st().settings.view.Cursor_Mode, 0);
    EXPECT_EQ(ui.status[0], "before");
    e().command(cmd::Fill);  // needs no clipboard
    EXPECT_EQ(st().settings.view.Cursor_Mode, 4);
    e().command(cmd::Fill);

    e().command(cmd::Close);
    ASSERT_EQ(st().documentCount, 0);
    for (int id : {cmd::Copy, cmd::Paste, cmd::Fill, cmd::TexturedFill, cmd::Erase})
        e().command(id);
    EXPECT_EQ(st().settings.view.Cursor_Mode, 0);
    EXPECT_FALSE(st().clipboard.valid());
}

TEST_F(ClipboardCommands, TheClipboardOutlivesItsGraphic) {
    plane().setPixel(2, 2, 1);
    e().command(cmd::Copy);
    e().command(cmd::Close);
    newGraphic(16, 16);
    e().command(cmd::Paste);
    leftDown(0, 0);
    EXPECT_EQ(plane().pixel(2, 2), 1);  // cut to the smaller graphic
}

TEST_F(ClipboardCommands, FillInsideARingThroughThePointer) {
    drawRows({".####.", "#....#", "#....#", ".#..#.", "..##.."}, 4, 4);
    e().command(cmd::InkFirst + 2);  // the fill paints its cell's ink red
    e().command(cmd::Fill);
    leftDown(6, 6);
    for (int y = 5; y <= 7; ++y)
        for (int x = 5; x <= 8; ++x) EXPECT_EQ(plane().pixel(x, y), 1) << x << "," << y;
    EXPECT_EQ(plane().pixel(4, 4), 0);  // outside, at the ring's corner
    EXPECT_EQ(plane().pixel(3, 6), 0);
    EXPECT_EQ(plane().cellAttribute(0, 0), 58);
    EXPECT_EQ(shown(6, 6), paletteColour(2, false));
    EXPECT_EQ(shown(3, 6), kPaper);
    EXPECT_EQ(st().currentDocument->modified, 1);

    // A click on a set pixel changes nothing and records nothing.
    leftDown(6, 6);
    EXPECT_EQ(st().currentDocument->history.undoCount(), 1);
    // Filling outside the ring, then two undos: back to before the first fill.
    leftDown(20, 20);
    EXPECT_EQ(plane().pixel(0, 0), 1);
    e().command(cmd::Undo);
    EXPECT_EQ(plane().pixel(6, 6), 1);
    EXPECT_EQ(plane().pixel(0, 0), 0);
    e().command(cmd::Undo);
    EXPECT_EQ(plane().pixel(6, 6), 0);
    EXPECT_EQ(st().currentDocument->modified, 0);
}

TEST_F(ClipboardCommands, TexturedFillRepeatsTheCopiedZoneFromTheSeed) {
    plane().setPixel(8, 0, 1);
    closeZone(8, 0, 9, 1);  // 2 x 2, only the top-left pixel set
    e().command(cmd::Copy);
    rightDown(0, 0);  // discard the zone
    plane().setPixel(8, 0, 0);
    e().command(cmd::TexturedFill);
    leftDown(5, 3);
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 32; ++x) {
            const bool even = (x - 5) % 2 == 0 && (y - 3) % 2 == 0;
            EXPECT_EQ(plane().pixel(x, y), even ? 1 : 0) << x << "," << y;
        }
}

TEST_F(ClipboardCommands, EraseFollowsThePixelAttributeOption) {
    struct Case {
        int pixattr;
        bool pixelsCleared, attributesReset;
    } cases[] = {{0, true, true}, {1, true, false}, {2, false, true}};
    for (const Case& c : cases) {
        settings.effects.Eff_pixattr = c.pixattr;
        start();
        newGraphic(32, 24);
        for (int x = 0; x < 32; ++x) plane().setPixel(x, 9, 1);
        for (int i = 0; i < plane().cellCount(); ++i) plane().cells[i * kCellBytes + 8] = 0x42;
        closeZone(10, 9, 12, 9);
        e().command(cmd::Erase);
        EXPECT_EQ(st().selectionState, ZoneState::Closed) << c.pixattr;
        EXPECT_EQ(plane().pixel(11, 9), c.pixelsCleared ? 0 : 1) << c.pixattr;
        EXPECT_EQ(plane().pixel(9, 9), 1);
        EXPECT_EQ(plane().pixel(13, 9), 1);
        // The zone touches cell (1, 1) only.
        EXPECT_EQ(plane().cellAttribute(1, 1), c.attributesReset ? 56 : 0x42) << c.pixattr;
        EXPECT_EQ(plane().cellAttribute(2, 1), 0x42);
        EXPECT_EQ(st().currentDocument->modified, 1);
        e().command(cmd::Undo);
        EXPECT_EQ(plane().pixel(11, 9), 1);
        EXPECT_EQ(plane().cellAttribute(1, 1), 0x42);
    }
}

TEST_F(ClipboardCommands, EraseWithoutAZoneClearsTheFrame) {
    e().key('2');
    rightDown(3, 3);  // a half-placed zone is dropped
    plane().setPixel(31, 23, 1);
    plane().cellAttribute(3, 2) = 0x42;
    e().command(cmd::Erase);
    EXPECT_EQ(ui.status[0], "Toggle Pixel/Select zone");
    EXPECT_EQ(st().selectionState, ZoneState::None);
    EXPECT_EQ(plane().pixel(31, 23), 0);
    EXPECT_EQ(plane().cellAttribute(3, 2), 56);
    EXPECT_EQ(shown(31, 23), kPaper);
}

TEST_F(ClipboardCommands, EraseWithTheMaskViewedClearsMaskPixelsOnly) {
    e().command(cmd::UseMask);
    e().command(cmd::ViewMask);
    plane().setPixel(4, 4, 1);
    plane().mask->setPixel(4, 4, 1);
    plane().cellAttribute(0, 0) = 0x42;
    e().command(cmd::Erase);
    EXPECT_EQ(plane().mask->pixel(4, 4), 0);
    EXPECT_EQ(plane().pixel(4, 4), 1);
    EXPECT_EQ(plane().cellAttribute(0, 0), 0x42);
    // Shown in the mask view: unmasked ink is yellow.
    EXPECT_EQ(shown(4, 4), (Rgb{200, 196, 0}));
}

}  // namespace
