#pragma once
// The tools the mouse buttons carry, and the cursor modes that bind them.
#include <array>

// clang-format off
enum Tool : int {
    ToolNone = 0, ToolSetPixel = 1, ToolResetPixel = 2, ToolTogglePixel = 3, ToolZone = 4,
    ToolSetAttributes = 5, ToolGetAttributes = 6, ToolFill = 7, ToolPatternFill = 8,
    ToolPaste = 9, ToolCancel = 10,
    ToolLine = 11, ToolRectangle = 12, ToolFilledRectangle = 13, ToolEllipse = 14,
    ToolFilledEllipse = 15
};
// clang-format on

// How a tool behaves under its button.
struct ToolTraits {
    bool takesUndoStep;  // pressing the button records an undo step first
    bool drags;          // moving with the button held applies it along the way
};

// Get attributes changes nothing (no undo step) except in the mask view, where
// it toggles graphic pixels; the editor makes that exception.
inline ToolTraits toolTraits(Tool tool) {
    static constexpr ToolTraits kTraits[] = {
        /* None */ {false, false},         /* SetPixel */ {true, true},
        /* ResetPixel */ {true, true},     /* TogglePixel */ {true, true},
        /* Zone */ {false, false},         /* SetAttributes */ {true, true},
        /* GetAttributes */ {false, true}, /* Fill */ {true, false},
        /* PatternFill */ {true, false},   /* Paste */ {true, false},
        /* Cancel */ {false, false},
    };
    return (tool >= ToolNone && tool <= ToolCancel) ? kTraits[tool] : ToolTraits{false, false};
}

// The drawing tools press, drag and release one shape, which the editor
// handles apart from the tools above.
inline bool isShapeTool(Tool tool) { return tool >= ToolLine && tool <= ToolFilledEllipse; }

// The pointer's look over the canvas, which tells the mode.
enum class PointerShape { Pencil, Zone, Attributes, Paste, Fill };

// The cursor modes: 0-2 chosen with the keys 1, 2 and 3 or the cursor tool,
// 3-5 entered by Paste, Fill and Textured Fill, 6-10 the drawing tools (the
// shape's own tool under both buttons: left draws with ink, right with
// paper).
struct CursorMode {
    Tool left;
    Tool right;
    const char* legend;  // status bar field 0
    PointerShape shape;
};

constexpr int kCursorModeCount = 11;
constexpr int kFirstShapeMode = 6;
constexpr std::array<CursorMode, kCursorModeCount> kCursorModes{{
    {ToolSetPixel, ToolResetPixel, "Set Pixel/Reset Pixel", PointerShape::Pencil},
    {ToolTogglePixel, ToolZone, "Toggle Pixel/Select zone", PointerShape::Zone},
    {ToolSetAttributes, ToolGetAttributes, "Set Attributes/Get Attributes",
     PointerShape::Attributes},
    {ToolPaste, ToolCancel, "Paste/Cancel paste", PointerShape::Paste},
    {ToolFill, ToolCancel, "Fill/Cancel fill", PointerShape::Fill},
    {ToolPatternFill, ToolCancel, "Pattern fill/Cancel fill", PointerShape::Fill},
    {ToolLine, ToolLine, "Line: ink/paper", PointerShape::Zone},
    {ToolRectangle, ToolRectangle, "Rectangle: ink/paper", PointerShape::Zone},
    {ToolFilledRectangle, ToolFilledRectangle, "Filled rectangle: ink/paper", PointerShape::Zone},
    {ToolEllipse, ToolEllipse, "Ellipse: ink/paper", PointerShape::Zone},
    {ToolFilledEllipse, ToolFilledEllipse, "Filled ellipse: ink/paper", PointerShape::Zone},
}};

// Legends that replace a mode's own: the zone's progress in mode 1, the mask
// view in mode 2, and mode 5 as the pointer shows it.
constexpr std::array<const char*, 3> kZoneLegends{
    "Toggle Pixel/Select zone", "Toggle Pixel/Close selection", "Toggle Pixel/Discard selection"};
constexpr const char* kMaskViewLegend = "Toggle mask/Toggle graphic";
constexpr const char* kPatternFillPointerLegend = "Pattern Fill/Cancel fill";
// After the legend of the paste and fill modes: how to leave them.
constexpr const char* kLeaveModeHint = " - Esc or right click leaves";
