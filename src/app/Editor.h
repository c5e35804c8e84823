#pragma once
// All editor state and every command. The main window owns one Editor,
// forwards menu commands, pointer and key events to it, and implements
// EditorUi for it. Nothing here knows about the toolkit.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "app/EditorUi.h"
#include "app/Settings.h"
#include "canvas/Clipboard.h"
#include "model/Document.h"
#include "model/UndoHistory.h"

constexpr int kMaxGraphics = 12;
extern const char* const kLimitMessage;  // "Can't open more than 12 graphics"

// The selected zone in graphic pixels; x1 and y1 are exclusive once closed.
struct Selection {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

// A rectangle in cells or pixels, end exclusive.
struct Rect {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

enum class PointerKind { Motion, LeftDown, RightDown, LeftDoubleClick, RightDoubleClick };

struct PointerEvent {
    PointerKind kind = PointerKind::Motion;
    int x = 0;  // canvas-window pixels
    int y = 0;
    bool leftDown = false;
    bool rightDown = false;
};

// Tool codes bound to the mouse buttons by the cursor modes.
enum Tool : int {
    ToolNone = 0, ToolSetPixel = 1, ToolResetPixel = 2, ToolTogglePixel = 3, ToolZone = 4,
    ToolSetAttributes = 5, ToolGetAttributes = 6, ToolFill = 7, ToolPatternFill = 8,
    ToolPaste = 9, ToolCancel = 10
};

enum class Selector { Ink, Paper, Bright, Flash };
enum class Transform;  // effects/Transforms.h

class Editor : public Settings {
public:
    // settingsLoaded false puts the settings failure message in the status bar.
    Editor(EditorUi& ui, const Settings& settings, bool settingsLoaded = true);
    ~Editor();
    Editor(const Editor&) = delete;
    Editor& operator=(const Editor&) = delete;

    // Runs the command with this identifier (menu item, accelerator, tool or
    // colour button). Returns false for an identifier that is no command.
    bool command(int id);

    // Canvas events.
    void pointer(const PointerEvent& event);
    // Key codes of the canvas: the characters "+", "-", "1", "2", "3" (the window
    // passes the keypad plus and minus as "+" and "-").
    void key(int keyCode);
    void paint(CanvasSurface& surface);
    // Any mouse event on the main window outside the canvas ends a drag.
    void resetDrag() { dragState = 0; }

    // Close request of the main window: true when it may close.
    bool mayClose();
    void openCommandLine(const std::vector<std::string>& paths);
    void openDroppedFiles(const std::vector<std::string>& paths);

    // ---- Commands ----
    void newGraphic();
    void load();
    void importImage();
    void save();
    void fastSave();
    void closeGraphic();
    void rename();
    void quit();
    void selectGraphic(int id);
    void selectAssembler(int id);
    void about();
    void undo();
    void redo();
    void zoomIn();
    void zoomOut();
    void setZoom(int id);
    void togglePixelGrid();
    void toggleCharGrid();
    void toggleAutoZoom();
    void insertNextFrame();
    void insertPreviousFrame();
    void moveFrame();
    void removeFrame();
    void selectPreviousFrame();
    void selectNextFrame();
    void selectFrameNumber();
    void cycleCursorMode();
    void colourButton(int id);

    // Effects (EditorEffects.cpp).
    void invert();
    void flipX();
    void flipY();
    void rotateClockwise();
    void rotateAnticlockwise();
    void moveLeft();
    void moveRight();
    void moveUp();
    void moveDown();
    void effectsOptions();
    // The frame shared by the nine effects: region, undo step, planes, redraw.
    void applyEffect(Transform transform);

    // Clipboard, fills and erase (EditorClipboard.cpp); masks (EditorMask.cpp).
    void copy();
    void pasteMode();
    void fillMode();
    void texturedFillMode();
    void erase();
    void toggleUseMask();
    void toggleViewMask();
    void autoMask();
    // The Fill, Pattern fill and Paste tools at graphic pixel (x, y).
    void applyClipboardTool(int tool, int x, int y);
    // The program's own clipboard, shared by every open graphic.
    Clipboard clipboard;

