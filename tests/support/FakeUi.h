#pragma once
// A scripted stand-in for the window: records what the editor shows and
// answers its dialogs from queues the test fills.
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "files/ImportPreview.h"
#include "support/NullUi.h"

// Composes every blit into a picture of the whole canvas window, so a test
// can read what the user would see at any canvas position.
class ScreenSurface : public CanvasSurface {
public:
    Pixmap screen{1, 1};
    int blits = 0;
    void blit(const Pixmap& src, int sx, int sy, int w, int h, int dx, int dy) override {
        ++blits;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                if (src.contains(sx + x, sy + y))
                    screen.set(dx + x, dy + y, src.get(sx + x, sy + y));
    }
};

class FakeUi : public NullUi {
public:
    struct Message {
        std::string text, caption;
    };
    std::vector<Message> messages;
    std::vector<Message> confirmations;
    std::deque<bool> confirmAnswers;                     // default: OK
    std::deque<long> numberAnswers;                      // default: cancel (-1)
    std::deque<std::optional<std::string>> textAnswers;  // default: cancel
    std::deque<std::optional<GraphicSize>> sizeAnswers;  // default: the proposed size
    std::deque<std::optional<std::string>> pathAnswers;  // default: cancel
    struct PathRequest {
        std::string message, directory, fileName, filter;
        bool confirmOverwrite = false;
    };
    std::vector<PathRequest> pathRequests;
    std::string status[3];  // legend, read-out, byte map
    std::string title;
    std::map<int, std::string> entries;  // graphic entries by identifier
    std::vector<int> entryOrder;
    bool closeRequested = false;
    std::vector<std::pair<int, int>> scrolls;
    // Every area the editor invalidated, in canvas pixels; each one is painted
    // onto surface at once.
    std::vector<Rect> invalidated;
    ScreenSurface surface;

    // The editor whose paints compose surface.
    void attach(CanvasClient* editor) { NullUi::attach(editor, &surface); }

