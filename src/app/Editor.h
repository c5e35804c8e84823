#pragma once
// All editor state and every command. The main window owns one Editor,
// forwards menu commands, pointer and key events and paints to it, and
// implements EditorUi for it. Nothing here knows about the toolkit.
#include <memory>
#include <string>
#include <vector>

#include "app/EditorState.h"
#include "app/EditorUi.h"
#include "app/RecentFiles.h"
#include "app/Settings.h"
#include "canvas/CanvasClient.h"
#include "files/ImageCodec.h"
#include "model/Pixmap.h"

enum class Selector { Ink, Paper, Bright, Flash };
enum class Transform;  // effects/Transforms.h

class Editor : public CanvasClient {
public:
    // The editor pushes its start-up state (check marks, tool states, colour
    // buttons, status text) to ui at once, so ui's widgets must exist.
    // codec reads and writes image files (none: images cannot be opened or
    // exported). settingsLoaded false puts the settings failure message in
    // the status bar.
    Editor(EditorUi& ui, const Settings& settings, const ImageCodec* codec = nullptr,
           bool settingsLoaded = true);
    ~Editor() override;
    Editor(const Editor&) = delete;
    Editor& operator=(const Editor&) = delete;

    // Everything the editor holds, read-only.
    const EditorState& state() const { return st; }

    // Runs the command with this identifier (menu item, accelerator, tool or
    // colour button). Returns false for an identifier that is no command.
    bool command(int id);

    // ---- Canvas events ----
    void pointer(const PointerEvent& event) override;
    void key(int keyCode) override;
    void paint(CanvasSurface& surface, const CanvasView& view) override;
    void wheel(int notches, bool sideways, bool zoom) override;
    // Any mouse event on the main window outside the canvas ends a drag.
    void resetDrag() { st.drag = Drag::None; }

    // Close request of the main window: true when it may close.
    bool mayClose();
    // Graphic files named on the command line or dropped on the window.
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
    // A click on frame index (from 0) of the frame strip: that frame becomes
    // current, as Select frame number makes it.
    void selectFrameFromStrip(int index);
    void toggleFrameStrip();
    void cycleCursorMode();
    void colourButton(int id);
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
    void copy();
    void pasteMode();
    void fillMode();
    void texturedFillMode();
    void erase();
    void toggleUseMask();
    void toggleViewMask();
    void autoMask();
    void exportData();
    void outputOptions();
    void exportImage();
    void previewAnimation();
    void exportAnimation();

    // The graphic the animation preview plays: the current one, or null when
    // no graphic is open. Valid until the editor next calls
    // EditorUi::animationChanged.
    const Document* animatedDocument() const;

    void toggleShowFlash();
    // The flash timer's call: flashing cells on the canvas change phase.
    void flashTick();

    // The largest zoom that shows the whole graphic in the canvas area.
    void zoomToFit();
    // The whole frame becomes the closed zone (cursor mode 1 shows it).
    void selectAll();
    // Copy, then Erase: one undo step.
    void cut();
    // A copy of the frame on show (and its mask) follows it and is shown.
    void duplicateFrame();
    // Opens entry id - RecentFirst of the Recent files submenu.
    void openRecent(int id);
    // Keeps the Recent files list in file (read now, written on every
    // change); without a file the list lives only as long as the editor.
    void useRecentFiles(const std::string& file);

private:
    // ---- Start-up and the window ----
    void syncWindow();

    // ---- Graphics and frames (EditorGraphics.cpp, EditorFrames.cpp) ----
    bool haveGraphic() const { return st.documentCount > 0; }
    // True (after telling the user) when all twelve slots are taken.
    bool refuseAnotherGraphic();
    void registerGraphic(std::unique_ptr<Document> document);
    void pointAtFirstFrame();
    // justOpened: the graphic was just created or read; fromFile: it was read
    // from a file, so AutoZoom may pick its zoom.
    void showCurrentGraphic(bool justOpened, bool fromFile = false);
    void updateTitle();
    void relabelCurrentEntry();
    void dropZone();
    bool refuseNewFrame();
    bool frameLimitReached() const;
    // Shows st.currentFrame of the current graphic after the frame on show or
    // the frame list changed: title, previews, canvas, strip and mask items.
    void finishFrameChange();

