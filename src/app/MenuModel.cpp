/*
 * Describes the menus and the tool bar as plain data: a command identifier, the texts and a kind
 * or picture for each entry, with nothing here that carries a command out. The tables are built on
 * first use and handed out by const reference, so callers share one copy and cannot change it
 * through that reference. The assembler menu is generated from the table of dialects, while the
 * menu bar and the tool bar are written out by hand. Menus and tools that do the same thing use
 * the same identifier, so a command is told by its number and not by its label. Labels for open
 * graphics depend on their names and are made on request.
 */
#include "app/MenuModel.h"

#include "TilmoraVersion.h"
#include "app/CommandIds.h"
#include "export/AsmDialects.h"

// The version must be a string literal, since the two are joined at compile time. As the pointer
// itself is const, other source files can reach it only through an extern declaration seen before
// this line.
const char* const kProgramTitle = "Tilmora v" TILMORA_VERSION_TEXT;

namespace {
// One value serves for each dividing line; the lists take copies of it. Its identifier is 0 and
// its texts are empty, so it has to be recognised by its kind.
constexpr MenuItemDef sep{0, "", "", ItemKind::Separator};
// A plain entry, which runs its command and has no mark to show.
MenuItemDef item(int id, const char* label, const char* help) {
    return {id, label, help, ItemKind::Normal};
}
// An entry that can show a mark. Only the kind is set here: whether the mark is on is no part of
// the definition and has to come from the state of the editor.
MenuItemDef check(int id, const char* label, const char* help) {
    return {id, label, help, ItemKind::Check};
}
}  // namespace

// The entries for the "Assembler output" submenu of the File menu, where only the identifier
// cmd::AssemblerMenu holds its place. Adding a dialect to the table adds its entry here with no
// change to this code.
const MenuDef& assemblerMenu() {
    // The lambda is called on the spot, so the loop runs once, on the first call, and the finished
    // menu can still be const.
    static const MenuDef menu = [] {
        MenuDef m{"Assembler output", {}};
        for (int i = 0; i < kAsmDialects; ++i) {
            const AsmDialect& d = kAsmDialectTable[i];
            // A dividing line takes a place in the list but no identifier, so a position in items
            // is not a dialect number. If the row at i = 2 is the first to ask for one, its entry
            // lands at position 3 and still has the identifier AsmFirst + 2.
            if (d.separatorBefore) m.items.push_back(sep);
            // The dialect is recovered from a command as id - cmd::AsmFirst. The identifiers from
            // AsmFirst up to AsmFirst + kAsmDialects - 1 must therefore stay free of other
            // commands, and reordering the table changes which identifier means which dialect.
            m.items.push_back(check(cmd::AsmFirst + i, d.menuLabel, d.menuHelp));
        }
        return m;
    }();
    return menu;
}

