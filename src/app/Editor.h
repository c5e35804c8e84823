#pragma once
// All editor state and every command. The main window owns one Editor,
// forwards menu commands, pointer and key events and paints to it, and
// implements EditorUi for it. Nothing here knows about the toolkit.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/EditorState.h"
#include "app/EditorUi.h"
#include "app/RecentFiles.h"
#include "app/Settings.h"
#include "canvas/CanvasClient.h"
#include "canvas/ToolObject.h"
#include "export/PlanCache.h"
#include "files/ImageCodec.h"
#include "map/MapToolObjects.h"
#include "model/Pixmap.h"

enum class Selector { Ink, Paper, Bright, Flash };
enum class Transform;  // effects/Transforms.h
struct EditorRecovery;  // app/EditorRecovery.cpp
struct MapDocument;     // map/MapDocument.h
class TileSetView;      // map/TileSet.h
class GraphicTool;      // app/GraphicTools.h
class GraphicToolHost;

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
    // Whether the command with this identifier can run now and whether its
    // check mark (or a colour button's "chosen") is on. The window asks when
    // it shows the command; the editor never pushes these states.
    struct CommandState {
        bool enabled = true;
        bool checked = false;
    };
    CommandState commandState(int id) const;

    // ---- Canvas events ----
    void pointer(const PointerEvent& event) override;
    void key(int keyCode) override;
    void paint(CanvasSurface& surface, const CanvasView& view) override;
    void wheel(int notches, bool sideways, bool zoom) override;
    // Any mouse event on the main window outside the canvas ends a drag.
    void resetDrag() { st.drag = Drag::None; }
    // A right click anywhere outside the canvas leaves the paste and fill
    // modes, as the right button on the canvas does.
    void rightClickOutsideCanvas();

    // Close request of the main window: true when it may close.
    bool mayClose();
    // Graphic files named on the command line or dropped on the window.
    void openCommandLine(const std::vector<std::string>& paths);
    void openDroppedFiles(const std::vector<std::string>& paths);
    // What went wrong at start-up (a settings file that could not be read,
    // a line of it not understood), shown in the status bar in place of the
    // program's name (EditorStartup.cpp) and whole as a notice; the status
    // bar keeps it, whatever the pointer does, until the notice is dismissed.
    void reportAtStart(const std::string& text);
    void dismissNotice();

    // ---- Recovery copies (EditorRecovery.cpp) ----
    // Keeps copies of the modified graphics in a folder of this editor under
    // root (unless Recovery_seconds is 0), then offers the copies of editors
    // that are no longer running. nowMs: a steady clock in milliseconds.
    // True when copies are kept, so that recoveryTick is wanted.
    bool startRecovery(const std::string& root, int64_t nowMs);
    // About once a second: writes the copies that are due and removes those
    // of graphics saved or closed since.
    void recoveryTick(int64_t nowMs);
    // Waits until the copies handed over are on disk (tests, benchmarks).
    void flushRecovery();
    // A polite stop (SIGTERM, SIGHUP): every modified graphic's copy is
    // written now and left for the next start, which offers it as after a
    // crash. Nothing is asked; the editor keeps no copies after this.
    void keepCopiesForNextStart();

    // ---- What the windows ask besides commands ----
    // A click on frame index (from 0) of the frame strip: that frame becomes
    // current, as Select frame number makes it.
    void selectFrameFromStrip(int index);
    // The Output options dialog's live line for settings: the graphic on
    // show fits them (and how many bytes) or why not.
    std::string exportVerdict(const ExportSettings& settings) const;
    // The export plan of the current graphic with the current settings, as
    // the byte map shows it; null without a graphic. Valid until the next
    // command.
    const ExportPlan* byteMapPlan() const;
    // The byte map's pointer is over byte (from 0) of that plan, or over none
    // (-1): the canvas marks the byte's pixels (eight of a pixel row, or the
    // cell of an attribute) while it is of the frame on show.
    void byteMapHover(long byte);
    // The graphic pixels the byte map marks now (empty: none).
    Rect byteMapMark() const { return byteMark; }

    // The graphic the animation preview plays: the current one, or null when
    // no graphic is open. Valid until the editor next calls
    // EditorUi::animationChanged.
    const Document* animatedDocument() const;
    // The preview's settings, which Export Animation follows; none until the
    // preview first opens (Export Animation then writes 8 ticks a frame at x1).
    const std::optional<PlaybackSettings>& playbackSettings() const { return st.playback; }
    void setPlaybackSettings(const PlaybackSettings& playback) { st.playback = playback; }

    // The flash timer's call: flashing cells on the canvas change phase.
    void flashTick();
    // Keeps the Recent files list in file (read now, written on every
    // change); without a file the list lives only as long as the editor.
    void useRecentFiles(const std::string& file);

    // A click on the tile panel at pixel (x, y) of its picture.
    void tilePanelClick(int x, int y);
    // The map on show; null while a graphic is.
    const MapDocument* shownMap() const;
    // The map tools' state: the chosen tile, the selection, the clipboard.
    const MapToolContext& mapTools() const { return mapContext; }
    // The tile panel's picture as last handed to the window.
    const Pixmap* tilePanelPicture() const { return tilePanel.get(); }

