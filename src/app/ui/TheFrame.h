#pragma once
// The main window. It owns the Editor, builds the menus, toolbar, canvas and
// colour panel, turns toolkit events into Editor calls, and carries out what
// the Editor asks of the user interface (EditorUi).
#include <array>
#include <memory>
#include <string>
#include <vector>

#include <wx/frame.h>

#include "app/Editor.h"
#include "app/EditorUi.h"

class MyWindow;
class ImageCodec;
class FrameStripWindow;
class AnimationPreviewWindow;
class ByteMapWindow;
class SwatchButton;
class wxStaticBitmap;
class wxMenu;
class wxScrolledWindow;
class wxInfoBar;
class wxTimer;
class SignalStop;
class TilePanelWindow;
class ProgressBox;

class TheFrame : public wxFrame, public EditorUi {
public:
    // The window with the given settings (settingsLoaded false: they are the
    // defaults, because the file could not be read); files are graphic files
    // to open.
    TheFrame(const wxString& title, const wxPoint& pos, const wxSize& size,
             const Settings& settings, bool settingsLoaded, const std::vector<std::string>& files);
    ~TheFrame() override;

    Editor& editor() { return *editorPtr; }
    MyWindow* canvasWindow() const { return canvas; }
    wxScrolledWindow* scroller() const { return canvasScroller; }
    wxMenu* fileMenu() const { return fileMenuPtr; }
    wxMenu* recentMenu() const { return recentMenuPtr; }
    // The colour button with identifier id (2105-2128), or null.
    SwatchButton* colourButton(int id) const;

    // ---- EditorUi ----
    void showMessage(const std::string& text, const std::string& caption) override;
    void showText(const std::string& text, const std::string& caption) override;
    bool confirm(const std::string& text, const std::string& caption) override;
    SaveAnswer askSaveChanges(const std::string& text, const std::string& caption) override;
    long askNumber(const std::string& prompt, const std::string& caption, long value, long minimum,
                   long maximum) override;
    std::optional<std::string> askText(const std::string& message, const std::string& caption,
                                       const std::string& initial) override;
    std::optional<GraphicSize> askNewSize(int width, int height) override;
    std::optional<std::string> askOpenPath(const std::string& message, const std::string& directory,
                                           const std::string& filter) override;
    std::optional<std::string> askSavePath(const std::string& message, const std::string& directory,
                                           const std::string& fileName, const std::string& filter,
                                           bool confirmOverwrite) override;
    bool editEffectsOptions(EffectsOptions& options) override;
    bool editOutputOptions(OutputOptions& options) override;
    bool editImportSettings(ImportPreview& preview, ImportSettings& settings) override;
    ProgressDisplay* progressDisplay() override;
    bool editExportSettings(ExportSettings& settings) override;
    void openByteMap() override;
    void byteMapPointer(long byte) override;
    void changed(unsigned what) override;
    ByteMapWindow* byteMap() { return byteMapWindow; }
    std::optional<ExportPath> askExportPath(const std::string& message,
                                            const std::string& directory,
                                            const std::string& fileName, const std::string& filter,
                                            bool confirmOverwrite) override;
    void setStatus(int field, const std::string& text) override;
    void showNotice(const std::string& text) override;
    // The bar above the canvas that shows a notice whole (null: none yet).
    wxInfoBar* noticeBar() const { return noticeBarPtr; }
    void setTitle(const std::string& title) override;
    void appendGraphicEntry(int id, const std::string& label) override;
    void relabelGraphicEntry(int id, const std::string& label) override;
    void removeGraphicEntry(int id) override;
    void requestClose() override;
    GraphicSize canvasArea() override;
    GraphicSize canvasAreaWithoutScrollBars() override;
    void sizeCanvas(int width, int height) override;
    void rescaleCanvas(int width, int height, int oldFactor, int newFactor) override;
    void invalidateCanvas(const Rect& area) override;
    void scrollCanvasBy(int dx, int dy) override;
    void setPointerShape(PointerShape shape) override;
    void showFrameStrip(const FrameStripView& strip) override;
    void refreshFrameStrip(int index) override;
    void openAnimationPreview() override;
    void animationChanged() override;
    void runFlashTimer(bool on) override;
    RecoveryChoice askRecovery(const std::string& text, const std::string& caption) override;
    std::optional<NewMapRequest> askNewMap(const NewMapRequest& proposed,
                                           const std::vector<std::string>& graphics) override;
    void showTilePanel(const Pixmap* picture) override;
    bool editTileTypes(std::vector<int>& types, const std::vector<std::string>& names) override;
    // The tile panel beside the canvas (hidden while no map is on show).
    TilePanelWindow* tilePanelWindow() const { return tilePanel; }

    // Starts keeping recovery copies under root, with a timer that lets the
    // editor write them, and offers those left by editors that are gone.
    void startRecovery(const std::string& root);
    // The recovery timer, while it runs; else null.
    wxTimer* recoveryTimer() const { return recoveryTimerPtr.get(); }

    void showRecentFiles(const std::vector<std::string>& paths) override;

    FrameStripWindow* frameStripWindow() { return frameStrip; }
    // The open animation preview, or null.
    AnimationPreviewWindow* animationPreview() { return preview; }
    // What the colour sample's tooltip says, for tests.
    wxString colourSampleText() const;
    // The Show flash timer, while it runs; else null.
    wxTimer* flashTimer() const { return flashTimerPtr.get(); }

    // The visible part of the canvas, with all of it to be painted.
    CanvasView canvasView() const;

private:
    void buildMenus();
    void buildAccelerators();
    void buildToolBar();
    void buildColourPanel(wxSizer* mainSizer);
    SwatchButton* addColourButton(wxSizer* row, int id, int swatch, bool lastOfGroup);
    void showColourSample();

    void onCommand(wxCommandEvent& event);
    void onUpdateUi(wxUpdateUIEvent& event);
    void onClose(wxCloseEvent& event);
    void onFrameMouse(wxMouseEvent& event);
    void onCharHook(wxKeyEvent& event);
    void onMenuClose(wxMenuEvent& event);
    void bindDragReset(wxWindow* window);

    std::unique_ptr<ImageCodec> imageCodecPtr;
    std::unique_ptr<Editor> editorPtr;
    int importZoom = -1;  // the Import dialog's zoom (0 fills its room); -1 until it first opens
    // Declared after the editor, so it stops before the editor goes.
    std::unique_ptr<wxTimer> flashTimerPtr;
    std::unique_ptr<wxTimer> recoveryTimerPtr;
    std::unique_ptr<SignalStop> signalStop;
    std::unique_ptr<ProgressBox> progressBox;  // made the first time work lasts
    wxScrolledWindow* canvasScroller = nullptr;
    wxInfoBar* noticeBarPtr = nullptr;
    MyWindow* canvas = nullptr;
    TilePanelWindow* tilePanel = nullptr;
    FrameStripWindow* frameStrip = nullptr;
    AnimationPreviewWindow* preview = nullptr;
    ByteMapWindow* byteMapWindow = nullptr;  // the open byte map, if any
    wxMenu* fileMenuPtr = nullptr;
    wxMenu* recentMenuPtr = nullptr;
    std::array<SwatchButton*, 24> colourButtons{};
    // What the editor last put in status field 0; menu help texts cover it
    // while a menu is open, and it comes back when the menu closes.
    wxString legend;
    wxStaticBitmap* colourSampleView = nullptr;
    std::array<int, 4> sampleShown{-1, -1, -1, -1};  // ink, paper, bright, flash on show

    wxDECLARE_EVENT_TABLE();
};