// In a title or label, & marks the letter that picks it from the keyboard, and the text after a
// tab is its key. The letters marked in the titles are all different (F, E, D, L, C, M, S, P, G,
// Z, I, H), which is why Fill marks its l and Map its p; a new menu needs a free one. Keys are
// written in mixed case, CTRL-S here but Ctrl-S in keyTable(), so comparing the two has to ignore
// case. Help texts are not labels: the & in "Toggle ink & paper" is just a character.
const std::vector<MenuDef>& menuBar() {
    // Entries of kind Submenu name no contents, only the identifier under which these are to be
    // attached. In the Zoom menu the number added to ZoomFirst counts entries and is not the
    // factor: + 3 is x4, but + 4 is x6 and + 12 is x48. Putting a new level in the middle
    // renumbers those after it, so whatever turns these identifiers into factors must change along
    // with it.
    static const std::vector<MenuDef> menus{
        {"&File",
         {
             item(cmd::New, "&New\tA", "New file"),
             item(cmd::Load, "&Load\tL", "Load file"),
             item(cmd::Import, "&Import\tI", "Import image"),
             {cmd::RecentMenu, "&Recent files", "Open one of the last files opened or saved",
              ItemKind::Submenu},
             sep,
             item(cmd::Save, "&Save\tS", "Save file"),
             item(cmd::FastSave, "Fast Save\tCTRL-S", "Fast save"),
             item(cmd::ExportData, "Export &Data\tD", "Export to binary or source"),
             item(cmd::ExportImage, "&Export Image\tE", "Export to image"),
             item(cmd::ExportAnimation, "Export &Animation",
                  "Export every frame as an animated GIF or a sprite sheet"),
             item(cmd::ByteMap, "Byte &map", "Show which byte of the export holds each pixel"),
             sep,
             item(cmd::Close, "Close\tCTRL-W", "Close file"),
             sep,
             item(cmd::Rename, "Rename\tF2", "Rename file"),
             sep,
             item(cmd::OutputOptions, "&Output options\tALT-O", "Select save output format"),
             {cmd::AssemblerMenu, "Assembler output", "Select target assembler for ASM code",
              ItemKind::Submenu},
             sep,
             item(cmd::Quit, "&Quit\tCTRL-Q", "Quit program"),
             sep,
         }},
        {"&Edit",
         {
             item(cmd::Undo, "Undo\tCtrl-Z", "Undo last action"),
             item(cmd::Redo, "Redo\tCtrl-X", "Redo last undoed action"),
             sep,
             item(cmd::Copy, "Copy\tCtrl-C", "Copy selected zone"),
             item(cmd::Paste, "Paste\tCtrl-V", "Paste selected zone"),
             item(cmd::Cut, "Cut\tShift-Del", "Copy the selected zone, then erase it"),
             sep,
             item(cmd::SelectAll, "Select all\tCtrl-Shift-A", "Select the whole frame"),
         }},
        {"&Draw",
         {
             item(cmd::LineTool, "Line\t4", "Drag a straight line (Shift: 45-degree steps)"),
             item(cmd::RectangleTool, "Rectangle\t5", "Drag a rectangle (Shift: a square)"),
             item(cmd::FilledRectangleTool, "Filled rectangle\t6",
                  "Drag a filled rectangle (Shift: a square)"),
             item(cmd::EllipseTool, "Ellipse\t7", "Drag an ellipse (Shift: a circle)"),
             item(cmd::FilledEllipseTool, "Filled ellipse\t8",
                  "Drag a filled ellipse (Shift: a circle)"),
         }},
        {"Fi&ll",
         {
             item(cmd::Fill, "Fill\tF", "Solid Fill"),
             item(cmd::TexturedFill, "Textured Fill\tT", "Fill with a copied pattern"),
         }},
        {"Effe&cts",
         {
             item(cmd::EffectsOptions, "Effects &Options\tALT-E", "Set options for effects"),
             sep,
             item(cmd::Invert, "&Invert\tR", "Toggle ink & paper"),
             sep,
             item(cmd::FlipX, "&X Flip\tX", "Flip graphic horizontally"),
             item(cmd::FlipY, "&Y Flip\tY", "Flip graphic vertically"),
             sep,
             item(cmd::RotateClockwise, "Clock Rotation\tB", "Clockwise 90 degrees rotation"),
             item(cmd::RotateAnticlockwise, "Anticlock Rotation\tV",
                  "Anticlockwise 90 degrees rotation"),
             sep,
             item(cmd::MoveLeft, "Left", "Rotate/shift left"),
             item(cmd::MoveRight, "Right", "Rotate/shift right"),
             item(cmd::MoveUp, "Up", "Rotate/shift up"),
             item(cmd::MoveDown, "Down", "Rotate/shift down"),
         }},
        {"&Mask",
         {
             check(cmd::UseMask, "Use mask\tCTRL-M", "Toggle use/don't use mask"),
             check(cmd::ViewMask, "View mask\tM", "Toggle graphic/mask view"),
             sep,
             item(cmd::AutoMask, "Auto mask", "Creates a mask around the graphic"),
         }},
        {"&Sprite",
         {
             item(cmd::InsertNextFrame, "Insert next frame\tN", "Insert next sprite frame"),
             item(cmd::InsertPreviousFrame, "Insert previous frame\tP",
                  "Insert previous sprite frame"),
             item(cmd::DuplicateFrame, "Duplicate frame\tCtrl-D",
                  "Insert a copy of the current frame after it"),
             item(cmd::MoveFrame, "Move frame", "Move current frame to another position"),
             item(cmd::RemoveFrame, "Remove frame", "Remove current frame from sprite"),
             sep,
             item(cmd::PreviousFrame, "Select previous frame\tLEFT",
                  "Select previous sprite frame"),
             item(cmd::NextFrame, "Select next frame\tRIGHT", "Select next sprite frame"),
             item(cmd::SelectFrame, "Select frame number...", "Select frame"),
             sep,
             check(cmd::FrameStrip, "Frame strip\tCTRL-T",
                   "Show or hide the pictures of every frame under the canvas"),
             sep,
             item(cmd::PreviewAnimation, "Preview animation\tCTRL-P",
                  "Play the frames of the graphic in a window of their own"),
         }},
        {"Ma&p",
         {
             item(cmd::NewMap, "New map...", "A new map of tiles on an open graphic or a file"),
             item(cmd::OpenMap, "Open map...", "Open a Tiled map (.tmx, .tmj, .json)"),
             item(cmd::MakeTiles, "Make tiles...",
                  "Cut the graphic on show into tiles: a tile set and a map that draws it"),
             sep,
             check(cmd::MapDrawTool, "Draw tiles", "Left button: the chosen tile; right: tile 0"),
             check(cmd::MapRectangleTool, "Rectangle of tiles", "Drag a rectangle of tiles"),
             check(cmd::MapFillTool, "Fill with tile", "Flood fill with the chosen tile"),
             check(cmd::MapPickTool, "Pick tile", "Choose the tile under the pointer"),
             check(cmd::MapSelectTool, "Select block", "Select a block to copy or cut"),
             sep,
             check(cmd::TileGrid, "Tile grid", "Show lines between the tiles"),
             check(cmd::ScreenBorders, "Screen borders", "Show the screens' edges and numbers"),
             check(cmd::TintTypes, "Tint by type", "Tint each tile by its type"),
             item(cmd::TileTypes, "Tile types...", "List the tiles with their types"),
         }},
        {"&Grid",
         {
             check(cmd::PixelGrid, "&Pixel Grid\tG", "Toggle pixel grid"),
             check(cmd::CharGrid, "&Char Grid\tCTRL-G", "Toggle character grid"),
             check(cmd::ShowFlash, "Show flash",
                   "Flashing cells swap ink and paper every 0.32 s, as on the machine"),
         }},
        {"&Zoom",
         {
             check(cmd::ZoomFirst + 0, "x1", "Sets 1x1 zoom"),
             check(cmd::ZoomFirst + 1, "x2", "Sets 2x2 zoom"),
             check(cmd::ZoomFirst + 2, "x3", "Sets 3x3 zoom"),
             check(cmd::ZoomFirst + 3, "x4", "Sets 4x4 zoom"),
             check(cmd::ZoomFirst + 4, "x6", "Sets 6x6 zoom"),
             check(cmd::ZoomFirst + 5, "x8", "Sets 8x8 zoom"),
             check(cmd::ZoomFirst + 6, "x12", "Sets 12x12 zoom"),
             check(cmd::ZoomFirst + 7, "x16", "Sets 16x16 zoom"),
             check(cmd::ZoomFirst + 8, "x20", "Sets 20x20 zoom"),
             check(cmd::ZoomFirst + 9, "x25", "Sets 25x25 zoom"),
             check(cmd::ZoomFirst + 10, "x32", "Sets 32x32 zoom"),
             check(cmd::ZoomFirst + 11, "x40", "Sets 40x40 zoom"),
             check(cmd::ZoomFirst + 12, "x48", "Sets 48x48 zoom"),
             sep,
             check(cmd::AutoZoom, "AutoZoom", "Toggle Autozoom"),
             item(cmd::ZoomToFit, "Zoom to fit\tCtrl-F",
                  "The largest zoom that shows the whole graphic"),
         }},
        {"&Info",
         {
             item(cmd::About, "&About\tCTRL-A", "Info about program"),
         }},
        {"&Help",
         {
             item(cmd::KeysAndMouse, "Keys and mouse\tF1", "Every key and mouse button"),
             item(cmd::ManualPages, "Manual pages", "Where the manuals are"),
         }},
    };
    return menus;
}

