#pragma once
// The menu bar and the toolbar as data: every item, label, accelerator, help
// text and tool, in order. The window builds its menus and toolbar from these
// tables, and tests read them without a display.
#include <string>
#include <vector>

enum class ItemKind { Normal, Check, Separator, Submenu };

struct MenuItemDef {
    int id;             // 0 for a separator
    const char* label;  // text, TAB, accelerator
    const char* help;
    ItemKind kind;
};

struct MenuDef {
    const char* title;
    std::vector<MenuItemDef> items;
};

// The menus of the menu bar, left to right. The File menu's item
// AssemblerMenu carries assemblerMenu().
const std::vector<MenuDef>& menuBar();
const MenuDef& assemblerMenu();

// clang-format off
enum class ToolArt {
    Save, ZoomIn, ZoomOut, CursorMode, Invert, FlipX, FlipY, Clockwise, Anticlockwise,
    Left, Right, Up, Down, PreviousFrame, NextFrame, Eraser,
    Line, Rectangle, FilledRectangle, Ellipse, FilledEllipse
};
// clang-format on

struct ToolDef {
    int id;  // 0 for a separator
    const char* shortHelp;
    const char* longHelp;
    ToolArt art;
};

const std::vector<ToolDef>& toolBar();

// Label of the File-menu entry of slot number n (1-12) holding a graphic named name.
std::string graphicEntryLabel(int n, const std::string& name);

extern const char* const kProgramTitle;  // "Tilmora v1.20"
