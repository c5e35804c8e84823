#pragma once
#include <gtest/gtest.h>

#include <memory>

#include "app/CommandIds.h"
#include "app/Editor.h"
#include "canvas/Palette.h"
#include "canvas/Render.h"
#include "support/FakeUi.h"
#include "support/MemoryCodec.h"
#include "support/ScratchDir.h"

// An editor with default settings (unless a test changes them, or the codec,
// before calling start) talking to a FakeUi.
class EditorFixture : public ::testing::Test {
protected:
    FakeUi ui;
    Settings settings;
    const ImageCodec* codec = nullptr;
    std::unique_ptr<Editor> editor;

    void SetUp() override { start(); }
    void start() {
        ui.attach(nullptr);
        editor.reset();
        editor = std::make_unique<Editor>(ui, settings, codec);
        ui.attach(editor.get());
    }
    Editor& e() { return *editor; }
    const EditorState& st() { return editor->state(); }
    // The current frame's graphic plane: tests set up its pixels directly.
    Layer& plane() { return *st().currentLayer; }
    Document& document() { return *st().currentDocument; }

    // Re-renders the pictures of the current frame after a test changed its
    // pixels behind the editor's back, as the editor would have: its
    // previews (the frame alone) and the frame strip's picture (with the zone).
    void refreshPreviews() {
        const EditorState& s = st();
        const Rect cells{0, 0, s.graphicWidthChars, s.graphicHeightChars};
        renderPreviewCells(plane(), s.useMask, ZoneHighlight{}, cells);
        if (!ui.strip.shown || ui.strip.current < 0) return;
        // The strip's pictures are the editor's, handed to the window to show.
        Pixmap& picture =
            const_cast<Pixmap&>(*ui.strip.pictures.at(static_cast<size_t>(ui.strip.current)));
        renderPreview(plane(), false,
                      ZoneHighlight{s.selectionState == ZoneState::Closed, s.selection}, cells,
                      picture, ui.strip.scale);
    }

    // Graphic pixel (gx, gy) of the current frame as the frame strip shows
    // it: the frame's picture, which the editor keeps up to date with every
    // edit and zone.
    Rgb stripColour(int gx, int gy) {
        const Pixmap* picture = ui.strip.pictures.at(static_cast<size_t>(ui.strip.current)).get();
        return picture->get(gx * ui.strip.scale, gy * ui.strip.scale);
    }

    // Creates a blank graphic of w x h through the New command.
    void newGraphic(int w, int h) {
        ui.sizeAnswers.push_back(GraphicSize{w, h});
        e().command(cmd::New);
    }
    // Cursor modes 0-2 as the keys 1-3 choose them.
    void cursorMode(int mode) { e().key('1' + mode); }
    // The colour selectors as their buttons set them.
    void colours(int ink, int paper, int bright, int flash) {
        e().command(cmd::InkFirst + ink);
        e().command(cmd::PaperFirst + paper);
        e().command(cmd::BrightFirst + bright);
        e().command(cmd::FlashFirst + flash);
    }

    // The effects options as their dialog sets them.
    void effectsOptions(int pixattr, bool shift, bool charStep) {
        ui.effectsAnswers.push_back(EffectsOptions{pixattr, shift, charStep});
        e().command(cmd::EffectsOptions);
    }
    // The cells of the area the editor last asked the window to paint again.
    Rect lastInvalidatedCells() {
        if (ui.invalidated.empty()) return {};
        const int side = 8 * kZoomFactors[st().settings.view.Zoom];
        const Rect& r = ui.invalidated.back();
        return {r.x0 / side, r.y0 / side, (r.x1 + side - 1) / side, (r.y1 + side - 1) / side};
    }

    // The cells of every area the editor asked the window to paint again.
    Rect invalidatedCells() {
        const int side = 8 * kZoomFactors[st().settings.view.Zoom];
        Rect all;
        for (const Rect& r : ui.invalidated)
            all = all.merged({r.x0 / side, r.y0 / side, (r.x1 + side - 1) / side,
                              (r.y1 + side - 1) / side});
        return all;
    }

    void press(PointerKind kind, int gx, int gy, bool left, bool right) {
        const int f = kZoomFactors[st().settings.view.Zoom];
        e().pointer(PointerEvent{kind, gx * f + f / 2, gy * f + f / 2, left, right});
    }
    void leftDown(int gx, int gy) { press(PointerKind::LeftDown, gx, gy, true, false); }
    void leftDrag(int gx, int gy) { press(PointerKind::Motion, gx, gy, true, false); }
    void rightDown(int gx, int gy) { press(PointerKind::RightDown, gx, gy, false, true); }
    void rightDrag(int gx, int gy) { press(PointerKind::Motion, gx, gy, false, true); }
    void release(int gx, int gy) { press(PointerKind::Motion, gx, gy, false, false); }

    static constexpr int kZoom[13] = {1, 2, 3, 4, 6, 8, 12, 16, 20, 25, 32, 40, 48};
};

// The editor started with pictures kept in memory (codec) and a scratch
// folder for the files a test writes.
class EditorWithPictures : public EditorFixture {
protected:
    ScratchDir dir;
    MemoryCodec codec;
    void SetUp() override {
        EditorFixture::SetUp();
        EditorFixture::codec = &codec;
        start();
    }
};
