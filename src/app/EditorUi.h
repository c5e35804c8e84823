#pragma once
// The editor's port to the user. Whenever a command has to ask or tell the
// user, or change what the window shows, it goes through this interface; the
// main window implements it with real widgets, tests with a scripted fake.
#include <optional>
#include <string>
#include <vector>

#include "anim/AnimationPlayer.h"
#include "anim/FrameStrip.h"
#include "canvas/Tools.h"
#include "effects/EffectsOptions.h"
#include "export/ExportSettings.h"
#include "export/OutputOptions.h"
#include "model/GraphicSize.h"
#include "model/Pixmap.h"
#include "model/Rect.h"

// The answer to the start-up offer of recovery copies.
enum class RecoveryChoice { Restore, Discard, Later };
class ImportPreview;
class ProgressDisplay;
struct ImportSettings;
// The "New map" dialog's fields: sizes in tiles, the tile size in pixels and
// the tile set: an index into the open graphics offered, or their count for
// a graphic file.
struct NewMapRequest {
    int width = 32;
    int height = 24;
    int screenWidth = 16;
    int screenHeight = 12;
    int tileWidth = 16;
    int tileHeight = 16;
    int tileSet = 0;
};
// The answer to a question before unsaved work goes.
enum class SaveAnswer { Save, DontSave, Cancel };

// What an announcement (EditorUi::changed) says changed.
namespace change {
constexpr unsigned Graphic = 1;   // another graphic is on show, or none
constexpr unsigned Frame = 2;     // another frame is on show
constexpr unsigned Content = 4;   // the graphic's bytes, frames or name
constexpr unsigned Settings = 8;  // the export settings
}  // namespace change

class EditorUi {
public:
    virtual ~EditorUi() = default;

    // Message box with an OK button.
    virtual void showMessage(const std::string& text, const std::string& caption) = 0;
    // A window of text to read, in a fixed-width font (the keys).
    virtual void showText(const std::string& text, const std::string& caption) {
        showMessage(text, caption);
    }
    // Message box with OK and Cancel; true for OK.
    virtual bool confirm(const std::string& text, const std::string& caption) = 0;
    // Before unsaved work goes: Save, Don't save or Cancel. Cancel is the
    // default button, so that Enter or Escape loses nothing.
    virtual SaveAnswer askSaveChanges(const std::string& text, const std::string& caption) = 0;
    // Number entry; -1 when cancelled.
    virtual long askNumber(const std::string& prompt, const std::string& caption, long value,
                           long minimum, long maximum) = 0;
    virtual std::optional<std::string> askText(const std::string& message,
                                               const std::string& caption,
                                               const std::string& initial) = 0;
    // The "New Graph Properties" dialog.
    virtual std::optional<GraphicSize> askNewSize(int width, int height) = 0;
    // File dialogs; filter in the toolkit's "label|pattern|..." form.
    virtual std::optional<std::string> askOpenPath(const std::string& message,
                                                   const std::string& directory,
                                                   const std::string& filter) = 0;
    // confirmOverwrite: ask before replacing an existing file.
    virtual std::optional<std::string> askSavePath(const std::string& message,
                                                   const std::string& directory,
                                                   const std::string& fileName,
                                                   const std::string& filter,
                                                   bool confirmOverwrite) = 0;
    // The "Set Effects Options" and "Set Output Options" dialogs: true when
    // confirmed with OK, options then holding the choices.
    virtual bool editEffectsOptions(EffectsOptions& options) = 0;
    virtual bool editOutputOptions(OutputOptions& options) = 0;
    // The same dialog with the engine preset choice above the options; a
    // port without the choice edits the Custom options alone.
    virtual bool editExportSettings(ExportSettings& settings) {
        return editOutputOptions(settings.custom);
    }
    // The Export Data file dialog: the path and the index of the file type
    // chosen in the filter (-1 when the port cannot tell).
    struct ExportPath {
        std::string path;
        int filterIndex = -1;
    };
    virtual std::optional<ExportPath> askExportPath(const std::string& message,
                                                    const std::string& directory,
                                                    const std::string& fileName,
                                                    const std::string& filter,
                                                    bool confirmOverwrite) {
        const auto path = askSavePath(message, directory, fileName, filter, confirmOverwrite);
        if (!path) return std::nullopt;
        return ExportPath{*path, -1};
    }

    virtual void setStatus(int field, const std::string& text) = 0;
    // A report the user should read whole (the settings file's problem): the
    // window shows all of it until the user dismisses it, then calls
    // Editor::dismissNotice.
    virtual void showNotice(const std::string& text) { (void)text; }
    virtual void setTitle(const std::string& title) = 0;
    virtual void appendGraphicEntry(int id, const std::string& label) = 0;
    virtual void relabelGraphicEntry(int id, const std::string& label) = 0;
    virtual void removeGraphicEntry(int id) = 0;
    // Ask the main window to close, as its close button does.
    virtual void requestClose() = 0;