    void showMessage(const std::string& text, const std::string& caption) override {
        messages.push_back({text, caption});
    }
    std::vector<Message> texts;  // the texts shown to read (the keys)
    void showText(const std::string& text, const std::string& caption) override {
        texts.push_back({text, caption});
    }
    // The settings each Import dialog opened with, and its answers (default:
    // OK, the settings as they were).
    std::vector<ImportSettings> importDialogs;
    std::deque<bool> importAnswers;
    bool editImportSettings(ImportPreview&, ImportSettings& s) override {
        importDialogs.push_back(s);
        if (importAnswers.empty()) return true;
        const bool answer = importAnswers.front();
        importAnswers.pop_front();
        return answer;
    }
    // The notices shown whole until dismissed.
    std::vector<std::string> notices;
    void showNotice(const std::string& text) override { notices.push_back(text); }
    // The recovery offers shown, and their answers (default: Later).
    std::vector<Message> recoveryOffers;
    std::deque<RecoveryChoice> recoveryAnswers;
    RecoveryChoice askRecovery(const std::string& text, const std::string& caption) override {
        recoveryOffers.push_back({text, caption});
        if (recoveryAnswers.empty()) return RecoveryChoice::Later;
        const RecoveryChoice a = recoveryAnswers.front();
        recoveryAnswers.pop_front();
        return a;
    }
    bool confirm(const std::string& text, const std::string& caption) override {
        confirmations.push_back({text, caption});
        if (confirmAnswers.empty()) return true;
        bool a = confirmAnswers.front();
        confirmAnswers.pop_front();
        return a;
    }
    // The Save / Don't save / Cancel questions asked, and their answers
    // (none queued: Don't save).
    std::vector<Message> saveQuestions;
    std::deque<SaveAnswer> saveAnswers;
    SaveAnswer askSaveChanges(const std::string& text, const std::string& caption) override {
        saveQuestions.push_back({text, caption});
        if (saveAnswers.empty()) return SaveAnswer::DontSave;
        SaveAnswer a = saveAnswers.front();
        saveAnswers.pop_front();
        return a;
    }
    std::vector<std::string> numberPrompts;
    long askNumber(const std::string& prompt, const std::string&, long, long, long) override {
        numberPrompts.push_back(prompt);
        if (numberAnswers.empty()) return -1;
        long a = numberAnswers.front();
        numberAnswers.pop_front();
        return a;
    }
    std::optional<std::string> askText(const std::string&, const std::string&,
                                       const std::string&) override {
        if (textAnswers.empty()) return std::nullopt;
        auto a = textAnswers.front();
        textAnswers.pop_front();
        return a;
    }
    std::optional<GraphicSize> askNewSize(int w, int h) override {
        if (sizeAnswers.empty()) return GraphicSize{w, h};
        auto a = sizeAnswers.front();
        sizeAnswers.pop_front();
        return a;
    }
    std::optional<std::string> askOpenPath(const std::string& message, const std::string& dir,
                                           const std::string& filter) override {
        pathRequests.push_back({message, dir, "", filter, false});
        return nextPath();
    }
    std::optional<std::string> askSavePath(const std::string& message, const std::string& dir,
                                           const std::string& name, const std::string& filter,
                                           bool confirmOverwrite) override {
        pathRequests.push_back({message, dir, name, filter, confirmOverwrite});
        return nextPath();
    }
    // The file type index the Export Data dialog answers with its path; none
    // queued: the port cannot tell (-1).
    std::deque<int> exportFilterAnswers;
    std::optional<ExportPath> askExportPath(const std::string& message, const std::string& dir,
                                            const std::string& name, const std::string& filter,
                                            bool confirmOverwrite) override {
        const auto path = askSavePath(message, dir, name, filter, confirmOverwrite);
        if (!path) return std::nullopt;
        int index = -1;
        if (!exportFilterAnswers.empty()) {
            index = exportFilterAnswers.front();
            exportFilterAnswers.pop_front();
        }
        return ExportPath{*path, index};
    }
    // Answers of the options dialogs: none queued means Cancel.
    std::deque<EffectsOptions> effectsAnswers;
    std::deque<OutputOptions> outputAnswers;
    std::vector<EffectsOptions> effectsShown;
    std::vector<OutputOptions> outputShown;
    bool editEffectsOptions(EffectsOptions& options) override {
        effectsShown.push_back(options);
        if (effectsAnswers.empty()) return false;
        options = effectsAnswers.front();
        effectsAnswers.pop_front();
        return true;
    }
    // Answers of the dialog with the preset choice; none queued: the Custom
    // options alone, as editOutputOptions answers them.
    std::deque<ExportSettings> exportSettingsAnswers;
    bool editExportSettings(ExportSettings& settings) override {
        if (exportSettingsAnswers.empty()) return editOutputOptions(settings.custom);
        settings = exportSettingsAnswers.front();
        exportSettingsAnswers.pop_front();
        return true;
    }
    bool editOutputOptions(OutputOptions& options) override {
        outputShown.push_back(options);
        if (outputAnswers.empty()) return false;
        options = outputAnswers.front();
        outputAnswers.pop_front();
        return true;
    }
    void setStatus(int field, const std::string& text) override { status[field] = text; }
    void setTitle(const std::string& t) override { title = t; }
    void appendGraphicEntry(int id, const std::string& label) override {
        entries[id] = label;
        entryOrder.push_back(id);
    }
    void relabelGraphicEntry(int id, const std::string& label) override { entries[id] = label; }
    void removeGraphicEntry(int id) override { entries.erase(id); }
    void requestClose() override { closeRequested = true; }
    void sizeCanvas(int w, int h) override {
        NullUi::sizeCanvas(w, h);
        // Huge zoomed canvases are not composed; tests read small ones.
        const bool small = static_cast<long>(w) * h <= 4L * 1024 * 1024;
        surface.screen = small ? Pixmap(w, h) : Pixmap(1, 1);
    }
    PointerShape pointerShape = PointerShape::Pencil;
    void setPointerShape(PointerShape shape) override { pointerShape = shape; }
    // The frame strip as last shown, how often it was shown, and the frames
    // whose pictures were said to have changed since.
    FrameStripView strip;
    int stripShows = 0;
    std::vector<int> stripRefreshes;
    void showFrameStrip(const FrameStripView& view) override {
        strip = view;
        ++stripShows;
        stripRefreshes.clear();
    }
    void refreshFrameStrip(int index) override { stripRefreshes.push_back(index); }
    // The animation preview: how often it was opened and told of a change.
    int previewOpens = 0;
    int animationChanges = 0;
    void openAnimationPreview() override { ++previewOpens; }
    void animationChanged() override { ++animationChanges; }
    // The Recent files submenu as last shown.
    std::vector<std::string> recentShown;
    void showRecentFiles(const std::vector<std::string>& paths) override { recentShown = paths; }
    // The New map dialog: its answers (none queued: cancel) and the graphics
    // it last offered; the tile panel as last shown (null: hidden); the Tile
    // types dialog's answers (none queued: cancel) and what it last showed.
    std::deque<NewMapRequest> newMapAnswers;
    std::vector<std::string> newMapOffered;
    std::optional<NewMapRequest> askNewMap(const NewMapRequest&,
                                           const std::vector<std::string>& graphics) override {
        newMapOffered = graphics;
        if (newMapAnswers.empty()) return std::nullopt;
        const NewMapRequest a = newMapAnswers.front();
        newMapAnswers.pop_front();
        return a;
    }
    const Pixmap* tilePanel = nullptr;
    void showTilePanel(const Pixmap* picture) override { tilePanel = picture; }
    std::deque<std::vector<int>> tileTypeAnswers;
    std::vector<int> tileTypesShown;
    bool editTileTypes(std::vector<int>& types, const std::vector<std::string>&) override {
        tileTypesShown = types;
        if (tileTypeAnswers.empty()) return false;
        types = tileTypeAnswers.front();
        tileTypeAnswers.pop_front();
        return true;
    }
    // Whether the flash timer runs.
    bool flashTimer = false;
    void runFlashTimer(bool on) override { flashTimer = on; }

    void invalidateCanvas(const Rect& area) override {
        invalidated.push_back(area);
        NullUi::invalidateCanvas(area);
    }

protected:
    void scrollTo(int x, int y) override {
        NullUi::scrollTo(x, y);
        scrolls.emplace_back(view.viewX, view.viewY);
    }

private:
    std::optional<std::string> nextPath() {
        if (pathAnswers.empty()) return std::nullopt;
        auto a = pathAnswers.front();
        pathAnswers.pop_front();
        return a;
    }
};
