#pragma once
// An EditorUi that shows nothing and answers every question with Cancel. An
// invalidated area is painted at once, as a window would, onto surface (if
// one is given) by the client the editor was attached as.
#include <algorithm>

#include "app/EditorUi.h"
#include "canvas/CanvasClient.h"

class NullSurface : public CanvasSurface {
public:
    void blit(const Pixmap&, int, int, int, int, int, int) override {}
};

class NullUi : public EditorUi {
public:
    // The canvas area and scroll position the editor paints for.
    CanvasView view{0, 0, 500, 300, {}};
    int canvasW = 1, canvasH = 1;

    // Paints go to client's paint onto surface.
    void attach(CanvasClient* painter, CanvasSurface* target) {
        client = painter;
        surface = target;
    }

    void showMessage(const std::string&, const std::string&) override {}
    bool confirm(const std::string&, const std::string&) override { return false; }
    SaveAnswer askSaveChanges(const std::string&, const std::string&) override {
        return SaveAnswer::Cancel;
    }
    long askNumber(const std::string&, const std::string&, long, long, long) override { return -1; }
    std::optional<std::string> askText(const std::string&, const std::string&,
                                       const std::string&) override {
        return std::nullopt;
    }
    std::optional<GraphicSize> askNewSize(int w, int h) override { return GraphicSize{w, h}; }
    std::optional<std::string> askOpenPath(const std::string&, const std::string&,
                                           const std::string&) override {
        return std::nullopt;
    }
    std::optional<std::string> askSavePath(const std::string&, const std::string&,
                                           const std::string&, const std::string&, bool) override {
        return std::nullopt;
    }
    bool editEffectsOptions(EffectsOptions&) override { return false; }
    bool editOutputOptions(OutputOptions&) override { return false; }
    void setStatus(int, const std::string&) override {}
    void setTitle(const std::string&) override {}
    void appendGraphicEntry(int, const std::string&) override {}
    void relabelGraphicEntry(int, const std::string&) override {}
    void removeGraphicEntry(int) override {}
    void requestClose() override {}

    void setPointerShape(PointerShape) override {}
    GraphicSize canvasArea() override { return {view.clientWidth, view.clientHeight}; }
    void sizeCanvas(int w, int h) override {
        canvasW = w;
        canvasH = h;
        view.viewX = view.viewY = 0;
    }
    void rescaleCanvas(int w, int h, int oldFactor, int newFactor) override {
        const int x = view.viewX, y = view.viewY;
        sizeCanvas(w, h);
        scrollTo(newFactor * x / oldFactor, newFactor * y / oldFactor);
    }
    void scrollCanvasBy(int dx, int dy) override { scrollTo(view.viewX + dx, view.viewY + dy); }
    void invalidateCanvas(const Rect& area) override {
        if (!client || !surface) return;
        CanvasView request = view;
        request.damaged = area;
        client->paint(*surface, request);
    }

protected:
    // Scrolls as a scrolled window does: never past the canvas's edges.
    virtual void scrollTo(int x, int y) {
        view.viewX = std::max(0, std::min(x, canvasW - view.clientWidth));
        view.viewY = std::max(0, std::min(y, canvasH - view.clientHeight));
    }

private:
    CanvasClient* client = nullptr;
    CanvasSurface* surface = nullptr;
};