    // ---- The canvas ----
    // The pointer's look over the canvas.
    virtual void setPointerShape(PointerShape shape) = 0;
    // Width and height of the scrolled area that shows the canvas.
    virtual GraphicSize canvasArea() = 0;
    // The same area as it is without scroll bars (which a canvas that fits
    // does not have).
    virtual GraphicSize canvasAreaWithoutScrollBars() { return canvasArea(); }
    // Makes the canvas width x height, with scroll bars of one pixel per unit,
    // scrolled to (0, 0).
    virtual void sizeCanvas(int width, int height) = 0;
    // Makes the canvas width x height after a zoom from one factor to
    // another, scrolled so that the graphic pixel at the top left of the view
    // stays there.
    virtual void rescaleCanvas(int width, int height, int oldFactor, int newFactor) = 0;
    // Scrolls the view by dx, dy canvas pixels, as far as the canvas goes.
    virtual void scrollCanvasBy(int dx, int dy) = 0;
    // The area of the canvas (canvas pixels) that has changed and must be
    // painted again; the window answers with a paint that calls Editor::paint.
    virtual void invalidateCanvas(const Rect& area) = 0;

    // ---- The frame strip ----
    // What the strip shows now: hidden, or every frame's picture with the
    // current one marked (after a frame or graphic change, or the toggle).
    virtual void showFrameStrip(const FrameStripView& strip) { (void)strip; }
    // The picture of frame index (from 0) changed; the view's pointers hold.
    virtual void refreshFrameStrip(int index) { (void)index; }

    // ---- The animation preview ----
    // Opens the preview window of the current graphic, or raises it when it
    // is open already.
    virtual void openAnimationPreview() {}
    // The current graphic, its frames or their cells changed: an open preview
    // asks the editor again for what it plays (Editor::animatedDocument).
    virtual void animationChanged() {}

    // ---- Import ----
    // The Import dialog: the picture and what it becomes side by side, the
    // settings to choose. True when confirmed with OK, settings then holding
    // the choice and preview updated to it. Without a dialog the settings are
    // taken as they are.
    virtual bool editImportSettings(ImportPreview& preview, ImportSettings& settings) {
        (void)preview;
        (void)settings;
        return true;
    }
    // Where work that lasts (decoding a large picture, fitting many frames)
    // shows how far it is, once it has lasted a moment; null shows nothing.
    virtual ProgressDisplay* progressDisplay() { return nullptr; }

    // ---- Announcements ----
    // Something side windows show changed (change:: bits below). Windows
    // that follow the graphic or its export redraw on this, never by looking
    // for changes on a timer.
    virtual void changed(unsigned what) { (void)what; }

    // ---- The byte map ----
    // Opens the byte map window, or raises it when it is open already.
    virtual void openByteMap() {}
    // The pointer is over the pixel held in byte (-1: none) of the export.
    virtual void byteMapPointer(long byte) { (void)byte; }
    // ---- Recent files ----
    // The Recent files submenu's entries, newest first (at most ten); entry
    // i runs command RecentFirst + i.
    virtual void showRecentFiles(const std::vector<std::string>& paths) { (void)paths; }

    // ---- Show flash ----
    // While on, call Editor::flashTick every kFlashTicks machine ticks (0.32 s).
    virtual void runFlashTimer(bool on) { (void)on; }

    // ---- Maps ----
    // The "New map" dialog, offering the open graphics (by name) as tile
    // sets; nothing when cancelled.
    virtual std::optional<NewMapRequest> askNewMap(const NewMapRequest& proposed,
                                                   const std::vector<std::string>& graphics) {
        (void)proposed;
        (void)graphics;
        return std::nullopt;
    }
    // The tile panel beside the canvas shows picture (the editor keeps it
    // until the next call); null hides the panel. Clicks on it go to
    // Editor::tilePanelClick.
    virtual void showTilePanel(const Pixmap* picture) { (void)picture; }
    // The "Tile types" dialog: one line per tile with its type; types holds
    // a type per tile and is changed in place. True when confirmed.
    virtual bool editTileTypes(std::vector<int>& types, const std::vector<std::string>& names) {
        (void)types;
        (void)names;
        return false;
    }

    // ---- Recovery copies ----
    // The start-up question about copies left by an editor that did not end
    // normally: Restore, Discard or Later (also when the box is closed).
    virtual RecoveryChoice askRecovery(const std::string& text, const std::string& caption) {
        (void)text;
        (void)caption;
        return RecoveryChoice::Later;
    }
};
