#pragma once
// What the editor holds, as one value that tests and benchmarks can read.
// The Editor keeps it private and changes it only through its commands.
#include <array>
#include <map>
#include <memory>
#include <optional>

#include "anim/AnimationPlayer.h"
#include "app/Settings.h"
#include "canvas/Clipboard.h"
#include "canvas/Tools.h"
#include "model/Document.h"
#include "model/Rect.h"

constexpr int kMaxGraphics = 12;

// The zone of cursor mode 1: nothing, one corner placed, or closed.
enum class ZoneState { None = 0, FirstCorner = 1, Closed = 2 };

// Which button, if any, is dragging a tool over the canvas.
enum class Drag { None, Left, Right };

struct EditorState {
    // The preferences, changed by the commands that set them (zoom, grids,
    // colours, options dialogs, remembered folders, ...).
    Settings settings;
    // How the animation preview plays, and Export Animation writes: speed,
    // zoom, order and what is shown. The preview sets them; they stay when it
    // closes. None until the preview first opens.
    std::optional<PlaybackSettings> playback;

    // The open graphics, in the order of their File-menu entries.
    std::array<std::unique_ptr<Document>, kMaxGraphics> documents;
    int documentCount = 0;
    int currentIndex = 0;
    Document* currentDocument = nullptr;
    Layer* currentLayer = nullptr;  // the current frame's graphic plane
    int currentFrame = 0;           // from 1; 0 with no graphic
    int frameCount = 0;
    int graphicWidth = 1;
    int graphicHeight = 1;
    int graphicWidthChars = 1;
    int graphicHeightChars = 1;
    // The zoomed canvas, in screen pixels.
    int canvasWidth = 1;
    int canvasHeight = 1;

    bool useMask = false;   // the current graphic has mask planes in use
    bool viewMask = false;  // the canvas shows (and edits) the mask

    ZoneState selectionState = ZoneState::None;
    // The zone in graphic pixels: the first corner at (x0, y0) while one
    // corner is placed; the whole zone, end exclusive, once closed.
    Rect selection;

    // The program's own clipboard, shared by every open graphic.
    Clipboard clipboard;

    Tool leftTool = ToolSetPixel;
    Tool rightTool = ToolResetPixel;
    int previousCursorMode = 0;  // where Cancel returns from modes 3-5
    // Where the last tool was applied; lastToolX -1: none since a file dialog.
    int lastToolX = -1;
    int lastToolY = 0;
    Drag drag = Drag::None;
    int nextNewNumber = 1;  // New names graphics NEW01 ... NEW99, NEW00
    // Graphics to be shown at another frame than the first when next shown
    // (restored copies: the frame they showed), by graphic id.
    std::map<uint64_t, int> showAtFrame;

    bool maskInUseAndViewed() const { return useMask && viewMask; }
};