private:
    // ---- Commands: run through command(id), one row each of its table ----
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
    void keysAndMouse();
    void manualPages();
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
    // The drawing tools' cursor modes, by their command identifiers.
    void drawingTool(int id);
    void toggleShowFlash();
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
    // Maps (EditorMaps.cpp, EditorMapView.cpp). A map is a document in the
    // same list as the graphics, on an open graphic as its tile set; it
    // shares their history, save point and title. While a map is on show
    // the canvas is the map view.
    void newMap();
    void openMap();
    // The graphic on show cut into tiles: a new tile-set graphic and a map
    // that draws the frame on show.
    void makeTiles();
    void mapTool(int id);
    void toggleTileGrid();
    void toggleScreenBorders();
    void toggleTypeTint();
    void tileTypes();

    // ---- Start-up and the window ----
    void syncWindow();

    // ---- Graphics and frames (EditorGraphics.cpp, EditorFrames.cpp) ----
    bool haveGraphic() const { return st.documentCount > 0; }
    // True (after telling the user) when all twelve slots are taken.
    bool refuseAnotherGraphic();
    bool nameInUse(const std::string& name) const;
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
    // Tells the windows what changed (change:: bits).
    void announce(unsigned what) { ui.changed(what); }

    // ---- Edits and their history (EditorEdits.cpp) ----
    // What an edit may change: the pixels and attributes of the frame on show
    // (both planes), the frame list (frames, their order, the mask planes and
    // Use mask), the name and path, a map's tiles, a map's tile types.
    enum EditTouch : unsigned {
        EditPixels = 1,
        EditFrames = 2,
        EditName = 4,
        EditTiles = 8,
        EditTileTypes = 16
    };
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
        // EditTiles: the map's tiles as they were.
        std::vector<uint16_t> tiles;
        // EditTileTypes: the map's tile types as they were.
        std::vector<uint8_t> tileTypes;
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
    void closeTilesEdit(OpenEdit& edit, bool& changed);
    void closeTileTypesEdit(OpenEdit& edit, bool& changed);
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
                        const std::string& filter, bool importing = false);
    std::unique_ptr<Document> loadDocument(const std::string& path);
    // A picture imported with the last used settings, after the Import
    // dialog when withDialog (EditorImport.cpp).
    std::unique_ptr<Document> importPicture(const std::string& path, bool withDialog);
    bool saveTo(const std::string& path);
    bool saveWithDialog(const std::string& filter);
    std::string saveFilter() const;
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
    // What the canvas shows over the current frame now: the zone, the flash
    // phase, the overlay, the byte map's mark.
    struct RenderView renderView() const;
    Layer* shownPlane() const;
    bool previewShown(bool maskPlane, int scale) const;
    void keepShownPreviews();
    // Re-renders the previews (pictures of the frame alone) of cells, or of
    // one pixel.
    void refreshPreviews(const Rect& cells);
    void refreshPreviewPixel(int x, int y);
    // Asks the window to paint graphic pixels, cells, or the whole canvas
    // again, with the frame strip's picture of the current frame.
    void invalidatePixels(const Rect& pixels);
    void invalidateCells(const Rect& cells);
    void invalidateAll();
    // Draws the pixels again in the frame strip's picture of the current frame.
    void refreshStripPicture(const Rect& pixels);
    // Re-renders every cell of the current frame and paints it all again.
    void showWholeFrame();
    void paintFirstCorner(CanvasSurface& surface, const Rect& area, const struct RenderView& shown);
    void fitCanvas();
    void applyAutoZoom();
    void rescaleView(int oldZoom);

    // ---- Tools (EditorTools.cpp, GraphicTools.cpp) ----
    void selectColour(Selector selector, int value);
    void setCursorMode(int mode);
    // The legend of the cursor mode's tool in status field 0.
    void showLegend();
    struct RenderView stripView() const;
    void toggleToolMode(Tool tool, int mode);
    // The tool of the cursor mode, and what it sees of the editor.
    class ToolHost;
    std::unique_ptr<GraphicToolHost> toolHost;
    std::unique_ptr<GraphicTool> graphicTool;
    void chooseGraphicTool(int mode);
    // Runs a call of the tool in an edit of the frame's pixels (one undo
    // step per press-to-release), then shows the preview it asked for and
    // leaves its mode when it is done.
    template <typename Call>
    void runGraphicTool(Call call);
    bool previewPending = false;
    bool leavePending = false;
    void applyAttributes(uint8_t& attribute) const;
    Layer& editPlane();
    // The plane of frame that the tools draw in: its mask while the mask is
    // in use and viewed.
    Layer& planeOf(Layer& frame) const;
    std::string statusReadout(int x, int y) const;
    // "byte 37 bit 5 · attr 140": the pixel's place in the export.
    std::string byteMapReadout(int x, int y) const;
    // Marks pixels (empty: none), painting again the old and the new mark.
    void setByteMark(const Rect& pixels);
    void invalidateMark(const Rect& pixels);
    Rect byteMark;
    // Without a closed zone, a command that works on the zone takes the whole
    // frame (and a zone with one corner placed is dropped).
    void zoneOrWholeFrame();

    void applyEffect(Transform transform);

    // ---- The canvas overlay (EditorShapes.cpp) ----
    // The tool's preview over the canvas (GraphicTool::drawPreview).
    void showToolPreview();
    // Paste, Fill and Textured fill go back to the mode they were entered
    // from; false in any other mode.
    bool leaveToolMode();
    // The overlay is a copy of the current frame as a shape or a paste in
    // progress would leave it: the canvas shows the cells it changes from it
    // instead of from the frame. draw(copy) draws into the copy and returns
    // the pixels it may have changed.
    template <typename Draw>
    void showOverlay(Draw draw);
    void hideOverlay();
    // Forgets the tool's work in progress, the overlay and the byte map's
    // mark when another frame or graphic comes on show (painted whole).
    void dropOverlay();
    // The overlay is of the frame on show as it is now.
    bool overlayOnShow() const;
    // Asks the window to paint the pixels of cells again where the planes
    // shown till now (graphic, mask) differ from the overlay's.
    void invalidateDifferences(const std::vector<uint8_t>& graphic,
                               const std::vector<uint8_t>& mask, const Rect& cells);
    struct CanvasOverlay {
        const Layer* frame = nullptr;  // null: no overlay
        uint64_t revision = 0;         // of the graphic it was made from
        Rect cells;                    // what it changes
        // The copy of the frame drawn into, with a copy of its mask.
        Layer planes;
    };
    CanvasOverlay overlay;
    // What the canvas showed before the overlay last changed.
    std::vector<uint8_t> overlayShown, overlayShownMask;

    // ---- Maps (EditorMaps.cpp, EditorMapView.cpp) ----
    bool mapShown() const { return st.currentDocument && st.currentDocument->isMap(); }
    MapDocument* currentMap() const;
    // The open graphic that is map's tile set; null when there is none.
    Document* tileSetOf(const MapDocument& map) const;
    // True (after telling the user) when the current graphic is the tile set
    // of an open map, which would lose its tiles.
    bool refuseClosingTileSet();
    // A map document (not yet in the list) named name, of the file path.
    static std::unique_ptr<Document> mapDocument(std::shared_ptr<MapDocument> map,
                                                 const std::string& name,
                                                 const std::string& path);
    // Adds a map document on the graphic with id tileSetId, and shows it.
    void registerMap(std::shared_ptr<MapDocument> map, const std::string& name,
                     const std::string& path, bool modified);
    bool saveMapTo(const std::string& path);
    bool saveMapWithDialog();
    void openMapFile(const std::string& path);
    // Map commands that work on a map (the graphic commands leave it alone).
    static bool commandFitsMap(int id);
    void mapPointer(const PointerEvent& event);
    bool mapKey(int keyCode);
    void paintMap(CanvasSurface& surface, const CanvasView& view);
    // The tile panel and the map tools' legend follow the document on show.
    void showMapParts();
    void refreshTilePanel();
    void chooseMapTool(MapToolKind kind);
    // Runs a tool call in an edit of the map's tiles and repaints what its
    // overlay covered and covers now.
    template <typename Call>
    void runMapTool(Call call);
    void invalidateTiles(const Rect& tiles);
    // The map on show has other tile types: the type tint painted again.
    void tileTypesChanged();
    std::string mapReadout(int x, int y) const;
    void mapCopy(bool cut);
    void mapPaste();
    MapToolContext mapContext;
    std::unique_ptr<ToolObject> mapToolObject;
    MapToolKind mapToolKind = MapToolKind::Draw;
    MapToolKind mapToolBefore = MapToolKind::Draw;
    ToolOverlay mapOverlayShown;
    std::unique_ptr<Pixmap> tilePanel;
    int tilePanelCount = 0;
    int nextMapNumber = 1;
    bool tileGrid = true;
    bool screenBorders = true;
    bool typeTint = false;

    EditorUi& ui;
    const ImageCodec* codec;
    EditorState st;
    // What recovery keeps (EditorRecovery.cpp); null until it starts.
    std::shared_ptr<EditorRecovery> recovery;
    void writeRecoveryCopies(bool all);
    void offerRecoveryCopies(const std::string& root);
    uint64_t openTileSetFile(const std::string& path, const std::string& mapName);
    std::string startupStatus;
    bool noticeHeld = false;  // field 0 keeps startupStatus (reportAtStart)
    // The export plan the byte map reads, kept while graphic and settings stay.
    mutable ExportPlanCache planCache;
    // The frame strip's pictures of the frames other than the current one
    // (whose picture is its preview, kept up to date by every edit).
    std::vector<std::shared_ptr<Pixmap>> stripPictures;
    // Show flash: the canvas shows flashing cells with ink and paper swapped
    // (EditorFlash.cpp).
    bool flashSwappedNow = false;
    bool canvasFlashSwapped() const;
    Rect flashingCells() const;
    void invalidateFlashingCells();
};