    // Data export (EditorExport.cpp) and image export (EditorImage.cpp).
    void exportData();
    void outputOptions();
    void exportImage();

    // ---- Operations shared by the commands ----
    void selectColour(Selector selector, int value);
    void setCursorMode(int mode);
    // The legend of the cursor mode in status field 0; mode 5 reads slightly
    // differently when the pointer moves than when the mode is entered.
    void showLegend(bool fromPointer = false);
    // Pushes the start-up check marks, tool states, colour buttons and status
    // text to the window once it is built.
    void syncWindow();
    void registerGraphic(std::unique_ptr<Document> document);
    // justOpened: the graphic was just created or read; fromFile: it was read
    // from a file, so AutoZoom may pick its zoom.
    void showCurrentGraphic(bool justOpened, bool fromFile = false);
    void updateTitle();
    void pushUndo(bool clearRedo);
    void clearHistory();
    void refreshPreviews(int col0, int row0, int col1, int row1);
    void refreshPreviewPixel(int x, int y);
    void redrawCanvas(CanvasSurface& surface);
    void redrawUpdateCells(CanvasSurface& surface);
    void redrawUpdatePixels(CanvasSurface& surface);
    void redrawCell(CanvasSurface& surface, int column, int row);
    void redrawPixel(CanvasSurface& surface, int x, int y);
    void fitCanvas();
    void applyAutoZoom();
    void applyTool(int tool, int x, int y);
    void applyToolLine(int tool, int x, int y);
    Layer& editPlane();
    bool maskInUseAndViewed() const { return useMask == 1 && viewMask == 1; }
    bool inZone(int x, int y) const;
    std::string statusReadout(int x, int y) const;

    // ---- State ----
    std::array<std::unique_ptr<Document>, kMaxGraphics> documents;
    int documentCount = 0;
    int currentIndex = 0;
    Document* currentDocument = nullptr;
    Layer* currentLayer = nullptr;
    int currentFrame = 0;
    int frameCount = 0;
    int viewMask = 0;
    int useMask = 0;
    int selectionState = 0;
    Selection selection;
    UndoHistory history;
    int graphicWidth = 1;
    int graphicHeight = 1;
    int graphicWidthChars = 1;
    int graphicHeightChars = 1;
    int canvasWidth = 1;
    int canvasHeight = 1;
    int leftTool = ToolSetPixel;
    int rightTool = ToolResetPixel;
    int previousCursorMode = 0;
    int lastToolX = -1;  // -1: no tool applied since the last file dialog
    int lastToolY = 0;
    int dragState = 0;  // 0 none, 1 left drag, 2 right drag
    int pixelsAffected = 1;
    int attributesAffected = 1;
    int nextNewNumber = 1;
    // Large enough for the biggest visible area (1280 x 1024) plus the part of
    // a zoomed block that hangs over its top-left corner.
    Pixmap backBuffer{1280 + 48, 1024 + 48};
    Rect updateRect;
    bool paintSuppressed = false;

private:
    bool haveGraphic() const { return documentCount > 0; }
    void deriveEffectFlags();
    int factor() const;
    CanvasView fetchView();
    void drawBlocks(int x0, int y0, int x1, int y1);
    void copyToSurface(CanvasSurface& surface, const Rect& graphicPixels);
    void dropZone();
    void prepareOpened();
    void rescaleView(int oldZoom);
    void applyAttributes(uint8_t& attribute) const;
    void zoneTool(int x, int y);
    void redrawAfterTool(int x, int y, uint8_t attributeBefore);
    struct ZoneHighlight zoneHighlight() const;
    Layer* shownPlane() const;
    void openFiles(const std::vector<std::string>& paths);
    void openWithDialog(const char* message, std::string& directory, bool remember,
                        const char* filter);
    bool refuseNewFrame();
    bool frameLimitReached() const;
    void finishFrameChange();
    void showWholeFrame();
    void relabelCurrentEntry();
    bool saveTo(const std::string& path);
    std::unique_ptr<Document> loadDocument(const std::string& path);

    EditorUi& ui;
    CanvasView view;
    std::string startupStatus;
};
