#pragma once
// The editor's port to the user. Whenever a command has to ask or tell the
// user, or change what the window shows, it goes through this interface; the
// main window implements it with real widgets, tests with a scripted fake.
#include <optional>
#include <string>

#include "export/OutputOptions.h"
#include "files/ImageCodec.h"
#include "model/Pixmap.h"

// Where canvas pictures go: a paint or client device context of the canvas
// window. Coordinates of dstX, dstY are canvas-window pixels.
class CanvasSurface {
public:
    virtual ~CanvasSurface() = default;
    virtual void blit(const Pixmap& source, int srcX, int srcY, int width, int height, int dstX,
                      int dstY) = 0;
};

// The visible part of the canvas: scroll position and client size of the
// scrolled window, in screen pixels.
struct CanvasView {
    int viewX = 0;
    int viewY = 0;
    int clientWidth = 0;
    int clientHeight = 0;
};

struct GraphicSize {
    int width;
    int height;
};

// The settings that the effects options dialog edits.
struct EffectsOptions {
    int pixattr = 0;  // 0 pixels and attributes, 1 pixels, 2 attributes
    bool shift = false;
    bool charStep = false;
};

class EditorUi {
public:
    virtual ~EditorUi() = default;

    // Message box with an OK button.
    virtual void showMessage(const std::string& text, const std::string& caption) = 0;
    // Message box with OK and Cancel; true for OK.
    virtual bool confirm(const std::string& text, const std::string& caption) = 0;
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
    // Image files are decoded and encoded by the toolkit; null when unavailable.
    virtual const ImageCodec* imageCodec() = 0;

    virtual void setStatus(int field, const std::string& text) = 0;
    virtual void setTitle(const std::string& title) = 0;
    virtual void checkMenuItem(int id, bool checked) = 0;
    virtual void enableTool(int id, bool enabled) = 0;
    virtual void appendGraphicEntry(int id, const std::string& label) = 0;
    virtual void relabelGraphicEntry(int id, const std::string& label) = 0;
    virtual void removeGraphicEntry(int id) = 0;
    virtual void enableColourButton(int id, bool enabled) = 0;
    // Ask the main window to close, as its close button does.
    virtual void requestClose() = 0;

    virtual CanvasView canvasView() = 0;
    // Scroll to (0, 0), set scroll bars of one pixel per unit over
    // width x height, and size the canvas window to width x height.
    virtual void sizeCanvas(int width, int height) = 0;
    virtual void scrollCanvas(int x, int y) = 0;
    // A client device context of the canvas.
    virtual CanvasSurface& canvasSurface() = 0;
};
