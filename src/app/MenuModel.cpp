#include "app/MenuModel.h"

#include "app/CommandIds.h"
#include "app/Version.h"

const char* const kProgramTitle = "Tilmora v" TILMORA_VERSION_TEXT;

namespace {
constexpr MenuItemDef sep{0, "", "", ItemKind::Separator};
MenuItemDef item(int id, const char* label, const char* help) {
    return {id, label, help, ItemKind::Normal};
}
MenuItemDef check(int id, const char* label, const char* help) {
    return {id, label, help, ItemKind::Check};
}
}  // namespace

const MenuDef& assemblerMenu() {
    static const MenuDef menu{
        "Assembler output",
        {
            check(2012, "Generic", "Several assemblers, decimal data"),
            check(2013, "TASM", "TASM, decimal data"),
            check(2014, "The E-Z80 Way", "The E-Z80 Way"),
            check(2015, "tniASM", "tniASM, decimal data"),
            sep,
            check(2016, "Generic hex (with $)", "AS80, ZMAC & Z80ASM, hex data"),
            check(2017, "Generic hex (with 0x)", "AS80, Z80v4 & Z80-ASM, hex data"),
            check(2018, "TASM hex", "TASM, hex data"),
            check(2019, "tniASM hex", "tniASM, hex data"),
        }};
    return menu;
}

const std::vector<MenuDef>& menuBar() {
    static const std::vector<MenuDef> menus{
        {"&File",
         {
             item(2001, "&New\tA", "New file"),
             item(2002, "&Load\tL", "Load file"),
             item(2003, "&Import\tI", "Import image"),
             sep,
             item(2009, "&Save\tS", "Save file"),
             item(2008, "Fast Save\tCTRL-S", "Fast save"),
             item(2004, "Export &Data\tD", "Export to binary or source"),
             item(2005, "&Export Image\tE", "Export to image"),
             sep,
             item(2006, "Close\tCTRL-W", "Close file"),
             sep,
             item(2007, "Rename\tF2", "Rename file"),
             sep,
             item(2010, "&Output options\tALT-O", "Select save output format"),
             {2011, "Assembler output", "Select target assembler for ASM code", ItemKind::Submenu},
             sep,
             item(2020, "&Quit\tCTRL-Q", "Quit program"),
             sep,
         }},
        {"&Edit",
         {
             item(2033, "Undo\tCtrl-Z", "Undo last action"),
             item(2034, "Redo\tCtrl-X", "Redo last undoed action"),
             sep,
             item(2035, "Copy\tCtrl-C", "Copy selected zone"),
             item(2036, "Paste\tCtrl-V", "Paste selected zone"),
         }},
        {"Fi&ll",
         {
             item(2037, "Fill\tF", "Solid Fill"),
             item(2038, "Textured Fill\tT", "Fill with a copied pattern"),
         }},
        {"Effe&cts",
         {
             item(2048, "Effects &Options\tALT-E", "Set options for effects"),
             sep,
             item(2039, "&Invert\tR", "Toggle ink & paper"),
             sep,
             item(2040, "&X Flip\tX", "Flip graphic horizontally"),
             item(2041, "&Y Flip\tY", "Flip graphic vertically"),
             sep,
             item(2046, "Clock Rotation\tB", "Clockwise 90 degrees rotation"),
             item(2047, "Anticlock Rotation\tV", "Anticlockwise 90 degrees rotation"),
             sep,
             item(2042, "Left", "Rotate/shift left"),
             item(2043, "Right", "Rotate/shift right"),
             item(2044, "Up", "Rotate/shift up"),
             item(2045, "Down", "Rotate/shift down"),
         }},
        {"&Mask",
         {
             check(2049, "Use mask\tCTRL-M", "Toggle use/don't use mask"),
             check(2050, "View mask\tM", "Toggle graphic/mask view"),
             sep,
             item(2051, "Auto mask", "Creates a mask around the graphic"),
         }},
        {"&Sprite",
         {
             item(2052, "Insert next frame\tN", "Insert next sprite frame"),
             item(2053, "Insert previous frame\tP", "Insert previous sprite frame"),
             item(2054, "Move frame", "Move current frame to another position"),
             item(2055, "Remove frame", "Remove current frame from sprite"),
             sep,
             item(2056, "Select previous frame\tLEFT", "Select previous sprite frame"),
             item(2057, "Select next frame\tRIGHT", "Select next sprite frame"),
             item(2058, "Select frame number...", "Select frame"),
         }},
        {"&Grid",
         {
             check(2059, "&Pixel Grid\tG", "Toggle pixel grid"),
             check(2060, "&Char Grid\tCTRL-G", "Toggle character grid"),
         }},
        {"&Zoom",
         {
             check(2061, "x1", "Sets 1x1 zoom"),
             check(2062, "x2", "Sets 2x2 zoom"),
             check(2063, "x3", "Sets 3x3 zoom"),
             check(2064, "x4", "Sets 4x4 zoom"),
             check(2065, "x6", "Sets 6x6 zoom"),
             check(2066, "x8", "Sets 8x8 zoom"),
             check(2067, "x12", "Sets 12x12 zoom"),
             check(2068, "x16", "Sets 16x16 zoom"),
             check(2069, "x20", "Sets 20x20 zoom"),
             check(2070, "x25", "Sets 25x25 zoom"),
             check(2071, "x32", "Sets 32x32 zoom"),
             check(2072, "x40", "Sets 40x40 zoom"),
             check(2073, "x48", "Sets 48x48 zoom"),
             sep,
             check(2076, "AutoZoom", "Toggle Autozoom"),
         }},
        {"&Info",
         {
             item(2077, "&About\tCTRL-A", "Info about program"),
         }},
    };
    return menus;
}