// The buttons from left to right. Most repeat a menu command through its identifier, so both reach
// the same action; ZoomIn, ZoomOut, CursorMode and Erase have no entry in menuBar(). The shape
// buttons give their key in brackets, "Line (4)", which has to be kept in step by hand with the
// menu's "Line\t4".
const std::vector<ToolDef>& toolBar() {
    // An entry with identifier 0 is a gap between groups. Its ToolArt::Save only fills the field,
    // and the real Save button has the same picture, so a gap must be told by its identifier and
    // never by its art.
    static const std::vector<ToolDef> tools{
        {cmd::Save, "Save as", "Save graphic", ToolArt::Save},
        {0, "", "", ToolArt::Save},
        {cmd::ZoomIn, "Zoom in", "Increase Zoom", ToolArt::ZoomIn},
        {cmd::ZoomOut, "Zoom out", "Decrease Zoom", ToolArt::ZoomOut},
        {0, "", "", ToolArt::Save},
        {cmd::CursorMode, "Change cursor mode", "", ToolArt::CursorMode},
        {0, "", "", ToolArt::Save},
        {cmd::Invert, "Invert", "Invert", ToolArt::Invert},
        {0, "", "", ToolArt::Save},
        {cmd::FlipX, "X Flip", "Flip horizontally", ToolArt::FlipX},
        {cmd::FlipY, "Y Flip", "Flip vertically", ToolArt::FlipY},
        {0, "", "", ToolArt::Save},
        {cmd::RotateClockwise, "Clock", "Rotate 90 degrees clockwise", ToolArt::Clockwise},
        {cmd::RotateAnticlockwise, "Anticlock", "Rotate 90 degrees anticlockwise",
         ToolArt::Anticlockwise},
        {0, "", "", ToolArt::Save},
        {cmd::MoveLeft, "Left", "Rotate/shift left", ToolArt::Left},
        {cmd::MoveRight, "Right", "Rotate/shift right", ToolArt::Right},
        {cmd::MoveUp, "Up", "Rotate/shift up", ToolArt::Up},
        {cmd::MoveDown, "Down", "Rotate/shift down", ToolArt::Down},
        {0, "", "", ToolArt::Save},
        {cmd::PreviousFrame, "Prev. Frame", "Select previous sprite frame", ToolArt::PreviousFrame},
        {cmd::NextFrame, "Next Frame", "Select next sprite frame", ToolArt::NextFrame},
        {0, "", "", ToolArt::Save},
        {cmd::Erase, "Erase", "Erase", ToolArt::Eraser},
        {0, "", "", ToolArt::Save},
        {cmd::LineTool, "Line (4)", "Drag a straight line", ToolArt::Line},
        {cmd::RectangleTool, "Rectangle (5)", "Drag a rectangle", ToolArt::Rectangle},
        {cmd::FilledRectangleTool, "Filled rectangle (6)", "Drag a filled rectangle",
         ToolArt::FilledRectangle},
        {cmd::EllipseTool, "Ellipse (7)", "Drag an ellipse", ToolArt::Ellipse},
        {cmd::FilledEllipseTool, "Filled ellipse (8)", "Drag a filled ellipse",
         ToolArt::FilledEllipse},
    };
    return tools;
}

// Makes the menu label of the n-th open graphic, counted from 1: the number, the name and, for the
// first ten, the key that shows it.
std::string graphicEntryLabel(int n, const std::string& name) {
    std::string label = std::to_string(n) + " - " + name;
    // Graphic 3 named "ship" becomes "3 - ship" with Ctrl-3 after the tab, graphic 10 gets Ctrl-0,
    // and graphic 11 stays without a key. An n of 0 would take Ctrl-0 too, the key of the tenth,
    // so counting must start at 1.
    if (n <= 9) label += "\tCtrl-" + std::to_string(n);
    else if (n == 10) label += "\tCtrl-0";
    return label;
}
