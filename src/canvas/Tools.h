#pragma once
// The tools the mouse buttons carry, and the cursor modes that bind them.
#include <array>

// clang-format off
enum Tool : int {
    ToolNone = 0, ToolSetPixel = 1, ToolResetPixel = 2, ToolTogglePixel = 3, ToolZone = 4,
    ToolSetAttributes = 5, ToolGetAttributes = 6, ToolFill = 7, ToolPatternFill = 8,
    ToolPaste = 9, ToolCancel = 10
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

// The pointer's look over the canvas, which tells the mode.
enum class PointerShape { Pencil, Zone, Attributes, Paste, Fill };

// The six cursor modes: 0-2 chosen with the keys 1, 2 and 3 or the cursor
// tool, 3-5 entered by Paste, Fill and Textured Fill.
struct CursorMode {
    Tool left;
    Tool right;
    const char* legend;  // status bar field 0
    PointerShape shape;
};

constexpr int kCursorModeCount = 6;
constexpr std::array<CursorMode, kCursorModeCount> kCursorModes{{
    {ToolSetPixel, ToolResetPixel, "Set Pixel/Reset Pixel", PointerShape::Pencil},
    {ToolTogglePixel, ToolZone, "Toggle Pixel/Select zone", PointerShape::Zone},
    {ToolSetAttributes, ToolGetAttributes, "Set Attributes/Get Attributes",
     PointerShape::Attributes},
    {ToolPaste, ToolCancel, "Paste/Cancel paste", PointerShape::Paste},
    {ToolFill, ToolCancel, "Fill/Cancel fill", PointerShape::Fill},
    {ToolPatternFill, ToolCancel, "Pattern fill/Cancel fill", PointerShape::Fill},
}};

// Legends that replace a mode's own: the zone's progress in mode 1, the mask
// view in mode 2, and mode 5 as the pointer shows it.
constexpr std::array<const char*, 3> kZoneLegends{
    "Toggle Pixel/Select zone", "Toggle Pixel/Close selection", "Toggle Pixel/Discard selection"};
constexpr const char* kMaskViewLegend = "Toggle mask/Toggle graphic";
constexpr const char* kPatternFillPointerLegend = "Pattern Fill/Cancel fill";