    // ---- Edits and their history (EditorEdits.cpp) ----
    // What an edit may change: the pixels and attributes of the frame on show
    // (both planes), the frame list (frames, their order, the mask planes and
    // Use mask), the name and path.
    enum EditTouch : unsigned { EditPixels = 1, EditFrames = 2, EditName = 4 };
    struct OpenEdit {
        int depth = 1;
        unsigned touches = 0;
        uint64_t mergeKey = 0;
        int frame = 1;
        Layer* layer = nullptr;
        // EditPixels: the frame's planes as they were.
        std::vector<uint8_t> graphic;
        std::vector<uint8_t> mask;
        bool hadMask = false;
        // EditFrames: the whole chain as it was.
        std::unique_ptr<Layer> chain;
        int frameCount = 0;
        int layerCount = 0;
        // EditName.
        std::string name;
        std::string path;
        bool pathIsOwn = false;
    };
    // Every command that changes a graphic holds one of these while it
    // works. Closing it compares the graphic with what it was, and if
    // anything changed, records the undo step, marks the graphic modified,
    // draws the changed pictures again and invalidates what they cover. An
    // edit opened inside another joins it (the outer one says what is
    // touched). Edits with the same merge key (one drag of a tool) make one
    // undo step.
    class Edit {
    public:
        Edit(Editor& editor, unsigned touches, uint64_t mergeKey = 0);
        ~Edit();
        Edit(const Edit&) = delete;
        Edit& operator=(const Edit&) = delete;

    private:
        Editor& editor;
    };
    void beginEdit(unsigned touches, uint64_t mergeKey);
    void endEdit();
    void closePixelEdit(OpenEdit& edit, bool& changed);
    void closeFramesEdit(OpenEdit& edit, bool& changed);
    void closeNameEdit(OpenEdit& edit, bool& changed);
    // Puts a step on the current graphic's history within the limits: the
    // number of steps per graphic, and the memory of all histories together.
    void recordStep(EditHistory::Step step);
    void stepHistory(bool back);
    std::unique_ptr<OpenEdit> openEdit;
    // The merge key of the drag in progress.
    uint64_t dragEditKey = 0;
    // Hands the window the frame strip's pictures (EditorStrip.cpp).
    void updateFrameStrip();

    // ---- Files (EditorFiles.cpp) ----
    void openFiles(const std::vector<std::string>& paths);
    void openWithDialog(const char* message, std::string& directory, bool remember,
                        const char* filter);
    std::unique_ptr<Document> loadDocument(const std::string& path);
    bool saveTo(const std::string& path);
    bool saveWithDialog(const char* filter);
    const char* saveFilter() const;
    // Saves the current graphic before it closes: to the file it came from,
    // or through the Save dialog when it has none of its own. False when the
    // save failed or was cancelled.
    bool saveBeforeClosing();

    // ---- Recent files (EditorRecent.cpp) ----
    void rememberRecent(const std::string& path);
    void forgetRecent(const std::string& path);
    RecentFiles recent;
    std::string recentFile;

    // ---- Drawing (EditorView.cpp) ----
    int factor() const;
    struct ZoneHighlight zoneHighlight() const;
    Layer* shownPlane() const;
    bool previewShown(bool maskPlane, int scale) const;
    void keepShownPreviews();
    // Re-renders the previews of cells, or of one pixel.
    void refreshPreviews(const Rect& cells);
    void refreshPreviewPixel(int x, int y);
    // Asks the window to paint graphic pixels, cells, or the whole canvas again.
    void invalidatePixels(const Rect& pixels);
    void invalidateCells(const Rect& cells);
    void invalidateAll();
    // Re-renders every cell of the current frame and paints it all again.
    void showWholeFrame();
    void paintFirstCorner(CanvasSurface& surface, const Rect& area);
    void fitCanvas();
    void applyAutoZoom();
    void rescaleView(int oldZoom);
    void checkZoom(int oldZoom);

    // ---- Tools (EditorTools.cpp) ----
    void selectColour(Selector selector, int value);
    void setCursorMode(int mode);
    // The legend of the cursor mode in status field 0; mode 5 reads slightly
    // differently when the pointer moves than when the mode is entered.
    void showLegend(bool fromPointer = false);
    void toggleToolMode(Tool tool, int mode);
    void applyTool(Tool tool, int x, int y);
    void applyToolLine(Tool tool, int x, int y);
    void applyClipboardTool(Tool tool, int x, int y);
    void applyAttributes(uint8_t& attribute) const;
    void afterPixelTool(int x, int y);
    void zoneTool(int x, int y);
    Layer& editPlane();
    std::string statusReadout(int x, int y) const;
    // Without a closed zone, a command that works on the zone takes the whole
    // frame (and a zone with one corner placed is dropped).
    void zoneOrWholeFrame();

    void applyEffect(Transform transform);

    EditorUi& ui;
    const ImageCodec* codec;
    EditorState st;
    std::string startupStatus;
    // The frame strip's pictures of the frames other than the current one
    // (whose picture is its preview, kept up to date by every edit).
    std::vector<Pixmap> stripPictures;
    // Show flash: the canvas shows flashing cells with ink and paper swapped
    // (EditorFlash.cpp).
    bool flashSwappedNow = false;
    bool canvasFlashSwapped() const;
    Rect flashingCells() const;
    void invalidateFlashingCells();
    void paintSwappedCells(CanvasSurface& surface, const Rect& area);
    void paintBlocksWithFlash(CanvasSurface& surface, const struct ZoneHighlight& zone,
                              const struct BlockView& blocks, const Rect& area);
};
