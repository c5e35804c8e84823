#pragma once
// All editor state and every command. The main window owns one Editor,
// forwards menu commands, pointer and key events and paints to it, and
// implements EditorUi for it. Nothing here knows about the toolkit.
#include <memory>
#include <string>
#include <vector>

#include "app/EditorState.h"
#include "app/EditorUi.h"
#include "app/Settings.h"
#include "canvas/CanvasClient.h"
#include "export/PlanCache.h"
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
    void byteMap();
    // The export plan of the current graphic with the current settings, as
    // the byte map shows it; null without a graphic. Valid until the next
    // command.
    const ExportPlan* byteMapPlan() const;

    // The graphic the animation preview plays: the current one, or null when
    // no graphic is open. Valid until the editor next calls
    // EditorUi::animationChanged.
    const Document* animatedDocument() const;

    void toggleShowFlash();
    // The flash timer's call: flashing cells on the canvas change phase.
    void flashTick();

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
    void pushUndo(bool clearRedo);
    void clearHistory();
    bool refuseNewFrame();
    bool frameLimitReached() const;
    void finishFrameChange();
    // Hands the window the frame strip's pictures (EditorStrip.cpp).
    void updateFrameStrip();

    // ---- Files (EditorFiles.cpp) ----
    void openFiles(const std::vector<std::string>& paths);
    void openWithDialog(const char* message, std::string& directory, bool remember,
                        const char* filter);
    std::unique_ptr<Document> loadDocument(const std::string& path);
    bool saveTo(const std::string& path);
    void saveWithDialog(const char* filter);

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
    void afterPixelTool(int x, int y, uint8_t attributeBefore);
    void zoneTool(int x, int y);
    Layer& editPlane();
    std::string statusReadout(int x, int y) const;
    // "byte 37 bit 5 · attr 140": the pixel's place in the export.
    std::string byteMapReadout(int x, int y) const;
    // Without a closed zone, a command that works on the zone takes the whole
    // frame (and a zone with one corner placed is dropped).
    void zoneOrWholeFrame();

    void applyEffect(Transform transform);

    EditorUi& ui;
    const ImageCodec* codec;
    EditorState st;
    std::string startupStatus;
    // The export plan the byte map reads, kept while graphic and settings stay.
    mutable ExportPlanCache planCache;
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