const std::vector<ToolDef>& toolBar() {
    static const std::vector<ToolDef> tools{
        {2009, "Save as", "Save graphic", ToolArt::Save},
        {0, "", "", ToolArt::Save},
        {2074, "Zoom in", "Increase Zoom", ToolArt::ZoomIn},
        {2075, "Zoom out", "Decrease Zoom", ToolArt::ZoomOut},
        {0, "", "", ToolArt::Save},
        {2079, "Change cursor mode", "", ToolArt::CursorMode},
        {0, "", "", ToolArt::Save},
        {2039, "Invert", "Invert", ToolArt::Invert},
        {0, "", "", ToolArt::Save},
        {2040, "X Flip", "Flip horizontally", ToolArt::FlipX},
        {2041, "Y Flip", "Flip vertically", ToolArt::FlipY},
        {0, "", "", ToolArt::Save},
        {2046, "Clock", "Rotate 90 degrees clockwise", ToolArt::Clockwise},
        {2047, "Anticlock", "Rotate 90 degrees anticlockwise", ToolArt::Anticlockwise},
        {0, "", "", ToolArt::Save},
        {2042, "Left", "Rotate/shift left", ToolArt::Left},
        {2043, "Right", "Rotate/shift right", ToolArt::Right},
        {2044, "Up", "Rotate/shift up", ToolArt::Up},
        {2045, "Down", "Rotate/shift down", ToolArt::Down},
        {0, "", "", ToolArt::Save},
        {2056, "Prev. Frame", "Select previous sprite frame", ToolArt::PreviousFrame},
        {2057, "Next Frame", "Select next sprite frame", ToolArt::NextFrame},
        {0, "", "", ToolArt::Save},
        {2078, "Erase", "Erase", ToolArt::Eraser},
    };
    return tools;
}

std::string graphicEntryLabel(int n, const std::string& name) {
    std::string label = std::to_string(n) + " - " + name;
    if (n <= 9) label += "\tCtrl-" + std::to_string(n);
    else if (n == 10) label += "\tCtrl-0";
    return label;
}
